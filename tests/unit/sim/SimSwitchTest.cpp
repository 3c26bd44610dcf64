// The simulated switch itself: addressing, the login guard, the command
// table, per-feature state and fault injection.
#include "tests/sim/SimNetwork.h"
#include "tests/sim/SimProtocolCommands.h"

#include "tests/fixtures/FakeSessionCallback.h"
#include "protocol/VeskCommands.h"
#include "tests/unit/sim/SimReplies.h"

#include <gtest/gtest.h>

namespace {

using namespace VeskSim;
using Vesk::TMacAddr;
using VeskTest::MacOf;

// Answered in SetUp with three pages of 8 payload bytes each (a page number and seven zeros), so a
// fault on one page shows as a shorter reply list.
constexpr u16 kPagedCommand = 0x0A00;
// Answered with a bare acknowledgement, but flagged in SetUp as needing a login and given a
// 16-byte refusal.
constexpr u16 kGuarded = 0x0101;
using SimTest::kPeer;

// Every request carries four zero payload bytes unless a test passes its own, as the login tests
// do with a 16-byte credential.
TDatagram Request(u16 command, const TMacAddr& mac, std::vector<u8> payload = std::vector<u8>(4, 0))
{
    return VeskTest::MakeDatagram(command, 0, mac, payload);
}

using SimTest::StatusOf;
// Assumes the datagram holds at least a header; the tests call it only on replies from the switch.
std::size_t PayloadOf(const TDatagram& d) { return d.size() - Vesk::kHeaderSize; }

// Each test gets a fresh switch with the two overrides installed, so faults, logins and recorded
// requests never carry over between tests.
class SimSwitch : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Three pages, as a switch sends a long table of its own accord.
        sw.OverrideCommand({kPagedCommand,
                            [](TSimSwitch&, const TSimRequest&, TSimReplySink& out) {
                                for (u8 page = 1; page <= 3; ++page)
                                    out.Ok(TSimPayload().U8(page).Zeros(7));
                            },
                            0, 4});
        sw.OverrideCommand(
            {kGuarded, [](TSimSwitch&, const TSimRequest&, TSimReplySink& out) { out.Ack(); }, kSimNeedsLogin, 16});
    }

    // Always addressed to the switch's own MAC, so only the command and the sending peer vary.
    std::vector<TDatagram> Ask(u16 command, u32 peer = kPeer) { return sw.Handle(Request(command, sw.Mac()), peer); }

    TSimSwitch sw{MacOf(0x020000000001), 0xC0A8010A, TSimModel::FromText("ALDER-8TX", 8, 4)};
};

TEST_F(SimSwitch, AnswersFindFromAnyoneAndOtherCommandsOnlyWhenAddressedToIt)
{
    struct Case {
        const char* what;
        TDatagram request;
        std::size_t replies;
    };
    const Case cases[] = {
        {"Find, zero MAC", Request(Vesk::kCmdFind, TMacAddr()), 1},
        {"Find, another MAC", Request(Vesk::kCmdFind, MacOf(0x020000000009)), 1},
        {"Ping2 to it", Request(Vesk::kCmdPing2, sw.Mac()), 1},
        {"Ping2 to another MAC", Request(Vesk::kCmdPing2, MacOf(0x020000000009)), 0},
        {"Ping2 to the broadcast MAC", Request(Vesk::kCmdPing2, MacOf(0xFFFFFFFFFFFF)), 0},
        {"a command nobody handles", Request(0x7777, sw.Mac()), 0},
        {"shorter than a header", TDatagram(11, 0), 0},
    };
    for (const Case& c : cases) {
        const auto replies = sw.Handle(c.request, kPeer);
        EXPECT_EQ(replies.size(), c.replies) << c.what;
        // Every reply carries the switch's own MAC at bytes 6 to 11, even for a Find sent to the
        // zero MAC or to another one.
        for (const TDatagram& r : replies)
            EXPECT_EQ(TMacAddr(r.data() + 6), sw.Mac()) << c.what;
    }
    // Unanswered requests still count: of the seven cases only the 11-byte fragment is not
    // recorded, giving six.
    EXPECT_EQ(sw.Requests().size(), std::size(cases) - 1); // all but the fragment are recorded

    const auto find = sw.Handle(Request(Vesk::kCmdFind, TMacAddr()), kPeer);
    // The Find payload is 8 bytes and starts with the product id of the model text.
    ASSERT_EQ(PayloadOf(find[0]), 8u);
    EXPECT_EQ(Vesk::GetBE32(find[0].data() + 12), Vesk::ProductIdOf("ALDER-8TX"));
}

