// The group IP wizard against simulated switches: DHCP or a range in the
// chosen order, the range and gateway checks, one login prompt, the results
// per device, the 5-second silence and the ARP flush.
#include "tests/unit/wizards/WizardFixture.h"

#include "pages/wizards/WizardGroupIpFrame.h"

#include "tests/sim/SimBasics.h"
#include "protocol/features/VeskBasicsIPConf.h"

#include <QLineEdit>
#include <QRadioButton>

namespace PageTest {
namespace {

using Image = TWizardGroupIpFrame::TImage;
enum { kIpColModel, kIpColMac, kIpColOriginalIp, kIpColNewIp };

// Turns dotted text into the u32 that the simulated switches, the ARP table and the page report,
// so expectations can be written as text.
u32 Ip(const char* text) { return Vesk::StringToIp(text); }

// Each test starts with a fresh group IP page shown over the fixture's simulated network, with arp
// installed as the network tables the page flushes; the looping tests replace the page with a new
// one per case.
class GroupIpWizard : public WizardFixture {
protected:
    void SetUp() override
    {
        WizardFixture::SetUp();
        // Installed before the page is made; TearDown clears it before the base teardown, the
        // reverse order of SetUp.
        Vesk::SetNetworkTables(&arp);
        Show(page = new TWizardGroupIpFrame(Context()));
    }
    void TearDown() override
    {
        Vesk::SetNetworkTables(nullptr);
        WizardFixture::TearDown();
    }
    // setText alone does not emit editingFinished in Qt, so the signal is sent by hand to act like
    // the operator leaving the edit, which is when the page reads the field (the last range case
    // shows the edit rewritten then).
    void Type(const char* edit, const char* text)
    {
        auto* e = Find<QLineEdit>(page, edit);
        e->setText(text);
        emit e->editingFinished();
    }
    // Chooses range mode first so the range edits are the ones in use, then fills them in order; a
    // null gateway leaves that edit as it was.
    void Range(const char* begin, const char* end, const char* mask, const char* gateway = nullptr)
    {
        Find<QRadioButton>(page, "m_Step2Range")->click();
        Type("m_Step2IpBegin", begin);
        Type("m_Step2IpEnd", end);
        Type("m_Step2Netmask", mask);
        if (gateway)
            Type("m_Step2Gateway", gateway);
    }
    // The result image of each preview row, top to bottom, as ImageOf reports it.
    std::vector<int> Images()
    {
        std::vector<int> out;
        for (int row = 0; row < List("m_Step2Preview")->Rows(); ++row)
            out.push_back(page->ImageOf(row));
        return out;
    }
    // Queues the answer for the login prompt before Next starts the run, then pumps so the
    // simulated replies are handled; the empty default password succeeds on the simulated switches
    // unless a test gives one another password.
    void Apply(const char* user = "admin", const char* password = "")
    {
        shell.logins.push_back({user, password});
        Click("m_Next");
        Pump();
    }
    // Looks the simulated switch up by the device's MAC and dereferences it without a check, so
    // the device must exist in net.
    VeskSim::TSimSwitch& Sim(TDevice* device) { return *net.FindByMac(device->GetMac()); }

