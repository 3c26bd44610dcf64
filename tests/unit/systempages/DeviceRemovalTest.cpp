// Every system page of this group while a Discovery deletes the device it
// shows: the page lets go of it (nothing enabled, nothing sent), and shows
// the switch again once it is chosen anew.
#include "tests/unit/systempages/SystemPagesWindow.h"

#include "protocol/features/VeskAdvConBSF.h"
#include "protocol/features/VeskAgingTime.h"
#include "protocol/features/VeskBasicsAutoProvision.h"
#include "protocol/features/VeskBasicsDhcp.h"
#include "protocol/features/VeskBasicsSettings.h"
#include "protocol/features/VeskBasicsSntp.h"
#include "protocol/features/VeskJumboFrame.h"

#include <QPushButton>

namespace SystemPagesTest {
namespace {

// One page of the group: its class name, the switch type given to `AddSwitch`, its tree path, and
// the set command whose count must stay 0.
struct TStop {
    const char* pageClass;
    int pageSetType;
    const char* path;
    Vesk::u16 setCode; // 0: the page only reads
};

// Lets gtest print a failing parameter by page class and type instead of as raw bytes.
void PrintTo(const TStop& stop, std::ostream* os) { *os << stop.pageClass << " type " << stop.pageSetType; }

const TStop kStops[] = {
    {"TModuleBasicsSettings", 0, "Basics/Switch Setting", Vesk::kCmdBasicsSettingsSet},
    {"TModuleBasicsSntp", 3, "System/Time (SNTP)", Vesk::kCmdBasicsSntpSet},
    {"TModuleBasicsDhcp", 1, "System/DHCP Server", Vesk::kCmdBasicsDhcpSet},
    {"TModuleBasicsDhcpEntry", 0, "Basics/DHCP Server/Client Entries", 0},
    {"TModuleBasicsDhcpPortIp", 4, "System/DHCP Server/Port and IP Binding", Vesk::kCmdBasicsDhcpPortIpSet},
    {"TModuleAutoProvision", 0, "Basics/Auto Provision", Vesk::kCmdBasicsAutoProvisionSet},
    {"TModuleAdvConBSF", 1, "System/Advanced Configuration/Broadcast Storm Filter", Vesk::kCmdAdvConBSFSet},
    {"TModuleAgingTime", 4, "System/Advanced Configuration/Aging Time", Vesk::kCmdAgingTimeSet},
    {"TModuleJumboFrame", 1, "System/Advanced Configuration/Jumbo Frame", Vesk::kCmdJumboFrameSet},
};

// Combines the system-page window fixture with a `TStop` parameter.
class DeviceRemoval : public SystemPages, public ::testing::WithParamInterface<TStop> {};

TEST_P(DeviceRemoval, ThePageLetsGoOfADeletedDeviceAndShowsItAgainWhenChosen)
{
    const TStop& stop = GetParam();
    TSimSwitch& sw = AddSwitch(stop.pageSetType);
    ASSERT_TRUE(Show({&sw}, stop.path)) << w.Error();
    auto* page = PageObject(stop.pageClass);
    ASSERT_NE(page, nullptr);
    auto* apply = TPageWindow::Find<QPushButton>(page, "m_Apply");

    // The Apply check is made only when the page is still visible and has an Apply button. Then
    // even a click that gets through must send nothing.
    Rediscover();
    if (page->isVisible() && apply) {
        EXPECT_FALSE(apply->isEnabled());
        apply->click(); // a click that gets through sends nothing
        EXPECT_TRUE(w.Settle()) << w.Error();
    }
    // A set code of 0 marks a page that only reads, so there is no request count to check.
    if (stop.setCode) {
        EXPECT_EQ(sw.RequestCount(stop.setCode), 0u);
    }

    // Choosing, logging in and opening again must bring back the same page object, with Apply
    // enabled again.
    ASSERT_TRUE(w.SelectDevice(sw) && w.LogIn(sw) && w.OpenPage(stop.path)) << w.Error();
    EXPECT_EQ(w.ShownPage(), page);
    if (apply) {
        EXPECT_TRUE(apply->isEnabled());
    }
}

// Each instance is named after its page class.
INSTANTIATE_TEST_SUITE_P(Pages, DeviceRemoval, ::testing::ValuesIn(kStops),
                         [](const ::testing::TestParamInfo<TStop>& stop) { return std::string(stop.param.pageClass); });

} // namespace
} // namespace SystemPagesTest