TEST_F(SimSwitch, GuardedCommandsNeedALoginOfThatPeer)
{
    auto refused = Ask(kGuarded);
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(StatusOf(refused[0]), 3);
    EXPECT_EQ(PayloadOf(refused[0]), 16u); // the command's refusal size

    u8 credential[16];
    // Login succeeds with the digest of "admin" and an empty password.
    Vesk::MakeLoginDigest("admin", "", credential);
    const auto login =
        sw.Handle(Request(Vesk::kCmdLogin, sw.Mac(), std::vector<u8>(credential, credential + 16)), kPeer);
    EXPECT_EQ(StatusOf(login[0]), 0);
    EXPECT_EQ(StatusOf(Ask(kGuarded)[0]), 0);
    // A login holds only for the peer that sent it: a second sender is still refused with status
    // 3.
    EXPECT_EQ(StatusOf(Ask(kGuarded, kPeer + 1)[0]), 3);

    // A login request too short to hold a credential is refused.
    const auto shortLogin = sw.Handle(Request(Vesk::kCmdLogin, sw.Mac(), std::vector<u8>(8, 0)), kPeer);
    EXPECT_EQ(StatusOf(shortLogin[0]), sw.loginFailStatus);
}

TEST_F(SimSwitch, FaultsApplyToTheirCommandAndWearOff)
{
    struct Step {
        const char* what;
        u16 command;
        std::vector<u16> statuses;      // of the replies that go out
        std::vector<std::size_t> sizes; // their payload sizes
        std::size_t held;               // replies held so far
    };
    // Each fault is counted per reply and applies only to its own command; dropping one reply
    // removes just the first page, and the next request gets all three.
    sw.DropReplies(1, kPagedCommand);
    // Two Ping2 replies are cut to 2 payload bytes; the third comes back whole at 12.
    sw.TruncateReplies(2, 2, Vesk::kCmdPing2);
    sw.ForceStatus(Vesk::kCmdSipGet, 7);
    // Held Find replies are kept, not lost: HeldCount stays at 2 once the fault is used up, and
    // ReleaseHeld hands both back.
    sw.HoldReplies(2, Vesk::kCmdFind);
    const Step steps[] = {
        {"first page dropped", kPagedCommand, {0, 0}, {8, 8}, 0},
        {"drop used up", kPagedCommand, {0, 0, 0}, {8, 8, 8}, 0},
        {"Ping2 cut", Vesk::kCmdPing2, {0}, {2}, 0},
        {"Ping2 cut again", Vesk::kCmdPing2, {0}, {2}, 0},
        {"Ping2 whole", Vesk::kCmdPing2, {0}, {12}, 0},
        {"SipGet refused with the forced status", Vesk::kCmdSipGet, {7}, {4}, 0},
        {"SipGet answered", Vesk::kCmdSipGet, {0}, {4}, 0},
        {"Find held", Vesk::kCmdFind, {}, {}, 1},
        {"Find held again", Vesk::kCmdFind, {}, {}, 2},
        {"Find answered", Vesk::kCmdFind, {0}, {8}, 2},
    };
    for (const Step& s : steps) {
        const auto replies = Ask(s.command);
        std::vector<u16> statuses;
        std::vector<std::size_t> sizes;
        for (const TDatagram& r : replies) {
            statuses.push_back(StatusOf(r));
            sizes.push_back(PayloadOf(r));
        }
        EXPECT_EQ(statuses, s.statuses) << s.what;
        EXPECT_EQ(sizes, s.sizes) << s.what;
        EXPECT_EQ(sw.HeldCount(), s.held) << s.what;
    }
    EXPECT_EQ(sw.ReleaseHeld().size(), 2u);
    EXPECT_EQ(sw.HeldCount(), 0u);

    // With no command given, the drop applies to every command and never wears off until
    // ClearFaults.
    sw.DropReplies(kForever);
    EXPECT_TRUE(Ask(Vesk::kCmdPing2).empty());
    EXPECT_TRUE(Ask(Vesk::kCmdPing2).empty());
    sw.ClearFaults();
    EXPECT_EQ(Ask(Vesk::kCmdPing2).size(), 1u);
}

