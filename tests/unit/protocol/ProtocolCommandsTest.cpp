// Find, Login, Ping2 and "VeskSipGet" through the real dispatcher against
// simulated switches.
#include "tests/fixtures/SimFixture.h"
#include "tests/sim/SimProtocolCommands.h"
#include "tests/sim/SimSwitching.h"

#include "protocol/VeskMd5.h"
#include "protocol/VeskSecret.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

using namespace VeskTest;
using VeskSim::TSimSwitch;

constexpr u32 kNet = 0xC0A80100; // 192.168.1.0/24

// A command that needs a login, for the not-logged-in paths.
constexpr u16 kGuardedCommand = 0x0101;
// Keeps the session template's defaults and only names itself; it exists to send kGuardedCommand
// and watch how a not-logged-in reply is handled.
class TGuardedGet final : public TSessionGeneral<kGuardedCommand> {
public:
    const char* GetName() const override { return "GuardedGet"; }
};

// Replaces the simulated switch's handler for kGuardedCommand with one that just acknowledges, and
// marks it kSimNeedsLogin so the switch refuses it while the program is not logged in.
void GuardCommand(TSimSwitch& sw)
{
    sw.OverrideCommand({kGuardedCommand,
                        [](TSimSwitch&, const VeskSim::TSimRequest&, VeskSim::TSimReplySink& out) { out.Ack(); },
                        VeskSim::kSimNeedsLogin, 4});
}

// Runs the real dispatcher against simulated switches; SetUp registers two models and keeps the
// rows AddModel returns, to compare against each device's type index.
class ProtocolCommands : public SimFixture {
protected:
    void SetUp() override
    {
        SimFixture::SetUp();
        alder = AddModel("ALDER-8TX", 8, 4);
        birch = AddModel("BIRCH-16G2SFP", 18, 8);
    }

    // A discovered switch of model ALDER at 192.168.1.<host>.
    TDevice* DiscoveredSwitch(u8 host, TSimSwitch** sw = nullptr)
    {
        // The MAC and the address both end in host, so distinct hosts give distinct switches; host
        // 10 gives MAC 02:00:00:00:00:0A at 192.168.1.10.
        TSimSwitch& s = AddSwitch(0x020000000000u + host, kNet + host, alder);
        if (sw)
            *sw = &s;
        return Discover(s);
    }

    // Keeps the kinds of the events recorded for one MAC in recorded order, so a test can compare
    // the exact sequence.
    std::vector<std::string> EventsOf(const TMacAddr& mac) const
    {
        std::vector<std::string> kinds;
        for (const auto& e : devices.events)
            if (e.mac == mac)
                kinds.push_back(e.kind);
        return kinds;
    }

    int alder = 0;
    int birch = 0;
    TWizardRecorder wizard;
};

TEST_F(ProtocolCommands, FindDiscoversEverySwitchInTheSubnetWithTypeBeforeAddress)
{
    TSimSwitch& a = AddSwitch(0x020000000001, kNet + 10, alder);
    TSimSwitch& b = AddSwitch(0x020000000002, kNet + 11, birch);
    TSimSwitch& stranger = net.Add(MacOf(0x020000000003), kNet + 12, VeskSim::TSimModel::FromText("nobody", 8));
    TSimSwitch& elsewhere = AddSwitch(0x020000000004, 0x0A010005, alder);

    SendFind(&wizard, kNet | 0xFF);
    EXPECT_EQ(net.Pump(), 3u);

    ASSERT_EQ(wizard.calls.size(), 3u);
    for (const auto& call : wizard.calls) {
        EXPECT_EQ(call.command, kCmdFind);
        EXPECT_EQ(call.status, kStatusOk);
    }
    const struct {
        const TSimSwitch* sw;
        int row;
        std::vector<std::string> events;
    } expected[] = {
        {&a, alder, {"added", "type", "ip"}},
        {&b, birch, {"added", "type", "ip"}},
        // No row holds its id: row 0, so the type does not change.
        {&stranger, 0, {"added", "ip"}},
    };
    // Each replying switch must have a device with its model row and address, and its events must
    // show the type set before the address; the stranger gets no type event at all.
    for (const auto& e : expected) {
        TDevice* d = FindDevice(e.sw->Mac(), false);
        ASSERT_NE(d, nullptr) << e.sw->Mac().ToString();
        EXPECT_EQ(d->GetTypeIndex(), e.row);
        EXPECT_EQ(d->GetIp(), e.sw->Ip());
        EXPECT_EQ(EventsOf(e.sw->Mac()), e.events) << e.sw->Mac().ToString();
    }
    // The switch outside the subnet never answered, so no device exists for it.
    EXPECT_EQ(FindDevice(elsewhere.Mac(), false), nullptr);
}

