// The basic-settings features end to end: the real sessions and dispatcher
// against simulated switches.
#include "tests/unit/features/FeatureFixture.h"
#include "tests/sim/SimBasics.h"
#include "tests/fixtures/SimFixture.h"
#include "tests/sim/SimProtocolCommands.h"

#include "protocol/features/VeskAdvConBSF.h"
#include "protocol/features/VeskAgingTime.h"
#include "protocol/features/VeskBasicsAutoProvision.h"
#include "protocol/features/VeskBasicsDhcp.h"
#include "protocol/features/VeskBasicsIPConf.h"
#include "protocol/features/VeskBasicsPassword.h"
#include "protocol/features/VeskBasicsReboot.h"
#include "protocol/features/VeskBasicsSettings.h"
#include "protocol/features/VeskBasicsSntp.h"
#include "protocol/features/VeskJumboFrame.h"
#include "protocol/features/VeskLocationAlert.h"
#include "protocol/VeskNetTables.h"
#include "protocol/features/VeskRedundancyMode.h"

#include <functional>

namespace VeskTest {
namespace {

using VeskSim::TSimSwitch;

constexpr u32 kNet = 0xC0A80100; // 192.168.1.0/24

// The main window's discovery chain: GetSys, NetGet, CardMacGet and
// "VeskSipGet", each after the previous one succeeded.
class TChainWizard final : public TWizard {
public:
    virtual ~TChainWizard() = default;
    // Records every command it is told of. Only on status 0 does it start the next Get with itself
    // as wizard, so a failure ends the chain. The SIP Get's completion falls to default and also
    // ends it, so each device gives five steps, Find through SIP.
    void OnWizard(TDevice* device, u16 command, u16 status, void*) override
    {
        steps.push_back(command);
        if (status != kStatusOk)
            return;
        switch (command) {
        case kCmdFind:
            StartSession<TSessionBasicsSettingsGet>(device, this);
            break;
        case kCmdBasicsSettingsGet:
            StartSession<TSessionBasicsIPConfGet>(device, this);
            break;
        case kCmdBasicsIPConfGet:
            StartSession<TSessionBasicsCardMacGet>(device, this);
            break;
        case kCmdBasicsCardMacGet:
            StartSession<TSessionVeskSipGet>(device, this);
            break;
        default:
            break;
        }
    }
    std::vector<u16> steps;
};

// One adapter of this computer, whose MAC a switch may name as its card MAC.
class TOneAdapter final : public TNetworkTables {
public:
    // Only ReadInterfaces yields a row: one 6-byte physical address equal to mac. The other tables
    // succeed and stay empty.
    int ReadRoutes(std::vector<TRouteRow>&) override { return kNetOk; }
    int ReadAddresses(std::vector<TAddressRow>&) override { return kNetOk; }
    int ReadInterfaces(std::vector<TInterfaceRow>& rows) override
    {
        TInterfaceRow row;
        row.physAddrLen = 6;
        mac.CopyTo(row.physAddr);
        rows.push_back(row);
        return kNetOk;
    }
    int ReadNeighbours(std::vector<TNeighbourRow>&) override { return kNetOk; }
    int DeleteNeighbour(const TNeighbourRow&) override { return kNetOk; }
    TMacAddr mac = MacOf(0x000C29AABBCC);
};

class SimBasicsTest : public SimFixture {
protected:
    void SetUp() override
    {
        // Registers the one-adapter tables so a switch's card MAC can be matched against this
        // computer's own.
        SimFixture::SetUp();
        model = AddModel("OAK-8", 8, 2);
        SetNetworkTables(&adapters);
    }
    void TearDown() override
    {
        // Unregistered before the fixture tears down, so nothing refers to adapters, a member,
        // once the test ends.
        SetNetworkTables(nullptr);
        SimFixture::TearDown();
    }

