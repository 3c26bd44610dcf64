// The front-panel pages: jacks and lamps by pixel in every layout, the
// redundancy group, the syslog summary and the periodic redundancy Get.
#include "tests/unit/pages/PageHarness.h"

#include "pages/system/ModuleBanners.h"
#include "app/api/StatusServer.h"
#include "app/api/SyslogServer.h"

#include "protocol/VeskProperty.h"
#include "protocol/features/VeskRedundancyMode.h"

#include <QCheckBox>
#include <QDateTime>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <memory>

namespace PageTest {
namespace {

using Pages::TModuleBanner;

// Colours the tests expect by pixel: silver where nothing is known or no port exists, black for a
// jack without link, lime for a jack with link, and green and red for lamps.
const QColor kSilver(192, 192, 192), kBlack(0, 0, 0), kLime(0, 255, 0), kGreen(0, 128, 0), kRed(255, 0, 0);

// Status service that answers every non-null device with the same status word, which a test sets
// directly, and a null device with 0. Adding devices does nothing.
class TFixedStatus final : public Status::TStatusServer {
public:
    void AddDevices(const Vesk::TDeviceList&) override {}
    void AddDevice(Vesk::TDevice*) override {}
    u32 GetDeviceStatus(Vesk::TDevice* device) override { return device ? word : 0; }
    u32 word = 0;
};

// Hands out the messages the test put in; the rest of the service is unused
// by the pages.
class TStoredSyslog final : public Syslog::TSyslogServer {
public:
    void Clear() override { stored.clear(); }
    bool ParseMessage(std::string_view, Syslog::TSyslogListNode&) override { return false; }
    void AddMessage(u32, std::string_view) override {}
    std::size_t GetMessageCount(u32) override { return stored.size(); }
    QString GetFacilityName(Vesk::i32) override { return {}; }
    QString GetSeverityName(Vesk::i32) override { return {}; }
    bool SaveToXml(const Syslog::TSyslogList&, const QString&) override { return false; }
    // A sender of 0 selects every stored message, any other sender only its own, so the banner's
    // count for one device leaves out messages of other senders. With markRead each matching
    // message is marked read in the store before it is copied out.
    void GetMessages(u32 senderIp, Syslog::TSyslogList& out, bool markRead) override
    {
        for (auto& m : stored)
            if (senderIp == 0 || m.senderIp == senderIp) {
                if (markRead)
                    m.read = true;
                out.push_back(m);
            }
    }
    Syslog::TSyslogList stored;
};

class BannerPages : public PageFixture {
protected:
    // Each call builds a fresh banner on the fixture's context, so one test can try several
    // layouts one after another.
    std::unique_ptr<TModuleBanner> Make(const Pages::TBannerLayout& layout)
    {
        return std::make_unique<TModuleBanner>(Context(), layout);
    }
    // Overwrites the device's Ping2 property, so each call replaces what an earlier one set; links
    // holds one bit per port, bit 0 for port 1.
    void Ping(TDevice* d, u32 v1, u32 v2, u32 links)
    {
        auto* p = Vesk::GetProperty<Vesk::TPropertyVeskPing2>(d);
        *p = {1, v1, v2, links};
    }
    // Reads one pixel at (8, 8) of lamp i's image and takes it as the lamp's colour.
    QColor Lamp(TModuleBanner& b, int i) { return b.LampImage(i).pixelColor(8, 8); }
    TFixedStatus status;
};

TEST_F(BannerPages, JacksTakeTheirLinkColourInEveryLayout)
{
    struct TCase {
        const Pages::TBannerLayout* layout;
        int ports;
        u32 links;
        std::vector<std::pair<int, QPoint>> fixedPoints;
    };
    // Each case names one port whose jack point is pinned, so a shift of the drawing shows up even
    // when every colour matches.
    const TCase cases[] = {
        {&Pages::kBannerKelvoA, 5, 0x14, {{5, {138, 16}}}},
        {&Pages::kBannerKelvoD, 4, 0x1, {{1, {2, 16}}}},
        {&Pages::kBannerKelvoB, 8, 0x85, {{2, {5, 48}}}}, // 8 ports, 6 jacks
        {&Pages::kBannerKelvoC, 6, 0x3F, {{8, {107, 48}}}}, // 6 ports, 8 jacks
        {&Pages::kBanner10port, 10, 0x100, {{9, {141, 16}}}},
    };
    for (const TCase& t : cases) {
        SCOPED_TRACE(t.layout->className);
        auto banner = Make(*t.layout);
        // The mac and the last address byte follow the layout's jack count, so six jacks give
        // device 6 at 10.0.1.6.
        const std::string ip = "10.0.1." + std::to_string(t.layout->jacks);
        TDevice* d = AddDevice(static_cast<u64>(t.layout->jacks), ip.c_str(), t.ports);
        Ping(d, 0, 0, t.links);
        Select({d});
        banner->Notify(d, kPageEntered, 0);
        const QImage& img = banner->LinkImage();
        EXPECT_EQ(img.size(), QSize(t.layout->width, t.layout->height));
        for (const auto& [port, point] : t.fixedPoints)
            EXPECT_EQ(banner->JackPoint(port), point);
        for (int port = 1; port <= t.layout->jacks; ++port) {
            // A jack beyond the device's port count is silver; otherwise bit port-1 of links picks
            // lime or black. For KelvoB, 0x85 sets bits 0, 2 and 7: jacks 1 and 3 are lime, 2 and
            // 4 to 6 black, and port 8 has no jack to check. For KelvoC, 0x3F lights jacks 1 to 6
            // and leaves 7 and 8 silver.
            const QColor want = port > t.ports ? kSilver : (t.links >> (port - 1)) & 1 ? kLime : kBlack;
            const QPoint at = banner->JackPoint(port);
            EXPECT_EQ(img.pixelColor(at), want) << "port " << port;
            // The whole jack takes the colour: a point 20 pixels right of the jack point.
            EXPECT_EQ(img.pixelColor(at + QPoint(20, 0)), want) << "port " << port;
        }
        EXPECT_EQ(img.pixelColor(0, 0), QColor(213, 223, 199)) << "the background stays";
        // 30 pixels right of jack 1 lies past the jack's width and before the next jack, so the
        // background colour must show there.
        EXPECT_EQ(img.pixelColor(banner->JackPoint(1) + QPoint(30, 0)), QColor(213, 223, 199)) << "between jacks";
    }
}

TEST_F(BannerPages, LampsFollowTheStatusWordAndThePowerAndPortFaults)
{
    // Without this status service the status lamps would have no word to follow.
    shell.status = &status;
    auto banner = Make(Pages::kBannerKelvoC);
    TDevice* d = AddDevice(1, "10.0.0.1");
    Select({d});
    banner->Notify(d, kPageEntered, 0);
    EXPECT_EQ(Lamp(*banner, 0), kGreen);
    EXPECT_EQ(Lamp(*banner, 3), kSilver) << "no Ping2 data: fault lamp unknown";
    // No Ping2 data has arrived yet, so jack 1 is silver like a jack without a port.
    EXPECT_EQ(banner->LinkImage().pixelColor(banner->JackPoint(1)), kSilver);

    // Status word 5 together with a first Ping value of 2 must turn lamps 0, 2 and 3 red while
    // lamp 1 stays green.
    status.word = 5;
    Ping(d, 2, 0, 0);
    // A timer tick rereads the status and Ping2 data without entering the page again.
    banner->EventOnTimerTimer();
    EXPECT_EQ(Lamp(*banner, 0), kRed);
    EXPECT_EQ(Lamp(*banner, 1), kGreen);
    EXPECT_EQ(Lamp(*banner, 2), kRed);
    EXPECT_EQ(Lamp(*banner, 3), kRed);
}

TEST_F(BannerPages, NoTargetShowsNothingKnownAndStopsTheTimer)
{
    auto banner = Make(Pages::kBannerKelvoA);
    // With nothing selected the banner is entered for a null device.
    Select({});
    banner->Notify(nullptr, kPageEntered, 0);
    EXPECT_EQ(Find<QLabel>(banner.get(), "m_IpAddr")->text(), "(Not Available)");
    EXPECT_TRUE(Find<QLabel>(banner.get(), "m_MacAddr")->text().isEmpty());
    for (int lamp = 0; lamp < 4; ++lamp)
        EXPECT_EQ(Lamp(*banner, lamp), kSilver);
    EXPECT_EQ(Find<QLabel>(banner.get(), "m_LogNum")->text(), "0");
    // With no target there is no log to open, so the button is off.
    EXPECT_FALSE(On(Find<QPushButton>(banner.get(), "m_OpenLog")));
    EXPECT_FALSE(banner->TimerOn());
    // The banner stays visible with every field unknown rather than hiding itself.
    EXPECT_FALSE(banner->isHidden());
}

TEST_F(BannerPages, RedundancyGroupShowsTheModeItHasAButtonFor)
{
    TDevice* d = AddDevice(1, "10.0.0.1");
    TDevice* other = AddDevice(2, "10.0.0.2");
    Select({d, other});
    struct TCase {
        const Pages::TBannerLayout* layout;
        u8 hardware;
        u32 mode;
        const char* checked; // null: every radio button clear
        bool hardwareChecked;
    };
    // Mode 1 maps to m_Kelvoloop, 2 to m_RSTP and 3 to m_FRecovery, and mode 0 checks no button.
    // KelvoC has no button for mode 3, so every button stays clear, while KelvoA checks
    // m_FRecovery. The hardware flag checks m_Hardware on the layouts that show it.
    const TCase cases[] = {
        {&Pages::kBannerKelvoA, 0, 3, "m_FRecovery", false},
        {&Pages::kBannerKelvoC, 0, 3, nullptr, false},
        {&Pages::kBannerKelvoC, 0, 2, "m_RSTP", false},
        {&Pages::kBannerKelvoD, 1, 0, nullptr, true},
        {&Pages::kBannerKelvoD, 1, 1, "m_Kelvoloop", true},
    };
    for (const TCase& t : cases) {
        auto banner = Make(*t.layout);
        *Vesk::GetProperty<Vesk::TPropertyRedundancy>(d) = {1, t.hardware, t.mode};
        // Notifying with the property's Get code acts as the arrival of the redundancy reply for
        // d.
        banner->Notify(d, Vesk::TPropertyRedundancy::kGetCode, 0);
        for (const char* name : {"m_Kelvoloop", "m_RSTP", "m_FRecovery"}) {
            // A layout without this button returns null and the check is skipped, so each layout
            // checks only the buttons it draws.
            if (auto* r = banner->findChild<QRadioButton*>(name)) {
                EXPECT_EQ(r->isChecked(), t.checked && std::string(t.checked) == name)
                    << t.layout->className << " mode " << t.mode << " " << name;
            }
        }
        if (auto* hw = banner->findChild<QCheckBox*>("m_Hardware")) {
            EXPECT_EQ(hw->isChecked(), t.hardwareChecked);
        }
        // A reply of another selected device changes nothing.
        *Vesk::GetProperty<Vesk::TPropertyRedundancy>(other) = {1, 0, 2};
        banner->Notify(other, Vesk::TPropertyRedundancy::kGetCode, 0);
        // When nothing is meant to be checked there is no button to look at, so the check is
        // skipped.
        if (t.checked) {
            EXPECT_TRUE(banner->findChild<QRadioButton*>(t.checked)->isChecked());
        }
    }
}

TEST_F(BannerPages, TheTimerAsksTheTargetsRedundancyAndTheReplyShowsIt)
{
    auto banner = Make(Pages::kBannerKelvoB);
    TDevice* d = AddDevice(1, "10.0.0.1");
    TDevice* other = AddDevice(2, "10.0.0.2");
    // Only the first switch is logged in, and the target is the first selected device.
    ASSERT_TRUE(Login(d, *net.Switches()[0]));
    Enter(banner.get(), {d, other});
    EXPECT_TRUE(banner->TimerOn());
    // Entering sends one redundancy Get to the target's switch and none to the other selected
    // switch.
    EXPECT_EQ(net.Switches()[0]->RequestCount(Vesk::TPropertyRedundancy::kGetCode), 1u);
    EXPECT_EQ(net.Switches()[1]->RequestCount(Vesk::TPropertyRedundancy::kGetCode), 0u);
    // The newest registered timer is the banner's; expiring it and pumping the network must send a
    // second Get to the same switch.
    shell.services.timers.back()->Expire();
    Pump();
    EXPECT_EQ(net.Switches()[0]->RequestCount(Vesk::TPropertyRedundancy::kGetCode), 2u);
    // Leaving returns true and stops the timer, so no Get goes out after the page is gone.
    EXPECT_TRUE(banner->Deactivate(true));
    EXPECT_FALSE(banner->TimerOn());
}

TEST_F(BannerPages, SyslogSummaryCountsUnreadAndShowsTheNewestTime)
{
    TStoredSyslog syslog;
    shell.syslog = &syslog;
    auto banner = Make(Pages::kBannerGeneral);
    TDevice* d = AddDevice(1, "10.0.0.1");
    // A fixed time of day keeps the time label fixed. Going back one hour from 14:05:09 stays on
    // the same date, so all three messages share today's date.
    const QDateTime today(QDate::currentDate(), QTime(14, 5, 9));
    // Three messages from d, one of them read: the newest, at 14:05:09, is unread, and the others
    // are 60 seconds and one hour older.
    for (const auto& [time, read] : {std::pair{today.addSecs(-60), true}, std::pair{today, false},
                                     std::pair{today.addSecs(-3600), false}}) {
        Syslog::TSyslogListNode m;
        m.senderIp = d->GetIp();
        m.receivedTime = Syslog::ToDayNumber(time);
        m.read = read;
        syslog.stored.push_back(m);
    }
    Syslog::TSyslogListNode stranger;
    // A message from a different sender, which GetMessages leaves out for d, so the count stays 3.
    stranger.senderIp = 0x0A0000FE;
    syslog.stored.push_back(stranger);
    std::vector<QString> shownCaptions;
    // The viewer records only the caption it was opened with, so the test can see which device's
    // log was opened.
    Syslog::SetSyslogViewer([&](const QString& caption, const Syslog::TSyslogList&) { shownCaptions.push_back(caption); });

    Select({d});
    banner->Notify(d, kPageEntered, 0);
    EXPECT_EQ(Find<QLabel>(banner.get(), "m_LogNum")->text(), "3");
    EXPECT_EQ(Find<QLabel>(banner.get(), "m_LogUnread")->text(), "2");
    EXPECT_EQ(Find<QLabel>(banner.get(), "m_LogLTime")->text(), "14:05:09");
    EXPECT_FALSE(Find<QLabel>(banner.get(), "m_LogLDate")->text().isEmpty());
    Find<QPushButton>(banner.get(), "m_OpenLog")->click();
    EXPECT_EQ(shownCaptions, std::vector<QString>{"10.0.0.1"});
    // After the log has been opened, the next timer tick finds no unread message for d.
    banner->EventOnTimerTimer();
    EXPECT_EQ(Find<QLabel>(banner.get(), "m_LogUnread")->text(), "0");
    // The viewer holds a reference to the local vector, so it is cleared before the vector goes
    // out of scope.
    Syslog::SetSyslogViewer(nullptr);

    // The icon asks the shell to open the device's address as a web page.
    Find<QPushButton>(banner.get(), "m_Icon")->click();
    EXPECT_EQ(shell.services.urls, std::vector<QString>{"http://10.0.0.1"});
}

} // namespace
} // namespace PageTest