TEST_F(ProtocolCommands, RepeatedFindRepliesReportAgainButChangeNothing)
{
    TSimSwitch& a = AddSwitch(0x020000000001, kNet + 10, alder);
    SendFind(&wizard, 0xFFFFFFFF);
    net.Pump();
    const std::size_t eventsAfterFirst = devices.events.size();

    // A second Find aimed at a's own address still reaches the wizard with kStatusOk, but type and
    // address already match, so no event is added and the row stays.
    SendFind(&wizard, a.Ip());
    net.Pump();

    ASSERT_EQ(wizard.calls.size(), 2u);
    EXPECT_EQ(wizard.calls[1].status, kStatusOk);
    EXPECT_EQ(devices.events.size(), eventsAfterFirst);
    EXPECT_EQ(FindDevice(a.Mac(), false)->GetTypeIndex(), alder);
}

TEST_F(ProtocolCommands, FindReplyShortOrWithStatusReportsAndLeavesTheDeviceUntyped)
{
    struct Case {
        const char* what;
        std::size_t truncateTo; // payload bytes kept, or none
        u16 forcedStatus;
        u16 reported;
        int row;
    };
    // The cases put the limit at 8 payload bytes: 8 types the device, 7 is reported as
    // kStatusShortReply, and a forced status 5 is passed on. In both failures the device is still
    // created but keeps row 0 and address 0. Keeping 100 bytes cuts nothing.
    const Case cases[] = {
        {"exactly 8 bytes", 8, 0, kStatusOk, alder},
        {"7 bytes", 7, 0, kStatusShortReply, 0},
        {"device status", 100, 5, 5, 0},
    };
    u64 mac = 0x020000000010;
    for (const Case& c : cases) {
        ++mac;
        TSimSwitch& sw = AddSwitch(mac, kNet + static_cast<u8>(mac), alder);
        sw.TruncateReplies(c.truncateTo);
        if (c.forcedStatus)
            sw.ForceStatus(kCmdFind, c.forcedStatus);
        callback.reports.clear();
        // No wizard here: the result is read from the callback's reports, cleared beforehand so
        // exactly one report belongs to this case.
        SendFind(nullptr, sw.Ip());
        net.Pump();

        ASSERT_EQ(callback.reports.size(), 1u) << c.what;
        EXPECT_EQ(callback.reports[0].status, c.reported) << c.what;
        TDevice* d = FindDevice(sw.Mac(), false);
        ASSERT_NE(d, nullptr) << c.what;
        EXPECT_EQ(d->GetTypeIndex(), c.row) << c.what;
        EXPECT_EQ(d->GetIp(), c.row ? sw.Ip() : 0u) << c.what;
    }
}