TEST_F(SimSwitch, PagesEndWithAPageThatIsNotFull)
{
    struct Case {
        std::size_t rows;
        std::vector<std::size_t> pageSizes; // payload bytes of each page
    };
    // Records of 3 bytes, 4 per page, each page led by 2 bytes.
    const Case cases[] = {
        {0, {2}},
        {3, {2 + 9}},
        {4, {2 + 12, 2}},
        {9, {2 + 12, 2 + 12, 2 + 3}},
    };
    for (const Case& c : cases) {
        std::vector<u8> records(c.rows * 3);
        for (std::size_t i = 0; i < records.size(); ++i)
            records[i] = static_cast<u8>(i);
        // The handler reads records by reference; it runs only inside this iteration's Ask, while
        // the vector is alive.
        sw.OverrideCommand({kPagedCommand, [&records](TSimSwitch&, const TSimRequest&, TSimReplySink& out) {
                                out.Pages(records, 3, 4, {0xAA, 0xBB});
                            }});
        std::vector<std::size_t> sizes;
        std::vector<u8> received;
        for (const TDatagram& page : Ask(kPagedCommand)) {
            sizes.push_back(PayloadOf(page));
            // Byte 12 is the first lead byte, so records start at byte 14.
            EXPECT_EQ(page[12], 0xAA);
            received.insert(received.end(), page.begin() + 14, page.end());
        }
        EXPECT_EQ(sizes, c.pageSizes) << c.rows << " rows";
        EXPECT_EQ(received, records) << c.rows << " rows";
    }
}

struct TPortTable {
    // State<T> builds this from the owning switch, so its size follows the model's port count: 8
    // here, 18 for the other switch.
    explicit TPortTable(TSimSwitch& owner) : rows(static_cast<std::size_t>(owner.Model().type.PortNum), 0) {}
    std::vector<int> rows;
};

TEST_F(SimSwitch, FeatureStateIsPerSwitchAndMayBeSizedByTheModel)
{
    TSimSwitch other{MacOf(0x020000000002), 0xC0A8010B, TSimModel::FromText("BIRCH-16G2SFP", 18, 8)};
    sw.State<TSimPing2State>().portFaults = 5;
    EXPECT_EQ(other.State<TSimPing2State>().portFaults, 0u);
    EXPECT_EQ(sw.State<TSimPing2State>().portFaults, 5u);
    EXPECT_EQ(sw.State<TPortTable>().rows.size(), 8u);
    EXPECT_EQ(other.State<TPortTable>().rows.size(), 18u);
}

TEST(SimNetworkRouting, ReachesTheAddressItsSubnetsBroadcastsAndTheGlobalBroadcast)
{
    constexpr u32 kSwitch = 0xC0A8010A; // 192.168.1.10
    struct Case {
        u32 to;
        u32 netmask;
        bool reached;
    };
    const Case cases[] = {
        {kSwitch, 0xFFFFFF00, true},     {0xFFFFFFFF, 0xFFFFFF00, true},
        {0xC0A801FF, 0xFFFFFF00, true},  // 192.168.1.255
        {0xC0A8FFFF, 0xFFFFFF00, true},  // 192.168.255.255: a wider subnet
        {0xC0A8017F, 0xFFFFFF00, false}, // a subnet narrower than the switch's
        {0xC0A8017F, 0xFFFFFF80, true},  // the switch's own /25
        {0xC0A8010F, 0xFFFFFFF0, true},  // the switch's own /28
        {0xC0A8012F, 0xFFFFFFF0, false}, // a /28 that does not hold it
        {0xC0A802FF, 0xFFFFFF00, false}, // the neighbouring subnet
        {0xC0A8010B, 0xFFFFFF00, false}, // another host
    };
    for (const Case& c : cases)
        EXPECT_EQ(TSimNetwork::Reaches(c.to, kSwitch, c.netmask), c.reached) << std::hex << c.to;
}

} // namespace
