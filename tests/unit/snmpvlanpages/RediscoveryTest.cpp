// Every SNMP and VLAN page while a Discovery deletes the switches it shows
// and finds them again: the page keeps nothing of the deleted devices, and
// once the switch is chosen again it shows the switch's data afresh.
#include "tests/unit/snmpvlanpages/PageSteps.h"

#include "tests/sim/SimVlan.h"

#include <QAbstractItemView>
#include <QLineEdit>

namespace SnmpVlanTest {
namespace {

struct TStop {
    const char* path; // in the page tree of page-set type 4
    const char* pageClass;
    int vlanMode; // the switch's
};

const TStop kStops[] = {
    {"Protocol/Vlan/VLAN", "TModuleVlan", 2},
    {"Protocol/Vlan/802.1Q VLAN", "TModuleVlan8021q", 2},
    {"Protocol/Vlan/Port Configuration", "TModuleVlan8021qPort", 2},
    {"Protocol/Vlan/VLAN Table", "TModuleVlanTable", 2},
    {"Protocol/Vlan/Port Based VLAN", "TModuleVlanPortBased", 1},
    {"Protocol/SNMP", "TModuleSnmp", 2},
    {"Protocol/SNMP/Community", "TModuleSnmpCommunity", 2},
    {"Protocol/SNMP/Trap Settings", "TModuleSnmpTrap", 2},
    {"Protocol/SNMP/SNMPv3 Context Table", "TModuleSnmpContext", 2},
    {"Protocol/SNMP/SNMPv3 User", "TModuleSnmpUser", 2},
    {"Protocol/SNMP/SNMPv3 Group Table", "TModuleSnmpGroup", 2},
    {"Protocol/SNMP/SNMPv3 Access Table", "TModuleSnmpAccess", 2},
    {"Protocol/SNMP/SNMPv3 MIBView Table", "TModuleSnmpMibview", 2},
};

// What the page's lists and edits show.
QStringList Shown(QWidget* page)
{
    QStringList texts;
    for (auto* view : page->findChildren<QAbstractItemView*>())
        if (view->model())
            for (int r = 0; r < view->model()->rowCount(); ++r)
                texts << view->model()->index(r, 1).data().toString();
    for (auto* edit : page->findChildren<QLineEdit*>())
        texts << edit->text();
    texts.removeAll(QString());
    return texts;
}

class PageRediscovery : public ::testing::TestWithParam<TStop> {};

TEST_P(PageRediscovery, ForgetsTheDeletedSwitchAndShowsItAgainWhenChosen)
{
    const TStop& stop = GetParam();
    TPageSteps steps;
    VeskSim::TSimSwitch& sw = steps.AddSwitch(4);
    sw.State<VeskSim::TSimVlanState>().mode = static_cast<Vesk::u8>(stop.vlanMode);
    ASSERT_TRUE(steps.Open({&sw}, stop.path)) << steps.w.Error();
    QWidget* page = steps.Page();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->objectName(), stop.pageClass);
    const QStringList before = Shown(page);

    ASSERT_TRUE(steps.Rediscover()) << steps.w.Error();
    // Without a selected switch the page shows nothing of the deleted one.
    if (page->isVisible()) {
        for (auto* view : page->findChildren<QAbstractItemView*>())
            EXPECT_EQ(view->model()->rowCount(), 0);
    }

    ASSERT_TRUE(steps.w.SelectDevice(sw) && steps.w.LogIn(sw) && steps.w.OpenPage(stop.path)) << steps.w.Error();
    ASSERT_EQ(steps.Page(), page);
    EXPECT_EQ(Shown(page), before);
    EXPECT_TRUE(steps.TakeBoxes().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Pages, PageRediscovery, ::testing::ValuesIn(kStops),
                         [](const ::testing::TestParamInfo<TStop>& stop) { return std::string(stop.param.pageClass); });

} // namespace
} // namespace SnmpVlanTest