TEST_F(ProtocolCommands, LoginSucceedsOnlyWithTheSwitchCredentials)
{
    struct Case {
        const char* user;
        const char* password;
        bool loggedIn;
        u16 status;
    };
    // User and password are compared case-sensitively and an empty password is refused, each
    // refusal reported as status 1. The cases run in order against one switch, so the last row
    // checks that the earlier success is undone.
    const Case cases[] = {
        {"admin", "secret", true, kStatusOk},
        {"admin", "Secret", false, 1},
        {"Admin", "secret", false, 1},
        {"admin", "", false, 1},
        {"admin", "secret", true, kStatusOk},
        {"operator", "secret", false, 1}, // a refused login also ends the earlier one
    };
    TSimSwitch* sw = nullptr;
    TDevice* d = DiscoveredSwitch(10, &sw);
    ASSERT_NE(d, nullptr);
    sw->password = "secret";
    for (const Case& c : cases) {
        callback.reports.clear();
        EXPECT_EQ(Login(d, c.user, c.password), c.loggedIn) << c.user << "/" << c.password;
        ASSERT_EQ(callback.reports.size(), 1u);
        EXPECT_EQ(callback.reports[0].command, kCmdLogin);
        EXPECT_EQ(callback.reports[0].status, c.status);
        EXPECT_EQ(callback.reports[0].name, "Login");
        // The switch side must hold a login for the program's address exactly when Login returned
        // true.
        EXPECT_EQ(sw->IsLoggedIn(VeskSim::TSimNetwork::kProgramIp), c.loggedIn);
    }
}

TEST_F(ProtocolCommands, LogoutAnsweredWithZeroLeavesTheDeviceMarkedLoggedIn)
{
    TSimSwitch* sw = nullptr;
    TDevice* d = DiscoveredSwitch(10, &sw);
    GuardCommand(*sw);
    // With logout status 0 the switch ends the session yet answers as if nothing happened.
    sw->logoutStatus = 0;
    ASSERT_TRUE(Login(d, *sw));
    // A value other than 300 makes the reload visible.
    d->SetLogoutCounter(7);

    auto* logout = new TSessionVeskLogin; // sixteen zero bytes
    ASSERT_TRUE(Run(logout, d));

    EXPECT_EQ(callback.reports.back().status, kStatusOk);
    EXPECT_TRUE(d->IsLoggedIn());
    EXPECT_EQ(d->GetLogoutCounter(), 300u); // status 0 reloads the counter
    // The switch did log the program out: its next guarded request is refused.
    EXPECT_FALSE(sw->IsLoggedIn(VeskSim::TSimNetwork::kProgramIp));
    // Only a refused guarded request tells the device the login is gone; the not-logged-in status
    // then clears its flag.
    Run(new TGuardedGet, d);
    EXPECT_EQ(callback.reports.back().status, kStatusNotLoggedIn);
    EXPECT_FALSE(d->IsLoggedIn());
}

TEST_F(ProtocolCommands, LogoutAnsweredWithAnErrorClearsTheFlag)
{
    TSimSwitch* sw = nullptr;
    TDevice* d = DiscoveredSwitch(10, &sw);
    ASSERT_TRUE(Login(d, *sw));

    // The switch answers with its own logoutStatus, which the report carries unchanged, and the
    // device's login flag is cleared.
    Run(new TSessionVeskLogin, d);

    EXPECT_EQ(callback.reports.back().status, sw->logoutStatus);
    EXPECT_FALSE(d->IsLoggedIn());
}

TEST_F(ProtocolCommands, NotLoggedInReplyClearsTheFlagUnlessItIsTooShort)
{
    struct Case {
        const char* what;
        bool truncate;
        u16 reported;
        bool loggedInAfter;
    };
    // Length is judged before status: a status 3 reply cut to zero payload is reported as short,
    // and the login flag stays set.
    const Case cases[] = {
        {"status 3", false, kStatusNotLoggedIn, false},
        {"status 3 without payload", true, kStatusShortReply, true},
    };
    for (const Case& c : cases) {
        TSimSwitch* sw = nullptr;
        // Hosts 20 and 21 give each case its own switch and device, so the first case's cleared
        // flag cannot carry into the second.
        TDevice* d = DiscoveredSwitch(c.truncate ? 20 : 21, &sw);
        GuardCommand(*sw);
        ASSERT_TRUE(Login(d, *sw)) << c.what;
        Run(new TGuardedGet, d);
        // The first guarded request succeeds, showing the login holds before the switch is made to
        // forget it.
        EXPECT_EQ(callback.reports.back().status, kStatusOk) << c.what;

        sw->SetLoggedIn(VeskSim::TSimNetwork::kProgramIp, false); // the switch forgot the login
        if (c.truncate)
            sw->TruncateReplies(0);
        Run(new TGuardedGet, d);
        EXPECT_EQ(callback.reports.back().command, kGuardedCommand) << c.what;
        EXPECT_EQ(callback.reports.back().status, c.reported) << c.what;
        EXPECT_EQ(d->IsLoggedIn(), c.loggedInAfter) << c.what;
    }
}

