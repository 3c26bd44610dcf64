// VLAN mode, 802.1Q settings, the 802.1Q table with its word-list Set and
// packets, and the port-based VLAN table with its report order: layouts,
// checks, and a read, change and fresh read against the simulated switch.
#include "tests/unit/management/ManagementFixture.h"
#include "tests/sim/SimVlan.h"
#include "protocol/features/VeskVlan.h"
#include "protocol/features/VeskVlan8021q.h"
#include "protocol/features/VeskVlan8021qPort.h"
#include "protocol/features/VeskVlanPort.h"

namespace VeskTest {
namespace {

using VlanTest = ManagementFixture;
using VeskSim::TSimVlanState;

// The cases run in order against one device, so the checks after the loop see their combined
// effect. The first case shows that a byte after the mode is ignored. Mode 3 is refused with
// kStatusBadCount and clears valid. The 2-byte 802.1Q reply is refused as short but leaves valid
// at 1 and keeps the earlier values. So a short reply and a bad value are treated differently.
TEST_F(VlanTest, SettingsRepliesAndTheirChecks)
{
    const TReplyCase cases[] = {
        {"mode 2", &StartSession<TSessionVlanGet>, kCmdVlanGet, {2, 9}, {}, kStatusOk},
        {"mode 3", &StartSession<TSessionVlanGet>, kCmdVlanGet, {3}, {}, kStatusBadCount},
        {"802.1Q: GVRP on, VLAN 4094", &StartSession<TSessionVlan8021qGet>, kCmdVlan8021qGet, {5, 0x0F, 0xFE, 1}, {},
         kStatusOk},
        {"802.1Q of 2 bytes", &StartSession<TSessionVlan8021qGet>, kCmdVlan8021qGet, {1, 0}, {}, kStatusShortReply},
    };
    // Each case starts its session, feeds its payload under its command code and expects exactly
    // its listed status to be reported.
    RunReplyCases(cases);
    EXPECT_EQ(GetProperty<TPropertyVlan>(device)->valid, 0);
    EXPECT_EQ(GetProperty<TPropertyVlan>(device)->mode, kVlan8021q); // mode 3 was not stored
    EXPECT_EQ(GetProperty<TPropertyVlan8021q>(device)->valid, 1);
    EXPECT_EQ(GetProperty<TPropertyVlan8021q>(device)->gvrp, 1);
    // 4094 comes from the bytes 0x0F, 0xFE of the accepted 802.1Q reply, read big-endian: 0x0FFE.
    EXPECT_EQ(GetProperty<TPropertyVlan8021q>(device)->managementVlan, 4094u);
}

TEST_F(VlanTest, MembershipTableTakesHybridPortsFromVlanZero)
{
    // One 10-byte record: big-endian VLAN, then big-endian untagged and tagged port masks.
    auto record = [](u16 vlan, u32 untagged, u32 tagged) { return TSimPayload().BE16(vlan).BE32(untagged).BE32(tagged).Take(); };
    // A full page whose first record is VLAN 0: it counts towards the 128.
    Start<TSessionVlan8021qPortGet>();
    // A page of exactly kVlan8021qPageRows records. Record 0 is VLAN 0, whose untagged mask 0x24
    // (ports 2 and 5) becomes hybridPorts instead of an entry. Every other record i is VLAN i with
    // one untagged port bit, i % 8.
    Reply(kCmdVlan8021qPortGet, 0, ListPage(kVlan8021qPageRows, [&](std::size_t i) {
              return i == 0 ? record(0, 0x24, 0xFFFF) : record(u16(i), 1u << (i % 8), 0x80);
          }));
    EXPECT_TRUE(callback.reports.empty());
    // The second page holds one record after 4 header bytes. The 9 trailing zero bytes are fewer
    // than the 10 of a record and are not read as one.
    Reply(kCmdVlan8021qPortGet, 0, TSimPayload().Zeros(4).BE16(200).BE32(1).BE32(2).Zeros(9).Take());
    // Only this short page ends the read, giving a single report for both pages.
    EXPECT_EQ(Reports(), (std::vector<std::pair<u16, u16>>{{kCmdVlan8021qPortGet, 0}}));
    const auto* p = GetProperty<TPropertyVlan8021qPort>(device);
    EXPECT_EQ(p->hybridPorts, 0x24u);
    // The first page gives kVlan8021qPageRows - 1 entries, because VLAN 0 is dropped. Adding VLAN
    // 200 gives exactly kVlan8021qPageRows.
    ASSERT_EQ(p->entries.size(), kVlan8021qPageRows);
    EXPECT_EQ(p->entries.front().vlan, 1u);
    EXPECT_EQ(p->entries.back().vlan, 200u);
    EXPECT_EQ(p->entries.back().tagged, 2u);

    // A read without a VLAN 0 record keeps the hybrid ports; 4 bytes are an empty table.
    Start<TSessionVlan8021qPortGet>();
    // A reply of only its 4-byte header is a complete, empty table.
    Reply(kCmdVlan8021qPortGet, 0, std::vector<u8>(4, 0));
    EXPECT_EQ(p->valid, 1);
    EXPECT_TRUE(p->entries.empty());
    // Without a VLAN 0 record the read does not clear hybridPorts, so the mask from the earlier
    // read stays.
    EXPECT_EQ(p->hybridPorts, 0x24u);
}

TEST_F(VlanTest, WordListIsTakenOnlyWhenItEndsAGroup)
{
    // Port 5, hybrid, untagged VLAN 1, tagged VLANs 10 and 20.
    const std::vector<u16> group = Vlan8021qPortGroup(5, kLinkHybrid, 1, {10, 20});
    // The first word packs the port in its high byte and the link type in its low byte, with
    // kLinkHybrid showing as 2 here. Next come the untagged VLAN, each tagged VLAN, and a closing
    // 0.
    EXPECT_EQ(group, (std::vector<u16>{0x0502, 0x0001, 0x000A, 0x0014, 0x0000}));
    StartWith<TSessionVlan8021qPortSet>(nullptr, group.data(), int(group.size()));
    // The words go out big-endian, two bytes each: 5 words make 10 bytes.
    EXPECT_EQ(callback.SentPayload(0), (std::vector<u8>{5, 2, 0, 1, 0, 10, 0, 20, 0, 0}));

    struct TCase {
        const char* what;
        std::vector<u16> words;
        int count;
    };
    // Start must refuse each of these before sending: a list not ending in 0, a count of zero, and
    // a negative count.
    const TCase refused[] = {
        {"no closing 0", {0x0100, 0x0001}, 2},
        {"empty", {0}, 0},
        {"negative count", {0}, -1},
    };
    for (const TCase& c : refused) {
        SCOPED_TRACE(c.what);
        // Start takes ownership through the unique_ptr, so the session is not deleted here.
        auto* s = new TSessionVlan8021qPortSet;
        s->SetData(c.words.data(), c.count);
        EXPECT_FALSE(TSession::Start(std::unique_ptr<TSession>(s), device, &wizard));
    }
    // Only the valid set above was sent, so none of the refused sessions reached the wire.
    EXPECT_EQ(callback.sent.size(), 1u);
}

// Groups are packed in order, and a packet takes the next group only if its total stays below 700
// words. 699+3 is 702, so the 3 starts a new packet. 696+3 is 699, so they share a packet. 697+3
// reaches exactly 700, which is not below 700, so they split. An 800-word group is sent alone and
// its neighbours are not merged with it.
TEST_F(VlanTest, PacketsHoldWholeGroupsBelowSevenHundredWords)
{
    // Only the word counts matter for packing, so the contents are filler.
    auto groupOf = [](std::size_t words) { return std::vector<u16>(words, 1); };
    struct TCase {
        const char* what;
        std::vector<std::size_t> groups; // words per group
        std::vector<std::size_t> packets;
    };
    const TCase cases[] = {
        {"699 then 3 starts a packet", {699, 3}, {699, 3}},
        {"696 then 3 stays", {696, 3}, {699}},
        {"697 then 3 reaches 700", {697, 3}, {697, 3}},
        {"a lone group of 800 words", {3, 800, 3}, {3, 800, 3}},
        {"nothing", {}, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::vector<u16>> groups;
        for (std::size_t n : c.groups)
            groups.push_back(groupOf(n));
        std::vector<std::size_t> sizes;
        for (const auto& packet : Vlan8021qPortPackets(groups))
            sizes.push_back(packet.size());
        EXPECT_EQ(sizes, c.packets);
    }
}

// For the port-based table, Add, Edit and Del each report under kCmdVlanPortGet with the status of
// their own reply, then send a read. Status 6 shows that the read follows a failed change too.
TEST_F(VlanTest, PortGroupChangesReportTheTableCodeBeforeReadingIt)
{
    struct TCase {
        const char* name;
        std::function<void()> start;
        u16 code;
        std::vector<u8> payload;
    };
    // The 20-character name is cut to its 16-byte field in the payload. Del sends only the VLAN,
    // 4094 as 0x0F 0xFE.
    const TPropertyVlanPortEntry group{4094, 0x81, std::string(20, 'n')};
    const TCase cases[] = {
        {"Add", [&] { StartWith<TSessionVlanPortAdd>(nullptr, group); }, kCmdVlanPortAdd,
         TSimPayload().BE16(4094).BE32(0x81).Text(std::string(16, 'n'), 16).Take()},
        {"Edit", [&] { StartWith<TSessionVlanPortEdit>(nullptr, group); }, kCmdVlanPortEdit,
         TSimPayload().BE16(4094).BE32(0x81).Text(std::string(16, 'n'), 16).Take()},
        {"Del", [&] { StartWith<TSessionVlanPortDel>(nullptr, u16(4094)); }, kCmdVlanPortDel, {0x0F, 0xFE}},
    };
    for (const TCase& c : cases) {
        for (u16 status : {u16(0), u16(6)}) {
            SCOPED_TRACE(testing::Message() << c.name << " status " << status);
            // Clears the recorded sends and reports, so SentPayload(0) and Reports() see only this
            // case.
            Forget();
            c.start();
            EXPECT_EQ(callback.SentPayload(0), c.payload);
            Reply(c.code, status, {0, 0, 0, 0});
            // The change reports under the table's code, then reads the table.
            EXPECT_EQ(Reports(), (std::vector<std::pair<u16, u16>>{{kCmdVlanPortGet, status}}));
            EXPECT_EQ(callback.SentCommands(), (std::vector<u16>{c.code, kCmdVlanPortGet}));
            Reply(kCmdVlanPortGet, 0, std::vector<u8>(4, 0));
            EXPECT_EQ(Reports(), (std::vector<std::pair<u16, u16>>{{kCmdVlanPortGet, status}, {kCmdVlanPortGet, 0}}));
        }
    }
}

// Each record is a big-endian VLAN, a big-endian member mask and a 16-byte name. The first record
// is always good, and the second carries the value under test. VLANs 1 to 4094 are accepted, so 0
// and 4095 give kStatusBadCount, and an empty name gives kStatusBadOther.
TEST_F(VlanTest, PortGroupRecordsAndTheirChecks)
{
    struct TCase {
        const char* name;
        u16 vlan;
        std::string name16;
        u16 reported;
    };
    const TCase cases[] = {
        {"VLAN 4094, 16-character name", 4094, std::string(16, 'x'), kStatusOk},
        {"VLAN 4095", 4095, "x", kStatusBadCount},
        {"VLAN 0", 0, "x", kStatusBadCount},
        {"empty name", 7, "", kStatusBadOther},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        Forget();
        Start<TSessionVlanPortGet>();
        Reply(kCmdVlanPortGet, 0, TSimPayload().Zeros(4).BE16(1).BE32(3).Text("first", 16).BE16(c.vlan).BE32(0x0F).Text(
                                                  c.name16, 16).Take());
        EXPECT_EQ(Reports(), (std::vector<std::pair<u16, u16>>{{kCmdVlanPortGet, c.reported}}));
        const auto* p = GetProperty<TPropertyVlanPort>(device);
        // A 16-character name fills its field with no NUL and is kept whole.
        if (c.reported == kStatusOk) {
            ASSERT_EQ(p->entries.size(), 2u);
            EXPECT_EQ(p->entries[1].name, std::string(16, 'x'));
            EXPECT_EQ(p->entries[1].members, 0x0Fu);
        } else {
            // One bad record discards the whole reply, including the good VLAN 1 record before it,
            // and clears valid.
            EXPECT_TRUE(p->entries.empty());
            EXPECT_EQ(p->valid, 0);
        }
    }
}

// Against the simulated switch, each change is followed by a read, so the property shows what the
// switch now holds.
TEST_F(VlanTest, SwitchKeepsEveryChangeForTheNextRead)
{
    TSimSwitch* sw = nullptr;
    TDevice* d = SimDevice(sw);

    ASSERT_TRUE(RunGet<TSessionVlanGet>(d));
    EXPECT_EQ(GetProperty<TPropertyVlan>(d)->mode, kVlan8021q);
    ASSERT_TRUE(RunWith<TSessionVlanSet>(d, u8(kVlanPortBased)));
    EXPECT_EQ(GetProperty<TPropertyVlan>(d)->mode, kVlanPortBased);

    // gvrp 1 and management VLAN 0 are accepted by the set and read back unchanged.
    ASSERT_TRUE(RunWith<TSessionVlan8021qSet>(d, TVlan8021qRecord{1, 0}));
    EXPECT_EQ(GetProperty<TPropertyVlan8021q>(d)->gvrp, 1);
    EXPECT_EQ(GetProperty<TPropertyVlan8021q>(d)->managementVlan, 0u);

    // The fresh switch holds more VLANs than a page.
    ASSERT_TRUE(RunGet<TSessionVlan8021qPortGet>(d));
    const auto* table = GetProperty<TPropertyVlan8021qPort>(d);
    EXPECT_EQ(table->entries.size(), sw->State<TSimVlanState>().vlans.size());
    EXPECT_GT(table->entries.size(), kVlan8021qPageRows);
    // Port 5 becomes hybrid: untagged in VLAN 1, tagged in 10 and 300; port 2
    // an access port of VLAN 20. Two packets, two reads.
    const std::vector<std::vector<u16>> groups{Vlan8021qPortGroup(5, kLinkHybrid, 1, {10, 300}),
                                               Vlan8021qPortGroup(2, kLinkAccess, 20, {})};
    Forget();
    for (const std::vector<u16>& words : groups)
        ASSERT_TRUE(RunWith<TSessionVlan8021qPortSet>(d, words.data(), int(words.size())));
    // 802.1Q sets report under their own code before the re-read's report. This differs from the
    // port-based changes, which report under kCmdVlanPortGet.
    EXPECT_EQ(Reports(), (std::vector<std::pair<u16, u16>>{{kCmdVlan8021qPortSet, 0},
                                                           {kCmdVlan8021qPortGet, 0},
                                                           {kCmdVlan8021qPortSet, 0},
                                                           {kCmdVlan8021qPortGet, 0}}));
    // After both sets, port 5 is the only hybrid port: 1 << 5 is 0x20.
    EXPECT_EQ(table->hybridPorts, 1u << 5);
    // Returns {0, 0} for a VLAN missing from the table.
    auto members = [&](u32 vlan) {
        for (const auto& e : table->entries)
            if (e.vlan == vlan)
                return std::pair<u32, u32>{e.untagged, e.tagged};
        return std::pair<u32, u32>{0, 0};
    };
    EXPECT_EQ(members(300), (std::pair<u32, u32>{0, 1u << 5}));
    EXPECT_EQ(members(20).first, 1u << 2);
    // Only ports 5 and 2 are looked at in VLAN 1's untagged mask. Port 5 is untagged there, and
    // port 2 left it when it became an access port of VLAN 20.
    EXPECT_EQ(members(1).first & ((1u << 5) | (1u << 2)), 1u << 5);

    ASSERT_TRUE(RunGet<TSessionVlanPortGet>(d));
    const std::size_t groupsBefore = GetProperty<TPropertyVlanPort>(d)->entries.size();
    EXPECT_GT(groupsBefore, kVlanPortPageRows);
    // The added group appears last in report order. Editing it changes its members and name
    // without adding a row.
    ASSERT_TRUE(RunWith<TSessionVlanPortAdd>(d, TPropertyVlanPortEntry{1000, 0x3, "lab"}));
    ASSERT_TRUE(RunWith<TSessionVlanPortEdit>(d, TPropertyVlanPortEntry{1000, 0x7, "lab-2"}));
    const auto& rows = GetProperty<TPropertyVlanPort>(d)->entries;
    ASSERT_EQ(rows.size(), groupsBefore + 1);
    EXPECT_EQ(rows.back().members, 0x7u);
    EXPECT_EQ(rows.back().name, "lab-2");
    Forget();
    ASSERT_TRUE(RunWith<TSessionVlanPortDel>(d, u16(1000)));
    // Del reports under the table's code twice: once for its own reply and once for the re-read.
    EXPECT_EQ(Reports(), (std::vector<std::pair<u16, u16>>{{kCmdVlanPortGet, 0}, {kCmdVlanPortGet, 0}}));
    EXPECT_EQ(GetProperty<TPropertyVlanPort>(d)->entries.size(), groupsBefore);
}

} // namespace
} // namespace VeskTest
