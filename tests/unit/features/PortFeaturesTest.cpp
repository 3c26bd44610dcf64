// Port names, status, configuration and rate limits: layouts and checks.
#include "tests/unit/features/SwitchingFixture.h"
#include "protocol/features/VeskPortConfig.h"
#include "protocol/features/VeskPortLimit.h"
#include "protocol/features/VeskPortName.h"

namespace VeskTest {
namespace {

using PortFeaturesTest = SwitchingFixture;

// The fixture's model has 8 ports and 2 trunk groups: 10 names.
TEST_F(PortFeaturesTest, NamesMustCoverPortsAndTrunkGroups)
{
    // Nine 8-byte names, Port.01 to Port.09, then the trunk name make an 80-byte reply that fits 8
    // ports plus 2 trunk groups. The nine-name case below cuts it at 9 × 8 = 72 bytes.
    std::vector<u8> names;
    for (int i = 0; i < 9; ++i) {
        const std::vector<u8> f = Field("Port.0" + std::to_string(i + 1), 8);
        names.insert(names.end(), f.begin(), f.end());
    }
    const std::vector<u8> lastName = Field("Trunk.01", 8); // 8 characters, no NUL
    names.insert(names.end(), lastName.begin(), lastName.end());
    std::vector<u8> withMissing = names;
    const std::vector<u8> missing = Field("Port.XX", 8);
    // Overwrites bytes 8 to 15, the second name, with Port.XX. The reply still holds ten names, so
    // it is accepted, and a later read stores Port.XX as entry 1.
    std::copy(missing.begin(), missing.end(), withMissing.begin() + 8);

    struct TCase {
        const char* what;
        std::vector<u8> reply;
        u16 status;
    };
    // Only the number of whole 8-byte names decides the status. 80 and 83 bytes both give ten
    // names, since the 3 trailing bytes are ignored. 3, 72 and 88 bytes give zero, nine and eleven
    // names and are refused with kStatusBadCount.
    const TCase cases[] = {
        {"ten names", names, kStatusOk},
        {"three bytes after the last name", Concat({names, {1, 2, 3}}), kStatusOk},
        {"a missing port", withMissing, kStatusOk},
        {"no whole name", {'P', 'o', 'r'}, kStatusBadCount},
        {"nine names", std::vector<u8>(names.begin(), names.begin() + 72), kStatusBadCount},
        {"eleven names", Concat({names, Field("Port.11", 8)}), kStatusBadCount},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Read<TSessionPortNameGet>(c.reply), c.status);
        const TPropertyPortName* p = GetProperty<TPropertyPortName>(device);
        // The valid flag follows each read, so a refused reply clears what an earlier good one
        // set.
        EXPECT_EQ(p->valid, c.status == kStatusOk ? 1 : 0);
        if (c.status == kStatusOk) {
            ASSERT_EQ(p->entries.size(), 10u);
            EXPECT_EQ(p->entries[9], "Trunk.01");
        }
    }
    // Each good reply replaces the stored names, so reading the two replies in turn shows entry 1
    // change from Port.02 to Port.XX.
    Read<TSessionPortNameGet>(names);
    EXPECT_EQ(GetProperty<TPropertyPortName>(device)->entries[1], "Port.02");
    Read<TSessionPortNameGet>(withMissing);
    EXPECT_EQ(GetProperty<TPropertyPortName>(device)->entries[1], "Port.XX");
    // An empty reply fails with kStatusShortReply. The 3-byte reply is long enough to be counted,
    // so it gets kStatusBadCount instead.
    EXPECT_EQ(Read<TSessionPortNameGet>({}), kStatusShortReply);
}

TEST_F(PortFeaturesTest, StatusChecksMediaAndSpeedOfEveryPort)
{
    // Eight 5-byte records, one per port, with media code 9 and speed code 7. The media 10 and
    // speed 8 cases show these are the highest values accepted.
    const std::vector<u8> good = Repeat(8, {9, 7, 1, 7, 2});
    struct TCase {
        const char* what;
        std::vector<u8> reply;
        u16 status;
    };
    // media10 changes byte 30, the first byte of record 6; speed8 changes byte 38, which is byte 3
    // of record 7.
    std::vector<u8> media10 = good, speed8 = good;
    media10[5 * 6] = 10;
    speed8[5 * 7 + 3] = 8;
    const TCase cases[] = {
        {"highest codes", good, kStatusOk},
        {"media type 10", media10, kStatusBadValue},
        {"speed code 8", speed8, kStatusBadValue},
        {"one record more than ports", Concat({good, {0, 0, 0, 0, 0}}), kStatusBadCount},
        {"one record fewer", std::vector<u8>(good.begin(), good.end() - 5), kStatusBadCount},
    };
    // 45 or 35 bytes, one record more or fewer than the 8 ports, are refused with kStatusBadCount.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Read<TSessionPortStatusGet>(c.reply), c.status);
        EXPECT_EQ(GetProperty<TPropertyPortStatus>(device)->valid, c.status == kStatusOk ? 1 : 0);
    }
    // Record 7 read back: the media and speed bytes are kept as sent, while the wire bytes 7 and 2
    // are stored as 1 in link and flowControl.
    Read<TSessionPortStatusGet>(good);
    const TPropertyPortStatusEntry& row = GetProperty<TPropertyPortStatus>(device)->entries.at(7);
    EXPECT_EQ(row.mediaType, 9);
    EXPECT_EQ(row.link, 1);     // 7 on the wire
    EXPECT_EQ(row.flowControl, 1); // 2 on the wire
    EXPECT_EQ(row.speed, 7);
}