// Hashes exactly 32 bytes with MD5 and returns the 16-byte digest as a string, so the expected
// credential can be built from a plain block and compared with ==.
std::string DigestOfBlock(const u8* block)
{
    Md5Context ctx;
    Md5Init(ctx);
    Md5Update(ctx, block, 32);
    u8 d[16];
    Md5Final(ctx, d);
    return std::string(reinterpret_cast<const char*>(d), 16);
}

TEST_F(ProtocolCommands, CredentialIsTheDigestOfTwoZeroPaddedSixteenByteFields)
{
    struct Case {
        const char* user;
        const char* password;
        std::string block; // the 32 bytes hashed
    };
    const std::string zeros16(16, '\0');
    // Each field is 16 bytes: shorter text is padded with zeros and longer text is cut, so "abcde"
    // with an empty password hashes abcde plus 27 zeros, and a 20-letter user keeps only its first
    // 16 letters.
    const Case cases[] = {
        {"abcde", "", "abcde" + std::string(27, '\0')},
        {"abcdefghijklmnopqrst", "", "abcdefghijklmnop" + zeros16},
        {"admin", "0123456789abcdefXYZ", "admin" + std::string(11, '\0') + "0123456789abcdef"},
        {"", "", std::string(32, '\0')},
    };
    for (const Case& c : cases) {
        u8 credential[16];
        MakeLoginDigest(c.user, c.password, credential);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(credential), 16),
                  DigestOfBlock(reinterpret_cast<const u8*>(c.block.data())))
            << c.user << "/" << c.password;
    }

    // A switch whose user name is longer than the field takes its first 16
    // characters, as the program sends them.
    TSimSwitch* sw = nullptr;
    TDevice* d = DiscoveredSwitch(10, &sw);
    sw->user = "abcdefghijklmnopqrst";
    EXPECT_TRUE(Login(d, "abcdefghijklmnop", ""));
    // Both logins hash the same first 16 letters, so the one with XXXX appended succeeds as well.
    EXPECT_TRUE(Login(d, "abcdefghijklmnopXXXX", ""));
}

TEST(Secret, WipeTextZerosTheWholeBufferBeforeItIsFreed)
{
    std::string text = "a password longer than the string's own small buffer";
    text = "shorter"; // the old text still lies past the new size
    const char* buffer = text.data();
    // Capacity, not size, bounds the check, so leftovers of the longer text past "shorter" must be
    // zero too; the pointer taken first shows WipeText did not reallocate.
    const std::size_t capacity = text.capacity();
    Vesk::WipeText(text);
    EXPECT_TRUE(text.empty());
    ASSERT_EQ(text.data(), buffer) << "wiped in place, not moved";
    EXPECT_EQ(std::string_view(buffer, capacity), std::string(capacity, '\0'));
}

