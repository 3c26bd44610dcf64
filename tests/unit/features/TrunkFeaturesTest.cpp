// Trunk groups in both forms: counts, member checks, LACP record layout.
#include "tests/unit/features/SwitchingFixture.h"
#include "protocol/features/VeskPortTrunk.h"

namespace VeskTest {
namespace {

using TrunkFeaturesTest = SwitchingFixture;

// A first-form record is five bytes: the 32-bit member mask laid out by Be32Bytes, then one type
// byte, so two groups make a 10-byte reply.
std::vector<u8> Group(u32 members, u8 type = 0) { return Concat({Be32Bytes(members), {type}}); }

// An 80-byte second-form record with the given mask; the rest as filled.
std::vector<u8> Group2(u32 members, u8 type = 1)
{
    // The offsets match what SecondFormRecordsAndActivityRow reads back: 0 mask, 4 type, 5 work
    // ports, 6 and 8 the two priorities, 10 the text MAC, 36 the first actor port, 44 the keys and
    // 76 the first selected flag; every other byte stays zero.
    std::vector<u8> r(80, 0);
    PutBE32(r.data(), members);
    r[4] = type;
    r[5] = 2;
    // The priorities are low byte first: 00 80 reads as 0x8000, which is 32768, and 01 00 reads as
    // 1.
    const u8 tail[] = {0x00, 0x80, 0x01, 0x00};               // priorities 32768, 1
    std::copy(std::begin(tail), std::end(tail), r.begin() + 6);
    const std::string mac = "001B21AABBCC";
    std::copy(mac.begin(), mac.end(), r.begin() + 10);
    // Four 16-bit keys, low byte first, read back as 1, 2, 3, 4.
    const u8 keys[] = {1, 0, 2, 0, 3, 0, 4, 0};
    std::copy(std::begin(keys), std::end(keys), r.begin() + 44);
    r[36] = 1;
    // Read back as selected[0] == 1; byte 77 stays 0 and reads as 0.
    r[76] = 5; // selected, any non-zero
    return r;
}

// The fixture device has 8 ports and 2 groups, so the 0x100 bit (port 9) is past the ports. 0x03
// and 0x06 share bit 1, and 15 bytes hold three records where two are allowed.
TEST_F(TrunkFeaturesTest, FirstFormGroupChecks)
{
    TDevice* wide = OtherDevice(32, 2, 0);
    CheckReads<TSessionPortTrunkGet, TPropertyPortTrunk>({
        {"separate groups", Concat({Group(0x03), Group(0x0C, 1)}), kStatusOk},
        {"empty groups", Concat({Group(0), Group(0)}), kStatusOk},
        {"shared port", Concat({Group(0x03), Group(0x06)}), kStatusBadOther},
        {"member past the ports", Concat({Group(0x100), Group(0)}), kStatusBadValue},
        {"member past the ports in the second group", Concat({Group(0x01), Group(0x101)}), kStatusBadValue},
        {"three groups on a two-group model", Concat({Group(1), Group(2), Group(4)}), kStatusBadCount},
        {"no whole record", {0, 0, 0, 1}, kStatusBadCount},
        {"32 ports: top bit is a port", Concat({Group(0x80000000), Group(1)}), kStatusOk, wide},
    });
    // Type byte 7 reads back as type 1, so a non-zero type is stored as 1.
    Read<TSessionPortTrunkGet>(Concat({Group(0x03), Group(0x0C, 7)}));
    const auto& rows = GetProperty<TPropertyPortTrunk>(device)->entries;
    EXPECT_EQ(rows.at(1).members, 0x0Cu);
    EXPECT_EQ(rows.at(1).type, 1);
}

// A second-form reply holds one 80-byte record per trunk group plus a trailing activity row. That
// row may overlap the groups (0x0F covers 0x03|0x0C), but the groups may not overlap each other.
TEST_F(TrunkFeaturesTest, SecondFormRecordsAndActivityRow)
{
    struct TCase {
        const char* what;
        std::vector<u8> reply;
        u16 status;
    };
    const TCase cases[] = {
        {"activity row overlapping a group", Concat({Group2(0x03), Group2(0x0C), Group2(0x0F, 0)}), kStatusOk},
        {"groups overlapping", Concat({Group2(0x03), Group2(0x06), Group2(0)}), kStatusBadOther},
        {"member past the ports", Concat({Group2(0x300), Group2(0), Group2(0)}), kStatusBadValue},
        {"no activity row", Concat({Group2(0x03), Group2(0x0C)}), kStatusBadCount},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Read<TSessionPortTrunkGet2>(c.reply), c.status);
        EXPECT_EQ(GetProperty<TPropertyPortTrunk2>(device)->valid, c.status == kStatusOk ? 1 : 0);
    }
    // This repeats the accepted reply so that entry 0 holds the first record, whose fields are
    // checked one by one.
    Read<TSessionPortTrunkGet2>(Concat({Group2(0x03), Group2(0x0C), Group2(0x0F, 0)}));
    const TPropertyPortTrunk2Entry& g = GetProperty<TPropertyPortTrunk2>(device)->entries.at(0);
    EXPECT_EQ(g.members, 0x03u);
    EXPECT_EQ(g.workPorts, 2);
    EXPECT_EQ(g.actorGroupPriority, 32768);
    EXPECT_EQ(g.partnerGroupPriority, 1);
    EXPECT_EQ(g.actorMac, "001B21AABBCC");
    EXPECT_EQ(g.actorPorts[0], 1);
    EXPECT_EQ((std::vector<u16>(std::begin(g.actorKeys), std::end(g.actorKeys))), (std::vector<u16>{1, 2, 3, 4}));
    EXPECT_EQ(g.selected[0], 1);
    EXPECT_EQ(g.selected[1], 0);
}

// SetData with one entry on a two-group device gives Start the wrong record count. Start refuses
// it, and Sent returns nothing.
TEST_F(TrunkFeaturesTest, SetsNeedTheFormsRecordCount)
{
    std::vector<TPropertyPortTrunkEntry> groups{{0x03, 0}, {0x30, 1}};
    auto* tooFew = new TSessionPortTrunkSet();
    tooFew->SetData(groups.data(), 1);
    EXPECT_FALSE(Sent(tooFew).has_value());
    auto* set = new TSessionPortTrunkSet();
    set->SetData(groups.data(), 2);
    EXPECT_EQ(Sent(set), Concat({Group(0x03), Group(0x30, 1)}));
    // Once the Set is answered with status 0, a Get of the trunks follows.
    Reply(kCmdPortTrunkSet, 0, {0, 0, 0, 0});
    EXPECT_EQ(SentCommands(), (std::vector<u16>{kCmdPortTrunkSet, kCmdPortTrunkGet}));

    // Four trunk groups: four group records and the activity record.
    TDevice* fourGroups = OtherDevice(16, 4, 1);
    // The rows are value-initialized, so any field not assigned here is zero.
    std::vector<TPropertyPortTrunk2Entry> rows(5);
    rows[0].members = 0x0102;
    rows[0].type = 1;
    rows[0].workPorts = 2;
    rows[0].actorKeys[0] = 9; // never sent
    rows[4].members = 0x0100;
    auto* groupsOnly = new TSessionPortTrunkSet2();
    groupsOnly->SetData(rows.data(), 4);
    // Four groups need five records in the second form, so four are refused.
    EXPECT_FALSE(Sent(groupsOnly, fourGroups).has_value());
    auto* set2 = new TSessionPortTrunkSet2();
    set2->SetData(rows.data(), 5);
    const auto payload = Sent(set2, fourGroups);
    ASSERT_TRUE(payload.has_value());
    // Five records of 80 bytes make 400 bytes.
    ASSERT_EQ(payload->size(), 400u);
    // The mask 0x0102 goes out as 00 00 01 02, then type 1 and 2 work ports.
    EXPECT_EQ(std::vector<u8>(payload->begin(), payload->begin() + 6), (std::vector<u8>{0, 0, 1, 2, 1, 2}));
    // The rest of the first record is zero, so actorKeys[0] = 9 is not written.
    EXPECT_TRUE(std::all_of(payload->begin() + 6, payload->begin() + 80, [](u8 b) { return b == 0; }));
    // The activity row is the fifth record, at 4 × 80 = 320.
    EXPECT_EQ(GetBE32(payload->data() + 320), 0x0100u);
}

} // namespace
} // namespace VeskTest