// One 6-byte configuration record: port index, media, a fixed 1, speed, flow control and another
// fixed 1. The defaults pass every check.
std::vector<u8> ConfigRecord(u8 port, u8 flow = 0, u8 speed = 3, u8 media = 1)
{
    return {port, media, 1, speed, flow, 1};
}

// A configuration reply is four leading bytes followed by the records; no case varies the leading
// bytes.
std::vector<u8> ConfigReply(std::initializer_list<std::vector<u8>> records)
{
    std::vector<u8> reply{0xAA, 0xBB, 0xCC, 0xDD};
    for (const auto& r : records)
        reply.insert(reply.end(), r.begin(), r.end());
    return reply;
}

TEST_F(PortFeaturesTest, ConfigurationRowsAndFlowControlByPageSet)
{
    // A second device for the one case that names it: asymmetric flow control on page set 3 is
    // refused there, while the same record passes on the fixture's own device.
    TDevice* pageSet3 = OtherDevice(8, 2, 3);
    // Eleven records with port indexes 0 to 9 and then 0 again (i % 10). Each index is valid, so
    // only the count, one past the ten rows, is at fault.
    std::vector<u8> eleven = ConfigReply({});
    for (u8 i = 0; i < 11; ++i)
        eleven = Concat({eleven, ConfigRecord(i % 10)});
    // Port indexes 0 to 9 cover the 8 ports and 2 trunk groups, so index 10 is a bad value. One to
    // ten records are allowed; zero or eleven are bad counts.
    CheckReads<TSessionPortConfigGet, TPropertyPortConfig>({
        {"no record", ConfigReply({}), kStatusBadCount},
        {"fewer rows than ports and trunks", ConfigReply({ConfigRecord(0), ConfigRecord(9)}), kStatusOk},
        {"asymmetric flow control, page set 0", ConfigReply({ConfigRecord(2, 2)}), kStatusOk},
        {"asymmetric flow control, page set 3", ConfigReply({ConfigRecord(2, 2)}), kStatusBadValue, pageSet3},
        {"flow control code 3", ConfigReply({ConfigRecord(2, 3)}), kStatusBadValue},
        {"speed code 8", ConfigReply({ConfigRecord(2, 0, 8)}), kStatusBadValue},
        {"media type 10", ConfigReply({ConfigRecord(2, 0, 0, 10)}), kStatusBadValue},
        {"port index past the trunk groups", ConfigReply({ConfigRecord(10)}), kStatusBadValue},
        {"more rows than the property holds", eleven, kStatusBadCount},
    });

    // entries always has ten rows, while count holds the records of the last accepted reply: here
    // 2, with record 9 stored in row 1.
    Read<TSessionPortConfigGet>(ConfigReply({ConfigRecord(0), ConfigRecord(9, 1, 4)}));
    const TPropertyPortConfig* p = GetProperty<TPropertyPortConfig>(device);
    ASSERT_EQ(p->count, 2);
    ASSERT_EQ(p->entries.size(), 10u);
    EXPECT_EQ(p->entries[1].port, 9);
    EXPECT_EQ(p->entries[1].speed, 4);
    EXPECT_EQ(p->entries[1].flowControl, 1);
    EXPECT_EQ(p->entries[1].security, 1);
    // A refused reply keeps the count of the last good one.
    Read<TSessionPortConfigGet>(ConfigReply({ConfigRecord(1), ConfigRecord(2), ConfigRecord(3, 3)}));
    EXPECT_EQ(p->count, 2);
}