    // entries is what the table holds, deleted collects each address the page removed, and
    // deleteResult is what each removal returns.
    TArpTable arp;
    TWizardGroupIpFrame* page = nullptr;
};

TEST_F(GroupIpWizard, RangeAddressesFollowTheChosenOrderAfterOneLogin)
{
    auto sws = Switches(3, 0, false);
    // The first Next leaves the opening step; all three devices are listed before any login is
    // asked for.
    Click("m_Next");
    EXPECT_EQ(Column("m_Step1ToSelect", kIpColMac), MacTexts({sws[0], sws[1], sws[2]})) << "logged in or not";
    SelectRows("m_Step1ToSelect", {2, 1, 0});
    Click("m_Step1Select");
    Click("m_Next");
    EXPECT_EQ(Column("m_Step2Preview", kIpColOriginalIp), (QStringList{"10.1.0.3", "10.1.0.2", "10.1.0.1"}));
    // Three addresses for three devices inside one /24 with a gateway there, so Next and the
    // gateway edit are on.
    Range("192.168.1.10", "192.168.1.12", "255.255.255.0", "192.168.1.1");
    EXPECT_TRUE(On("m_Next"));
    EXPECT_TRUE(On("m_Step2Gateway"));
    EXPECT_EQ(Column("m_Step2Preview", kIpColNewIp), (QStringList{"192.168.1.10", "192.168.1.11", "192.168.1.12"}));

    // With the last row selected only the upward moves are on.
    SelectRows("m_Step2Preview", {2});
    EXPECT_TRUE(On("m_Step2MoveTop") && On("m_Step2MoveUp"));
    EXPECT_FALSE(On("m_Step2MoveDown") || On("m_Step2MoveButtom"));
    // Moving a row changes which device takes which address: the new addresses stay in place by
    // row, sws[0] goes to the top, and the selection is cleared, so the move buttons go off.
    Click("m_Step2MoveTop");
    EXPECT_EQ(Column("m_Step2Preview", kIpColMac), MacTexts({sws[0], sws[2], sws[1]}));
    EXPECT_EQ(Column("m_Step2Preview", kIpColNewIp), (QStringList{"192.168.1.10", "192.168.1.11", "192.168.1.12"}));
    EXPECT_TRUE(List("m_Step2Preview")->SelectedRows().empty());
    EXPECT_FALSE(On("m_Step2MoveTop"));
    SelectRows("m_Step2Preview", {0});
    // Row 0 (sws[0]) moves down one: the final order sws[2], sws[0], sws[1] takes .10, .11 and
    // .12.
    Click("m_Step2MoveDown");
    EXPECT_EQ(Column("m_Step2Preview", kIpColMac), MacTexts({sws[2], sws[0], sws[1]}));

    arp.entries = {Ip("10.1.0.1"), Ip("10.1.0.2"), Ip("192.168.1.11"), Ip("10.9.9.9")};
    Apply();
    // One prompt serves all three devices.
    EXPECT_EQ(shell.loginPrompts, 1);
    EXPECT_EQ(Sim(sws[2]).Ip(), Ip("192.168.1.10"));
    EXPECT_EQ(Sim(sws[0]).Ip(), Ip("192.168.1.11"));
    EXPECT_EQ(Sim(sws[1]).Ip(), Ip("192.168.1.12"));
    EXPECT_EQ(Sim(sws[0]).netmask, Ip("255.255.255.0"));
    EXPECT_EQ(Sim(sws[0]).State<VeskSim::TSimIpState>().gateway, Ip("192.168.1.1"));
    EXPECT_EQ(Images(), std::vector<int>(3, Image::kImageAccepted));
    EXPECT_EQ(Column("m_Step2Preview", kIpColOriginalIp), (QStringList{"192.168.1.10", "192.168.1.11", "192.168.1.12"}))
        << "the address each reply came from";
    // The chosen list of step 1 keeps its own order sws[2], sws[1], sws[0] and shows their new
    // addresses .10, .12, .11 in its column 2.
    EXPECT_EQ(Column("m_Step1Selected", 2), (QStringList{"192.168.1.10", "192.168.1.12", "192.168.1.11"}));
    EXPECT_FALSE(page->RunInProgress());
    EXPECT_TRUE(On("m_Prev") && On("m_Next") && On("m_Step2SettingsPanel") && On("m_Step2RightPanel"));
    // Sorted because the test does not fix the order of the deletions.
    std::sort(arp.deleted.begin(), arp.deleted.end());
    EXPECT_EQ(arp.deleted, (std::vector<u32>{Ip("10.1.0.1"), Ip("10.1.0.2"), Ip("192.168.1.11")}))
        << "the old and new addresses of the devices only";
    // No message box is shown on a full success.
    EXPECT_TRUE(shell.services.boxes.empty());
}

TEST_F(GroupIpWizard, RangeChecksDecideApplyTheGatewayAndTheNewAddresses)
{
    Switches(3, 0, false);
    struct TCase {
        const char* what;
        int rows;
        const char* begin;
        const char* end;
        const char* mask;
        bool apply;
        bool gateway;
        QStringList newIps;
    };
    const TCase cases[] = {
        {"three in a /24",
         3,
         "192.168.1.10",
         "192.168.1.12",
         "255.255.255.0",
         true,
         true,
         {"192.168.1.10", "192.168.1.11", "192.168.1.12"}},
        {"range shorter than the devices",
         3,
         "192.168.1.10",
         "192.168.1.11",
         "255.255.255.0",
         false,
         false,
         {"0.0.0.0", "0.0.0.0", "0.0.0.0"}},
        {"begin equal to end", 1, "192.168.1.10", "192.168.1.10", "255.255.255.0", false, false, {"0.0.0.0"}},
        {"end before begin", 1, "192.168.1.10", "192.168.1.9", "255.255.255.0", false, false, {"0.0.0.0"}},
        {"across subnets", 2, "10.0.0.1", "10.0.1.1", "255.255.255.0", true, false, {"10.0.0.1", "10.0.0.2"}},
        {"broken netmask", 1, "192.168.1.10", "192.168.1.20", "255.0.255.0", false, false, {"0.0.0.0"}},
        {"loopback begin", 1, "127.0.0.1", "127.0.0.9", "255.0.0.0", false, false, {"0.0.0.0"}},
        {"broadcast and network between two subnets are skipped",
         3,
         "10.0.0.254",
         "10.0.1.5",
         "255.255.255.0",
         true,
         false,
         {"10.0.0.254", "10.0.1.1", "10.0.1.2"}},
        {"the loopback block is skipped",
         2,
         "126.255.255.254",
         "128.0.0.1",
         "255.0.0.0",
         true,
         false,
         {"126.255.255.254", "128.0.0.1"}},
        {"enough candidates but too few hosts",
         3,
         "10.0.0.254",
         "10.0.1.1",
         "255.255.255.0",
         false,
         false,
         {"0.0.0.0", "0.0.0.0", "0.0.0.0"}},
        {"a /32 leaves no host", 1, "10.0.0.1", "10.0.0.9", "255.255.255.255", false, false, {"0.0.0.0"}},
        {"unparsable end", 1, "192.168.1.10", "192.168.1.x", "255.255.255.0", false, false, {"0.0.0.0"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new page per case, so no field or choice carries over from the one before.
        Show(page = new TWizardGroupIpFrame(Context()));
        Click("m_Next");
        for (int row = 0; row < c.rows; ++row)
            SelectRow("m_Step1ToSelect", row);
        Click("m_Step1Select");
        Click("m_Next");
        Range(c.begin, c.end, c.mask, "0.0.0.0");
        EXPECT_EQ(On("m_Next"), c.apply);
        EXPECT_EQ(On("m_Step2Gateway"), c.gateway);
        EXPECT_EQ(On("m_Step2GatewayLabel"), c.gateway);
        EXPECT_EQ(Column("m_Step2Preview", kIpColNewIp), c.newIps);
        if (!c.gateway) {
            // While the gateway edit is off its typed text stays as entered.
            EXPECT_EQ(Find<QLineEdit>(page, "m_Step2Gateway")->text(), "0.0.0.0");
        }
    }
    // Checked on the last case's page, whose end text 192.168.1.x could not be parsed.
    EXPECT_EQ(Find<QLineEdit>(page, "m_Step2IpEnd")->text(), "255.255.255.255")
        << "leaving an edit shows what its text was read as";
}

TEST_F(GroupIpWizard, TheGatewayIsSentOnlyInsideTheBeginAddressSubnet)
{
    auto sws = Switches(2, 0, false);
    struct TCase {
        const char* begin;
        const char* end;
        const char* gateway;
        const char* sent;
    };
    const TCase cases[] = {
        {"192.168.1.10", "192.168.1.12", "192.168.1.1", "192.168.1.1"},
        {"192.168.1.10", "192.168.1.12", "192.168.2.1", "0.0.0.0"},
        {"192.168.1.10", "192.168.1.12", "255.255.255.255", "0.0.0.0"},
        {"10.0.0.1", "10.0.1.1", "10.0.0.254", "0.0.0.0"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.gateway);
        Show(page = new TWizardGroupIpFrame(Context()));
        ChooseAndEnterSettings({0, 1});
        Range(c.begin, c.end, "255.255.255.0", c.gateway);
        Apply();
        for (TDevice* d : sws)
            EXPECT_EQ(Sim(d).State<VeskSim::TSimIpState>().gateway, Ip(c.sent));
        // The devices accept the settings whichever gateway is sent.
        EXPECT_EQ(Images(), std::vector<int>(2, Image::kImageAccepted));
    }
}

// DHCP mode sends the netmask and gateway that the range fields hold; one
// never typed, or not valid there, goes out as 0.0.0.0.
TEST_F(GroupIpWizard, DhcpModeSendsNoAddressTheOperatorCouldNotEnter)
{
    auto sws = Switches(1, 0, false);
    struct TCase {
        const char* what;
        const char *begin, *end, *mask, *gateway; // null: the range fields are left untouched
        bool emptied;                             // then every range edit is emptied
        const char *sentMask, *sentGateway;
    };
    const TCase cases[] = {
        {"range fields never typed", nullptr, nullptr, nullptr, nullptr, false, "0.0.0.0", "0.0.0.0"},
        {"range typed before DHCP was chosen", "192.168.1.10", "192.168.1.12", "255.255.255.0", "192.168.1.1", false,
         "255.255.255.0", "192.168.1.1"},
        {"a broken netmask", "192.168.1.10", "192.168.1.12", "255.0.255.0", "192.168.1.1", false, "0.0.0.0", "0.0.0.0"},
        {"range typed, then emptied", "192.168.1.10", "192.168.1.12", "255.255.255.0", "192.168.1.1", true, "0.0.0.0",
         "0.0.0.0"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        Show(page = new TWizardGroupIpFrame(Context()));
        ChooseAndEnterSettings({0});
        if (c.begin)
            Range(c.begin, c.end, c.mask, c.gateway);
        if (c.emptied)
            for (const char* edit : {"m_Step2Gateway", "m_Step2Netmask", "m_Step2IpEnd", "m_Step2IpBegin"})
                Find<QLineEdit>(page, edit)->setText(QString());
        Find<QRadioButton>(page, "m_Step2Dhcp")->click();
        Type("m_Step2DhcpServer", "192.168.1.1");
        Apply();
        const auto* request = Sim(sws[0]).LastRequest(Vesk::kCmdBasicsIPConfSet);
        ASSERT_NE(request, nullptr);
        // The request is read as laid out: byte 16 is 1 in DHCP mode, with the netmask and gateway
        // big-endian at offsets 21 and 25.
        EXPECT_EQ(request->Payload()[16], 1);
        EXPECT_EQ(Vesk::IpToString(Vesk::GetBE32(request->Payload() + 21)), c.sentMask);
        EXPECT_EQ(Vesk::IpToString(Vesk::GetBE32(request->Payload() + 25)), c.sentGateway);
        // The simulated switch takes the gateway from the request as well.
        EXPECT_EQ(Sim(sws[0]).State<VeskSim::TSimIpState>().gateway, Ip(c.sentGateway));
        EXPECT_EQ(Images(), std::vector<int>{Image::kImageAccepted});
    }
}

TEST_F(GroupIpWizard, DhcpModeSendsTheServerAddressToEveryDevice)
{
    auto sws = Switches(2, 0, false);
    ChooseAndEnterSettings({0, 1});
    // DHCP is the chosen mode on entering the settings, with only the server edit on and DHCP in
    // every new address cell.
    EXPECT_TRUE(Find<QRadioButton>(page, "m_Step2Dhcp")->isChecked());
    EXPECT_TRUE(On("m_Step2DhcpServer"));
    EXPECT_FALSE(On("m_Step2IpBegin") || On("m_Step2IpEnd") || On("m_Step2Netmask") || On("m_Step2Gateway"));
    EXPECT_EQ(Column("m_Step2Preview", kIpColNewIp), (QStringList{"DHCP", "DHCP"}));
    // An empty, loopback, all-zero or broadcast server keeps Next off.
    for (const char* bad : {"", "127.0.0.1", "0.0.0.0", "255.255.255.255"}) {
        Type("m_Step2DhcpServer", bad);
        EXPECT_FALSE(On("m_Next")) << bad;
    }
    Type("m_Step2DhcpServer", "192.168.1.1");
    ASSERT_TRUE(On("m_Next"));

    Apply();
    for (TDevice* d : sws) {
        EXPECT_TRUE(Sim(d).State<VeskSim::TSimIpState>().dhcp);
        const auto* request = Sim(d).LastRequest(Vesk::kCmdBasicsIPConfSet);
        ASSERT_NE(request, nullptr);
        EXPECT_EQ(request->Payload()[16], 1);
        // The server address is read big-endian from offset 17.
        EXPECT_EQ(Vesk::GetBE32(request->Payload() + 17), Ip("192.168.1.1"));
    }
    EXPECT_EQ(Images(), std::vector<int>(2, Image::kImageAccepted));
}

TEST_F(GroupIpWizard, CancelledOrNamelessLoginSendsNothing)
{
    auto sws = Switches(1, 0, false);
    ChooseAndEnterSettings({0});
    Type("m_Step2DhcpServer", "192.168.1.1");
    // No login answer is queued, so this first prompt is refused and nothing is sent.
    Click("m_Next");
    // A login with an empty user name is refused too, even with a password.
    shell.logins.push_back({"", "secret"});
    Click("m_Next");
    EXPECT_EQ(shell.loginPrompts, 2);
    EXPECT_EQ(Sim(sws[0]).RequestCount(Vesk::kCmdBasicsIPConfSet), 0u);
    EXPECT_FALSE(page->RunInProgress());
    // Both refusals leave the page idle with Next on, ready to try again.
    EXPECT_TRUE(On("m_Next"));
}

TEST_F(GroupIpWizard, ARejectingDeviceIsMarkedAndTheOthersTakeTheirAddresses)
{
    auto sws = Switches(2, 0, false);
    // The first switch expects another password, so it rejects the admin login with an empty one.
    Sim(sws[0]).password = "other";
    ChooseAndEnterSettings({0, 1});
    Range("192.168.1.10", "192.168.1.20", "255.255.255.0");
    Apply();
    // After the run the accepted device is listed first with the range's first address, and the
    // rejecting one after it, marked failed and keeping 10.1.0.1.
    EXPECT_EQ(Column("m_Step2Preview", kIpColMac), MacTexts({sws[1], sws[0]}));
    EXPECT_EQ(Images(), (std::vector<int>{Image::kImageAccepted, Image::kImageFailed}));
    EXPECT_EQ(Sim(sws[0]).Ip(), Ip("10.1.0.1"));
    EXPECT_EQ(Sim(sws[1]).Ip(), Ip("192.168.1.10"));
    EXPECT_FALSE(page->RunInProgress());
}

TEST_F(GroupIpWizard, ADeviceForgottenBeforeApplyIsStillReachedByItsMac)
{
    auto sws = Switches(1, 0, false);
    const Vesk::TMacAddr mac = sws[0]->GetMac();
    ChooseAndEnterSettings({0});
    Type("m_Step2DhcpServer", "192.168.1.1");
    // All known devices are forgotten between the settings and the apply; the request still
    // reaches the switch by its MAC, and its reply makes the device known again.
    Vesk::DeleteAllDevices();
    Apply();
    EXPECT_EQ(Images(), std::vector<int>{Image::kImageAccepted});
    EXPECT_TRUE(net.FindByMac(mac)->State<VeskSim::TSimIpState>().dhcp);
    ASSERT_NE(Vesk::FindDevice(mac, false), nullptr);
    EXPECT_EQ(Vesk::FindDevice(mac, false)->GetIp(), net.FindByMac(mac)->Ip()) << "known again by its reply";
}

TEST_F(GroupIpWizard, SilenceForFiveSecondsGivesTheControlsBackAndLateResultsAreNotShown)
{
    auto sws = Switches(2, 0, false);
    // Each switch holds back its first reply to the IP set request, so the run stays open.
    for (TDevice* d : sws)
        Sim(d).HoldReplies(1, Vesk::kCmdBasicsIPConfSet);
    ChooseAndEnterSettings({0, 1});
    Type("m_Step2DhcpServer", "192.168.1.1");
    Apply();
    ASSERT_TRUE(page->RunInProgress());
    ASSERT_NE(page->ErrorTime(), nullptr);
    EXPECT_TRUE(page->ErrorTime()->IsRunning());
    EXPECT_EQ(page->ErrorTime()->GetInterval(), 5000u);
    // A running page refuses to be left.
    EXPECT_FALSE(page->Deactivate(false));

    // The cast presumes the fixture's timer is a manual one, so the five-second expiry is fired by
    // hand.
    static_cast<TManualTimer*>(page->ErrorTime())->Expire();
    EXPECT_FALSE(page->RunInProgress());
    EXPECT_FALSE(page->ErrorTime()->IsRunning());
    EXPECT_TRUE(On("m_Prev") && On("m_Next") && On("m_Step2SettingsPanel"));
    // Replies released after the timeout change no row's image.
    net.ReleaseHeld();
    Pump();
    EXPECT_EQ(Images(), std::vector<int>(2, Image::kNoImage));
}

TEST_F(GroupIpWizard, WithoutThePrivilegeTheArpFlushIsTriedOnceAndSilently)
{
    auto sws = Switches(3, 0, false);
    arp.entries = {Ip("10.1.0.1"), Ip("10.1.0.2"), Ip("10.1.0.3")};
    // Every deletion returns access denied; three entries match the devices, but the page stops
    // after the first refusal, shows no box and still marks all devices accepted.
    arp.deleteResult = Vesk::kNetAccessDenied;
    ChooseAndEnterSettings({0, 1, 2});
    Range("192.168.1.10", "192.168.1.20", "255.255.255.0");
    Apply();
    EXPECT_EQ(Images(), std::vector<int>(3, Image::kImageAccepted));
    EXPECT_EQ(arp.deleted.size(), 1u) << "the first refusal ends the flushing for the run";
    EXPECT_TRUE(shell.services.boxes.empty());
}

} // namespace
} // namespace PageTest