// Ping2 fills three words: value1 from the power faults, value2 from the port faults, and value3 a
// bitmask of linked ports. Here the ports at index 0 and 2 are linked, setting bits 0 and 2, which
// gives 0x5.
TEST_F(ProtocolCommands, Ping2StoresTheFaultWordsOrInvalidatesOnAnError)
{
    TSimSwitch* sw = nullptr;
    TDevice* d = DiscoveredSwitch(10, &sw);
    auto& faults = sw->State<VeskSim::TSimPing2State>();
    faults.powerFaults = 2; // power supply 2
    faults.portFaults = 5;  // ports 1 and 3
    // The third word is the ports' link state, as the port status read has it.
    auto& links = sw->State<VeskSim::TSimPortsState>().status;
    for (std::size_t i = 0; i < links.size(); ++i)
        links[i].link = i == 0 || i == 2 ? 1 : 0;

    ASSERT_TRUE(Run(new TSessionVeskPing2(3000), d));
    const TPropertyVeskPing2* p = GetProperty<TPropertyVeskPing2>(d);
    EXPECT_EQ(callback.reports.back().command, kCmdPing2);
    EXPECT_EQ(callback.reports.back().status, kStatusOk);
    EXPECT_EQ(p->valid, 1);
    EXPECT_EQ(p->value1, 2u);
    EXPECT_EQ(p->value2, 5u);
    EXPECT_EQ(p->value3, 0x5u);

    // After a forced status 4 only valid drops to 0; value2 keeps the earlier 5 although the
    // switch now has no port faults, so earlier words stay in the property.
    sw->ForceStatus(kCmdPing2, 4);
    faults.portFaults = 0;
    Run(new TSessionVeskPing2(3000), d);
    EXPECT_EQ(callback.reports.back().status, 4);
    EXPECT_EQ(p->valid, 0);
    EXPECT_EQ(p->value2, 5u);
}

TEST_F(ProtocolCommands, Ping2WithoutReplyTimesOutAfterItsOwnInterval)
{
    TSimSwitch* sw = nullptr;
    TDevice* d = DiscoveredSwitch(10, &sw);
    // DropReplies swallows the one Ping2 reply, so only the session's timer can end it.
    sw->DropReplies(1, kCmdPing2);
    auto* ping = new TSessionVeskPing2(3000);
    ASSERT_TRUE(Run(ping, d, &wizard));
    EXPECT_EQ(GetLiveSessionCount(), 1u);

    // The interval is the 3000 ms given to the constructor. At 2999 ms nothing has fired; at 3000
    // the wizard gets kStatusTimeout with the session itself as extra, and the live list empties.
    callback.Advance(2999);
    EXPECT_TRUE(wizard.calls.empty());
    callback.Advance(1);
    ASSERT_EQ(wizard.calls.size(), 1u);
    EXPECT_EQ(wizard.calls[0].status, kStatusTimeout);
    EXPECT_EQ(wizard.calls[0].extra, ping);
    EXPECT_EQ(GetLiveSessionCount(), 0u);
}

TEST_F(ProtocolCommands, SipGetSetsOrClearsDeviceFlag8)
{
    struct Case {
        bool enabled;
        bool flag;
        u16 value;
        u16 forcedStatus;
        u8 valid;
        bool flag8After;
    };
    // Cases run in order on one switch. Flag 8 follows the switch's flag whether or not SIP is
    // enabled. The forced status 5 marks the property invalid, while flag 8 keeps the true left by
    // the third case. The reported status equals forcedStatus, which is 0 when none is forced.
    const Case cases[] = {
        {true, true, 7, 0, 1, true},
        {true, false, 10, 0, 1, false}, // the reply 01 00 00 0A
        {false, true, 0xFFFF, 0, 1, true},
        {false, false, 3, 5, 0, true}, // an error leaves the flag alone
    };
    TSimSwitch* sw = nullptr;
    TDevice* d = DiscoveredSwitch(10, &sw);
    for (const Case& c : cases) {
        sw->State<VeskSim::TSimSipState>() = {c.enabled, c.flag, c.value};
        if (c.forcedStatus)
            sw->ForceStatus(kCmdSipGet, c.forcedStatus);
        ASSERT_TRUE(Run(new TSessionVeskSipGet, d));
        const TPropertyVeskSip* p = GetProperty<TPropertyVeskSip>(d);
        EXPECT_EQ(callback.reports.back().status, c.forcedStatus);
        EXPECT_EQ(callback.reports.back().name, "VeskSipGet");
        EXPECT_EQ(p->valid, c.valid);
        if (c.valid) {
            EXPECT_EQ(p->enabled, c.enabled ? 1 : 0);
            EXPECT_EQ(p->value, c.value);
        }
        EXPECT_EQ(d->TestFlags(kDeviceSipFlag), c.flag8After) << c.value;
    }
}

} // namespace