    // A discovered, logged-in switch.
    TDevice* Ready(TSimSwitch** sw = nullptr, u8 host = 20)
    {
        // The switch's MAC and IP both end in host, so the default 20 gives kNet + 20. Reports
        // from discovery and login are cleared so the caller sees only its own.
        TSimSwitch& s = AddSwitch(0x020000000000u + host, kNet + host, model);
        s.password = "pw";
        if (sw)
            *sw = &s;
        TDevice* d = Discover(s);
        EXPECT_TRUE(d && Login(d, s));
        callback.reports.clear();
        return d;
    }
    template <class S>
    u16 RunGet(TDevice* d)
    {
        // Returns 0xFFFF when no report arrived, as when a reply is dropped; otherwise it returns
        // the last report's status.
        callback.reports.clear();
        EXPECT_TRUE(Run(new S(), d));
        return callback.reports.empty() ? 0xFFFF : callback.reports.back().status;
    }

    std::vector<u16> ReportedCodes() const { return ReportCodes(callback); }

    int model = 0;
    TOneAdapter adapters;
};

TEST_F(SimBasicsTest, DiscoveryRunsTheBasicSettingsChain)
{
    TSimSwitch& a = AddSwitch(0x020000000001, kNet + 10, model);
    TSimSwitch& b = AddSwitch(0x020000000002, kNet + 11, model);
    // Only b names the adapter's MAC as its card MAC and has the SIP flag, so both device flags
    // are expected on b alone.
    b.State<VeskSim::TSimIpState>().cardMac = adapters.mac; // managed through this computer's own card
    b.State<VeskSim::TSimSystemState>().name = "core";
    b.State<VeskSim::TSimIpState>().dns1 = 0x01010101;
    b.State<VeskSim::TSimSipState>().flag = true;

    TChainWizard chain;
    // One Find to the subnet broadcast, kNet | 0xFF, reaches both switches, and Pump delivers the
    // whole chain.
    SendFind(&chain, kNet | 0xFF);
    net.Pump();

    for (TSimSwitch* sw : {&a, &b}) {
        SCOPED_TRACE(sw->Ip());
        TDevice* d = FindDevice(sw->Mac(), false);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->GetIp(), sw->Ip());
        const auto* settings = GetProperty<TPropertyBasicsSettings>(d);
        EXPECT_EQ(settings->valid, 1);
        EXPECT_EQ(d->GetName(), sw->State<VeskSim::TSimSystemState>().name);
        EXPECT_EQ(FormatObjectId(settings->objectId), "1.3.6.1.4.1.3833.1.7");
        // Discovery reads the settings without logging in.
        EXPECT_FALSE(d->IsLoggedIn());
        const auto* ip = GetProperty<TPropertyBasicsIPConf>(d);
        EXPECT_EQ(ip->valid, 1);
        EXPECT_EQ(ip->netmask, 0xFFFFFF00u);
        EXPECT_EQ(ip->dns1, sw->State<VeskSim::TSimIpState>().dns1);
        EXPECT_EQ(d->TestFlags(kDeviceLocalCardMac), sw == &b);
        EXPECT_EQ(d->TestFlags(kDeviceSipFlag), sw == &b);
        EXPECT_EQ(GetProperty<TPropertyVeskSip>(d)->valid, 1);
    }
    EXPECT_EQ(std::count(chain.steps.begin(), chain.steps.end(), kCmdSipGet), 2);
    // Five steps per switch: Find, settings, IP configuration, card MAC and SIP. None of them
    // leaves a live session.
    EXPECT_EQ(chain.steps.size(), 10u);
    EXPECT_EQ(GetLiveSessionCount(), 0u);
}

TEST_F(SimBasicsTest, LoginIsReflectedByGetSys)
{
    TSimSwitch& sw = AddSwitch(0x020000000030, kNet + 30, model);
    sw.password = "secret";
    TDevice* d = Discover(sw);
    ASSERT_NE(d, nullptr);
    // A wrong password fails, and a read then reports kStatusNotLoggedIn.
    EXPECT_FALSE(Login(d, "admin", "wrong"));
    EXPECT_EQ(RunGet<TSessionBasicsSntpGet>(d), kStatusNotLoggedIn);
    ASSERT_TRUE(Login(d, sw));
    EXPECT_EQ(RunGet<TSessionBasicsSntpGet>(d), kStatusOk);
    // The switch forgets the login (it rebooted): the keep-alive GetSys says so.
    sw.SetLoggedIn(VeskSim::TSimNetwork::kProgramIp, false);
    // The settings Get itself succeeds, but its reply clears the device's login.
    EXPECT_EQ(RunGet<TSessionBasicsSettingsGet>(d), kStatusOk);
    EXPECT_FALSE(d->IsLoggedIn());
}

TEST_F(SimBasicsTest, IpChangeByMacWithTheLoginDigest)
{
    TSimSwitch* sw = nullptr;
    TDevice* d = Ready(&sw);
    TBasicsIPConfRecord record;
    record.ip = 0x0A000A05;
    record.netmask = 0xFFFF0000;
    record.gateway = 0x0A000001;
    record.dns1 = 0x08080808;

    // A wrong digest: refused, nothing changes.
    MakeLoginDigest("admin", "nope", record.digest);
    // The digest made from a wrong password is refused with the simulator's own status. The switch
    // keeps kNet + 20, and the read-back Get still goes there.
    auto* refused = new TSessionBasicsIPConfSet();
    refused->SetData(record);
    ASSERT_TRUE(Run(refused, d));
    EXPECT_EQ(callback.reports.at(0).status, VeskSim::kSimRefused);
    EXPECT_EQ(sw->Ip(), kNet + 20);
    EXPECT_EQ(callback.sent.back().ip, kNet + 20); // the read-back Get goes to the old address

    callback.reports.clear();
    // With the right password, the Set and its read-back both succeed, and the device follows the
    // switch to its new address.
    MakeLoginDigest("admin", "pw", record.digest);
    auto* set = new TSessionBasicsIPConfSet();
    set->SetData(record);
    ASSERT_TRUE(Run(set, d));
    EXPECT_EQ(ReportedCodes(), (std::vector<u16>{kCmdBasicsIPConfSet, kCmdBasicsIPConfGet}));
    EXPECT_EQ(callback.reports[0].status, kStatusOk);
    EXPECT_EQ(callback.reports[1].status, kStatusOk);
    EXPECT_EQ(sw->Ip(), 0x0A000A05u);
    EXPECT_EQ(d->GetIp(), 0x0A000A05u);
    const auto* ip = GetProperty<TPropertyBasicsIPConf>(d);
    EXPECT_EQ(ip->netmask, 0xFFFF0000u);
    EXPECT_EQ(ip->gateway, 0x0A000001u);
}

TEST_F(SimBasicsTest, EveryChangeAltersTheNextGet)
{
    TDevice* d = Ready();
    struct TCase {
        const char* what;
        std::function<TSession*()> change;
        std::function<void()> check;
    };
    const TCase cases[] = {
        {"SetSys",
         [] {
             auto* s = new TSessionBasicsSettingsSet();
             s->SetData({"edge-7", "lab switch", "rack 4", "noc"});
             return s;
         },
         [&] {
             EXPECT_EQ(d->GetName(), "edge-7");
             EXPECT_EQ(GetProperty<TPropertyBasicsSettings>(d)->location, "rack 4");
         }},
        {"SntpSet",
         [] {
             auto* s = new TSessionBasicsSntpSet();
             s->SetData({1, 33, 0xC0A80001, 1, 100, 200, 60});
             return s;
         },
         [&] {
             const auto* p = GetProperty<TPropertyBasicsSntp>(d);
             EXPECT_EQ(p->timeZone, 33u);
             EXPECT_EQ(p->periodEnd, 200u);
             // The SNTP Set leaves the current time alone, so the read-back still shows
             // 1700000000.
             EXPECT_EQ(p->currentTime, 1700000000u);
         }},
        {"DhcpSet",
         [] {
             auto* s = new TSessionBasicsDhcpSet();
             s->SetData({1, 0x0A000064, 0x0A0000C8, 0xFFFFFF00, 0x0A000001, 0x01010101, 7200});
             return s;
         },
         [&] {
             EXPECT_EQ(GetProperty<TPropertyBasicsDhcp>(d)->server, 1);
             EXPECT_EQ(GetProperty<TPropertyBasicsDhcp>(d)->leaseTime, 7200u);
         }},
        {"DhcpPortIpSet",
         [] {
             const u32 a[8] = {1, 2, 3, 4, 5, 6, 7, 0x0A000008};
             auto* s = new TSessionBasicsDhcpPortIpSet();
             s->SetData(a, 8);
             return s;
         },
         [&] { EXPECT_EQ(GetProperty<TPropertyBasicsDhcpPortIp>(d)->entries.at(7), 0x0A000008u); }},
        {"AutoProvisionSet",
         [] {
             auto* s = new TSessionBasicsAutoProvisionSet();
             s->SetData({1, 0x0A000002, "cfg/site.xml", 1, 0x0A000003, "fw.bin"});
             return s;
         },
         [&] { EXPECT_EQ(GetProperty<TPropertyBasicsAutoProvision>(d)->configurationFile, "cfg/site.xml"); }},
        {"LocationAlertSet",
         [] {
             auto* s = new TSessionLocationAlertSet();
             s->SetData(true);
             return s;
         },
         [&] { EXPECT_EQ(GetProperty<TPropertyLocationAlert>(d)->on, 1); }},
        {"AdvConBSFSet",
         [] {
             auto* s = new TSessionAdvConBSFSet();
             s->SetData({1, 1, 0, 1, 3});
             return s;
         },
         [&] {
             EXPECT_EQ(GetProperty<TPropertyAdvConBSF>(d)->ipMulticast, 0);
             EXPECT_EQ(GetProperty<TPropertyAdvConBSF>(d)->level, 3u);
         }},
        {"AgingTimeSet",
         [] {
             auto* s = new TSessionAgingTimeSet();
             s->SetData({3, 1});
             return s;
         },
         [&] { EXPECT_EQ(GetProperty<TPropertyAgingTime>(d)->agingTime, 3); }},
        {"JumboFrameSet",
         [] {
             auto* s = new TSessionJumboFrameSet();
             s->SetData(true);
             return s;
         },
         [&] { EXPECT_EQ(GetProperty<TPropertyJumboFrame>(d)->on, 1); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        callback.reports.clear();
        // Each change runs to completion: the first report carries the case's name and the second
        // is its read-back Get.
        ASSERT_TRUE(Run(c.change(), d));
        // The change's report, then its read-back, both 0.
        ASSERT_EQ(callback.reports.size(), 2u);
        EXPECT_EQ(callback.reports[0].name, c.what);
        EXPECT_EQ(callback.reports[0].status, kStatusOk);
        EXPECT_EQ(callback.reports[1].status, kStatusOk);
        c.check();
    }
    // Redundancy is not changed; a plain Get reads the simulated switch's RSTP mode.
    EXPECT_EQ(RunGet<TSessionRedundancyGet>(d), kStatusOk);
    EXPECT_EQ(GetProperty<TPropertyRedundancy>(d)->mode, kRedundancyRstp);
}

TEST_F(SimBasicsTest, DhcpClientTableSpansPages)
{
    TSimSwitch* sw = nullptr;
    TDevice* d = Ready(&sw);
    // Several table sizes, including none. Each read, however many pages it takes, gives one
    // report and entries in the switch's own order.
    for (std::size_t leases : {std::size_t(70), std::size_t(64), std::size_t(0), std::size_t(31)}) {
        SCOPED_TRACE(leases);
        sw->State<VeskSim::TSimDhcpState>().MakeLeases(leases);
        EXPECT_EQ(RunGet<TSessionBasicsDhcpEntry>(d), kStatusOk);
        EXPECT_EQ(callback.reports.size(), 1u);
        const auto* p = GetProperty<TPropertyBasicsDhcpEntry>(d);
        EXPECT_EQ(p->valid, 1);
        ASSERT_EQ(p->entries.size(), leases);
        for (std::size_t i = 0; i < leases; ++i) {
            const VeskSim::TSimLease& l = sw->State<VeskSim::TSimDhcpState>().leases[i];
            ASSERT_EQ(p->entries[i].address, l.address);
            ASSERT_EQ(p->entries[i].clientId, l.client);
            ASSERT_EQ(p->entries[i].type, l.type);
        }
    }
    // The pages after the first lost: the table times out, half read and not valid.
    sw->State<VeskSim::TSimDhcpState>().MakeLeases(70);
    callback.reports.clear();
    ASSERT_TRUE(StartSession<TSessionBasicsDhcpEntry>(d));
    // Only one datagram is exchanged and the rest are dropped. No report comes until the 60-second
    // advance ends the session with kStatusTimeout, and the half-read table stays not valid.
    EXPECT_EQ(net.Pump(1), 1u);
    net.DiscardPending();
    EXPECT_TRUE(callback.reports.empty());
    callback.Advance(60000);
    ASSERT_EQ(callback.reports.size(), 1u);
    EXPECT_EQ(callback.reports[0].status, kStatusTimeout);
    EXPECT_EQ(GetProperty<TPropertyBasicsDhcpEntry>(d)->valid, 0);
}

TEST_F(SimBasicsTest, FaultsReachTheStarter)
{
    TSimSwitch* sw = nullptr;
    TDevice* d = Ready(&sw);
    RunGet<TSessionBasicsSntpGet>(d);
    ASSERT_EQ(GetProperty<TPropertyBasicsSntp>(d)->valid, 1);

    // Replies cut to 23 bytes, one less than the 24-byte SNTP block, fail with kStatusShortReply
    // and keep the last good values valid.
    sw->TruncateReplies(23);
    EXPECT_EQ(RunGet<TSessionBasicsSntpGet>(d), kStatusShortReply);
    EXPECT_EQ(GetProperty<TPropertyBasicsSntp>(d)->valid, 1); // kept

    // A forced device status is reported as is and clears valid.
    sw->ForceStatus(kCmdBasicsSntpGet, 0x0042);
    EXPECT_EQ(RunGet<TSessionBasicsSntpGet>(d), 0x0042);
    EXPECT_EQ(GetProperty<TPropertyBasicsSntp>(d)->valid, 0);

    // With the reply dropped no report comes, so RunGet returns 0xFFFF. The timeout report follows
    // only once time advances.
    sw->DropReplies(1);
    EXPECT_EQ(RunGet<TSessionBasicsSntpGet>(d), 0xFFFF);
    callback.Advance(60000);
    EXPECT_EQ(callback.reports.at(0).status, kStatusTimeout);

    // A failing Set still starts its read-back Get, and the Set's report carries the forced 7.
    sw->ForceStatus(kCmdBasicsSntpSet, 7);
    callback.reports.clear();
    ASSERT_TRUE(Run(new TSessionBasicsSntpSet(), d));
    EXPECT_EQ(ReportedCodes(), (std::vector<u16>{kCmdBasicsSntpSet, kCmdBasicsSntpGet}));
    EXPECT_EQ(callback.reports[0].status, 7);
}

TEST_F(SimBasicsTest, PasswordDefaultAndReboot)
{
    TSimSwitch* sw = nullptr;
    TDevice* d = Ready(&sw);
    auto* password = new TSessionBasicsPassword();
    password->SetData({"root", "n3w"});
    ASSERT_TRUE(Run(password, d));
    EXPECT_EQ(ReportedCodes(), std::vector<u16>{kCmdBasicsPassword});
    // After the password change, only the new user and password log in.
    EXPECT_FALSE(Login(d, "admin", "pw"));
    EXPECT_TRUE(Login(d, "root", "n3w"));

    // Reset keeping the login, then reboot: the device loses its address.
    sw->State<VeskSim::TSimSntpState>().timeZone = 9;
    callback.reports.clear();
    devices.events.clear();
    auto* reset = new TSessionBasicsDefault();
    // Reset to defaults, keeping login and IP, then reboot. Both commands report, the time zone
    // returns to 0 from 9 and the user stays root. The device's address becomes 0, with one ip
    // event recorded.
    reset->SetKeepMask(kDefaultKeepLogin | kDefaultKeepIp);
    reset->SetReboot(true);
    ASSERT_TRUE(Run(reset, d));
    EXPECT_EQ(ReportedCodes(), (std::vector<u16>{kCmdBasicsDefault, kCmdBasicsReboot}));
    EXPECT_EQ(sw->State<VeskSim::TSimSystemState>().defaults, 1u);
    EXPECT_EQ(sw->State<VeskSim::TSimSystemState>().reboots, 1u);
    EXPECT_EQ(sw->State<VeskSim::TSimSntpState>().timeZone, 0);
    EXPECT_EQ(sw->user, "root");
    EXPECT_EQ(d->GetIp(), 0u);
    EXPECT_EQ(devices.Count("ip"), 1u);
}

} // namespace
} // namespace VeskTest
