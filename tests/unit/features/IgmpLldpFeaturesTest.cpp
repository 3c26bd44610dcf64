// IGMP snooping in both forms with its group tables, and LLDP.
#include "tests/unit/features/SwitchingFixture.h"
#include "protocol/features/VeskIgmp.h"
#include "protocol/features/VeskLldp.h"

namespace VeskTest {
namespace {

using IgmpLldpFeaturesTest = SwitchingFixture;

// In the first form, snooping is stored raw, so 5 stays 5. A refused reply still takes the new
// snooping byte but keeps the query mode. In the second form, a refused reply keeps snooping and
// query mode while the two last-member bytes take the new 25 and 1. Three bytes are short of the
// four that form needs.
TEST_F(IgmpLldpFeaturesTest, SettingsOfBothForms)
{
    // A bad query mode gives 0x1100 and keeps the mode; the other bytes are stored.
    EXPECT_EQ(Read<TSessionIgmpGet>({5, 2}), kStatusOk);
    const TPropertyIgmp* first = GetProperty<TPropertyIgmp>(device);
    EXPECT_EQ(first->snooping, 5);
    EXPECT_EQ(first->queryMode, 2);
    EXPECT_EQ(Read<TSessionIgmpGet>({1, 3}), kStatusBadCount);
    EXPECT_EQ(first->valid, 0);
    EXPECT_EQ(first->snooping, 1);
    EXPECT_EQ(first->queryMode, 2);

    EXPECT_EQ(Read<TSessionIgmp2Get>({1, 2, 10, 2}), kStatusOk);
    const TPropertyIgmp2* second = GetProperty<TPropertyIgmp2>(device);
    EXPECT_EQ(second->queryMode, 2);
    EXPECT_EQ(Read<TSessionIgmp2Get>({7, 3, 25, 1}), kStatusBadCount);
    EXPECT_EQ(second->valid, 0);
    EXPECT_EQ(second->snooping, 1);
    EXPECT_EQ(second->queryMode, 2);
    EXPECT_EQ(second->lastMemberInterval, 25);
    EXPECT_EQ(second->lastMemberCount, 1);
    EXPECT_EQ(Read<TSessionIgmp2Get>({1, 2, 10}), kStatusShortReply);

    // The second form's Set sends its four bytes as given and then reads the second form back. The
    // first form's Set sends two bytes.
    auto* set = new TSessionIgmp2Set();
    set->SetData({1, 2, 10, 2});
    EXPECT_EQ(Sent(set), (std::vector<u8>{1, 2, 10, 2}));
    Reply(kCmdIgmp2Set, 0, {0, 0, 0, 0});
    EXPECT_EQ(SentCommands(), (std::vector<u16>{kCmdIgmp2Set, kCmdIgmp2Get}));
    auto* set1 = new TSessionIgmpSet();
    set1->SetData({1, 0});
    EXPECT_EQ(Sent(set1), (std::vector<u8>{1, 0}));
}

// Four leading bytes, then 10-byte rows: a big-endian members word of 0x06, the group (first plus
// the index), and a big-endian VLAN of 1.
std::vector<u8> GroupPage(std::size_t rows, u32 first = 0xE0000001)
{
    std::vector<u8> page(4, 0);
    for (std::size_t i = 0; i < rows; ++i)
        page = Concat({page, Be32Bytes(0x06), Be32Bytes(first + static_cast<u32>(i)), Be16Bytes(1)});
    return page;
}

// A 64-row page is full, so another page is requested and nothing is reported until a short or
// empty page arrives. That gives 66, 64 and 0 rows, each valid.
TEST_F(IgmpLldpFeaturesTest, GroupTablesArePagedBy64)
{
    struct TCase {
        const char* what;
        std::vector<std::vector<u8>> pages;
        std::size_t rows;
    };
    const TCase cases[] = {
        {"a full page and a short one", {GroupPage(64), GroupPage(2)}, 66},
        {"a full page and an empty one", {GroupPage(64), GroupPage(0)}, 64},
        {"an empty table", {GroupPage(0)}, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        Forget();
        Start<TSessionIgmp2Table>();
        for (const auto& page : c.pages) {
            EXPECT_TRUE(callback.reports.empty());
            Reply(kCmdIgmp2Table, 0, page);
        }
        ASSERT_EQ(ReportedCodes(), std::vector<u16>{kCmdIgmp2Table});
        EXPECT_EQ(callback.reports[0].status, kStatusOk);
        EXPECT_EQ(GetProperty<TPropertyIgmp2Table>(device)->entries.size(), c.rows);
        EXPECT_EQ(GetProperty<TPropertyIgmp2Table>(device)->valid, 1);
    }
    Forget();
    Start<TSessionIgmpTable>();
    // The first form is read from the same 10-byte row: members, group, VLAN.
    Reply(kCmdIgmpTable, 0, {0, 0, 0, 0, 0x00, 0x00, 0x00, 0x06, 0xE0, 0x00, 0x00, 0xFB, 0x00, 0x01});
    const TPropertyIgmpTableEntry& g = GetProperty<TPropertyIgmpTable>(device)->entries.at(0);
    EXPECT_EQ(g.members, 0x06u); // port indices 1 and 2
    EXPECT_EQ(g.group, 0xE00000FBu);
    EXPECT_EQ(g.vlan, 1);
    EXPECT_EQ(callback.reports.at(0).name, "IgmpTblGet");
}

// Byte 0 is the enabled flag, so any nonzero value gives 1. Byte 1 is not stored. Bytes 2-3 give a
// big-endian interval: 0x001E is 30 and 0x012C is 300. A fifth byte is ignored.
TEST_F(IgmpLldpFeaturesTest, LldpLayout)
{
    struct TCase {
        std::vector<u8> reply;
        u16 status;
        u8 enabled;
        u16 interval;
    };
    for (const TCase& c : {TCase{{0x01, 0x00, 0x00, 0x1E}, kStatusOk, 1, 30},
                           TCase{{0x02, 0xFF, 0x00, 0x05}, kStatusOk, 1, 5},
                           TCase{{0x00, 0x00, 0x01, 0x2C, 0x99}, kStatusOk, 0, 300}}) {
        EXPECT_EQ(Read<TSessionLldpGet>(c.reply), c.status);
        EXPECT_EQ(GetProperty<TPropertyLldp>(device)->enabled, c.enabled);
        EXPECT_EQ(GetProperty<TPropertyLldp>(device)->interval, c.interval);
    }
    EXPECT_EQ(Read<TSessionLldpGet>({1, 0, 0}), kStatusShortReply);
    EXPECT_EQ(GetProperty<TPropertyLldp>(device)->valid, 1); // a short reply keeps the last good read

    auto* set = new TSessionLldpSet();
    set->SetData({1, 300});
    // The Set writes enabled, a zero byte, then the interval 300 as 0x01, 0x2C.
    EXPECT_EQ(Sent(set), (std::vector<u8>{0x01, 0x00, 0x01, 0x2C}));
}

} // namespace
} // namespace VeskTest