TEST_F(PortFeaturesTest, ConfigurationSetSendsUpToPortsAndTrunkRows)
{
    // Zero rows and eleven rows are both refused before anything is sent, as a Set must carry one
    // to ten rows.
    for (int rows : {0, 11}) {
        SCOPED_TRACE(rows);
        auto* set = new TSessionPortConfigSet();
        std::vector<TPortConfigRow> data(static_cast<std::size_t>(rows));
        set->SetData(data.data(), rows);
        EXPECT_FALSE(Sent(set).has_value());
        EXPECT_TRUE(callback.sent.empty());
    }
    // Ten rows give 4 zero bytes plus 5 bytes per row, 54 in all. Row 0 fills bytes 4 to 8 and row
    // 9 the last five.
    std::vector<TPortConfigRow> all(10);
    for (u8 i = 0; i < 10; ++i)
        all[i] = {i, 1, 3, 1, 0};
    auto* full = new TSessionPortConfigSet();
    full->SetData(all.data(), 10);
    const auto payload = Sent(full);
    ASSERT_TRUE(payload.has_value());
    ASSERT_EQ(payload->size(), 4u + 5 * 10);
    EXPECT_EQ(std::vector<u8>(payload->begin(), payload->begin() + 9), (std::vector<u8>{0, 0, 0, 0, 0, 1, 3, 1, 0}));
    EXPECT_EQ(std::vector<u8>(payload->end() - 5, payload->end()), (std::vector<u8>{9, 1, 3, 1, 0}));
    // A Set reply with status 7 is still followed by the read-back Get, and the Set's report
    // carries the 7.
    Reply(kCmdPortConfigSet, 7, {0, 0, 0, 0});
    EXPECT_EQ(SentCommands(), (std::vector<u16>{kCmdPortConfigSet, kCmdPortConfigGet}));
    ASSERT_EQ(ReportedCodes(), std::vector<u16>{kCmdPortConfigSet});
    EXPECT_EQ(callback.reports[0].status, 7);

    auto* one = new TSessionPortConfigSet();
    // A single row, row 4, makes a 9-byte payload: the 4 zero bytes and that row.
    one->SetData(all.data() + 4, 1);
    EXPECT_EQ(Sent(one), (std::vector<u8>{0, 0, 0, 0, 4, 1, 3, 1, 0}));
}

TEST_F(PortFeaturesTest, RateLimitsInBothForms)
{
    // A 9-byte limit record: frame type 3, then ingress 0x00019000 = 102400 and egress 0x000003E8
    // = 1000, both high byte first.
    const std::vector<u8> limit = {3, 0x00, 0x01, 0x90, 0x00, 0x00, 0x00, 0x03, 0xE8};
    std::vector<u8> frame4 = Repeat(8, limit);
    // Byte 45 is the frame type of record 5; 4 is above the highest accepted type.
    frame4[9 * 5] = 4;
    struct TCase {
        const char* what;
        std::vector<u8> reply;
        u16 status;
    };
    // Eight records plus 8 extra bytes, fewer than a record, are accepted. 71 bytes, one short of
    // eight records, are not.
    for (const TCase& c : {TCase{"eight ports and 8 extra bytes", Concat({Repeat(8, limit), std::vector<u8>(8, 0xEE)}),
                                 kStatusOk},
                           TCase{"one byte short", std::vector<u8>(9 * 8 - 1, 0), kStatusBadCount},
                           TCase{"frame type 4", frame4, kStatusBadValue}}) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Read<TSessionPortLimitGet>(c.reply), c.status);
    }
    Read<TSessionPortLimitGet>(Repeat(8, limit));
    const TPropertyPortLimitEntry row = GetProperty<TPropertyPortLimit>(device)->entries.at(7);
    EXPECT_EQ(row.frameType, 3);
    EXPECT_EQ(row.ingress, 102400u);
    EXPECT_EQ(row.egress, 1000u);

    // The Set writes the same 9-byte records back and needs one per port, so seven rows send
    // nothing.
    std::vector<TPropertyPortLimitEntry> rows(8, row);
    auto* set = new TSessionPortLimitSet();
    set->SetData(rows.data(), 8);
    EXPECT_EQ(Sent(set), Repeat(8, limit));
    auto* shortSet = new TSessionPortLimitSet();
    shortSet->SetData(rows.data(), 7);
    EXPECT_FALSE(Sent(shortSet).has_value());

    // The second form travels low byte first, both ways.
    const std::vector<u8> limit2 = {0xE8, 0x03, 0x01, 0x00};
    // The bytes 0xE8, 0x03 read as 1000 and 0x01, 0x00 as 1. Nine records are refused and eight
    // accepted.
    EXPECT_EQ(Read<TSessionPortLimit2Get>(Repeat(9, limit2)), kStatusBadCount);
    EXPECT_EQ(Read<TSessionPortLimit2Get>(Repeat(8, limit2)), kStatusOk);
    const TPropertyPortLimit2Entry row2 = GetProperty<TPropertyPortLimit2>(device)->entries.at(0);
    EXPECT_EQ(row2.inRate, 1000u);
    EXPECT_EQ(row2.outRate, 1u);
    std::vector<TPortLimit2Row> rows2(8, TPortLimit2Row{1000, 1});
    auto* set2 = new TSessionPortLimit2Set();
    set2->SetData(rows2.data(), 8);
    EXPECT_EQ(Sent(set2), Repeat(8, limit2));
    // The Set's successful reply starts the second form's Get as its read-back.
    Reply(kCmdPortLimit2Set, 0, {0, 0, 0, 0});
    EXPECT_EQ(SentCommands().back(), kCmdPortLimit2Get);
}

} // namespace
} // namespace VeskTest
