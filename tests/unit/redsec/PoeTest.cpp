// PoE system settings and the PoE table, whose row count the switch decides.
#include "tests/unit/redsec/RedsecFixture.h"
#include "protocol/features/VeskPoe.h"

namespace VeskTest {
namespace {

using PoeTest = RedsecFixture;

// Enabled, class limit on, legacy off, high priority, 30 W limit, mode 2,
// 120 mA at 50.0 V, 6 W drawn, class 3, port offset `offset`.
std::vector<u8> PoeRow(u8 offset)
{
    // Each row is 15 bytes: four flags, limit, mode, current, voltage, power, class and offset.
    return Concat({{1, 1, 0, 1}, Be16Bytes(30000), {2}, Be16Bytes(120), {0x01, 0xF4}, Be16Bytes(6000), {3, offset}});
}

TEST_F(PoeTest, SystemSettingsGet)
{
    // 14 bytes in all; the last four (0, 9, 1, 5) read as flags 0, 1, 1, 1, so a nonzero byte
    // counts as set.
    const std::vector<u8> reply = Concat({{0x01, 0x2C}, Be16Bytes(45), Be16Bytes(250), Be16Bytes(54), {1, 12},
                                          {0, 9, 1, 5}});
    CheckGets<TSessionPOEGet, TPropertyPOE>({
        {"every field", reply, 0,
         [](TDevice* d) {
             const auto* p = GetProperty<TPropertyPOE>(d);
             EXPECT_EQ(p->maxPowerAvailable, 300);
             EXPECT_EQ(p->actualConsumption, 45);
             EXPECT_EQ(p->systemPowerLimit, 250);
             EXPECT_EQ(p->mainSupplyVoltage, 54);
             EXPECT_EQ(p->firmwareMajor, 1);
             EXPECT_EQ(p->firmwareMinor, 12);
             EXPECT_EQ((std::vector<u8>{p->portKnockoffDisabled, p->acDisconnect, p->capacitiveDetection, p->start}),
                       (std::vector<u8>{0, 1, 1, 1}));
         }},
        {"one byte short", std::vector<u8>(13, 0), kStatusShortReply},
        {"device status", reply, 7, nullptr, 7},
    });
}


TEST_F(PoeTest, TableGetTakesWhateverRowsTheSwitchSends)
{
    CheckGets<TSessionPOETableGet, TPropertyPOETable>({
        {"two rows and a spare byte", Concat({PoeRow(0), PoeRow(0), {0xEE}}), 0,
         [](TDevice* d) {
             const auto* p = GetProperty<TPropertyPOETable>(d);
             // Two full 15-byte rows make two entries; the spare byte is ignored.
             ASSERT_EQ(p->entries.size(), 2u);
             const auto& row = p->entries[1];
             EXPECT_EQ((std::vector<u32>{row.enableState, row.powerLimitFromClass, row.legacy}),
                       (std::vector<u32>{1, 1, 0}));
             EXPECT_EQ(row.priority, kPoePriorityHigh);
             EXPECT_EQ(row.powerLimit, 30000);
             EXPECT_EQ(row.mode, 2);
             EXPECT_EQ(row.current, 120);
             EXPECT_EQ(row.voltage, 500); // 50.0 V
             EXPECT_EQ(row.power, 6000);
             EXPECT_EQ(row.determinedClass, 3);
         }},
        {"more rows than the model has ports", Repeat(PoeRow(4), kPorts + 4), 0,
         [](TDevice* d) {
             const auto* p = GetProperty<TPropertyPOETable>(d);
             // The row count follows the reply, not the model's port count.
             EXPECT_EQ(p->entries.size(), std::size_t(kPorts + 4));
             EXPECT_EQ(p->entries.back().portOffset, 4);
         }},
        {"no whole row", std::vector<u8>(14, 1), kStatusBadCount},
        {"empty", {}, kStatusShortReply},
    });
}

// A table of another length replaces the rows; one of no rows keeps them
// but is not valid.
TEST_F(PoeTest, TableRowsFollowEachReply)
{
    // Three replies in turn: 3 rows, then 1, then a single zero byte that holds no row.
    for (const std::size_t rows : {std::size_t{3}, std::size_t{1}, std::size_t{0}}) {
        ASSERT_TRUE(StartOn<TSessionPOETableGet>(device));
        Reply(kCmdPOETableGet, 0, rows ? Repeat(PoeRow(static_cast<u8>(rows)), rows) : std::vector<u8>{0});
    }
    const auto* p = GetProperty<TPropertyPOETable>(device);
    // The empty last reply clears valid but keeps the previous reply's one row, whose offset 1
    // records that reply's row count.
    EXPECT_EQ(p->valid, 0);
    ASSERT_EQ(p->entries.size(), 1u);
    EXPECT_EQ(p->entries[0].portOffset, 1);
}

TEST_F(PoeTest, Changes)
{
    // The settings record, big-endian limit.
    ASSERT_TRUE(StartWith<TSessionPOESet>(device, TPOERecord{300, 1, 0, 1}));
    // 300 goes out as 0x01, 0x2C, followed by the three flag bytes.
    EXPECT_EQ(SentPayload(), (std::vector<u8>{0x01, 0x2C, 1, 0, 1}));
    // A reply status of 4 is reported, and the Set is still followed by a Get.
    Reply(kCmdPOESet, 4, std::vector<u8>(4, 0));
    EXPECT_EQ(Reports(), (TReports{{kCmdPOESet, 4}}));
    EXPECT_EQ(SentCommands(), (std::vector<u16>{kCmdPOESet, kCmdPOEGet}));
    // Clears the sessions and the records, so the table part starts without the settings exchange.
    DeleteAllLiveSessions();
    Forget();

    // Table rows: any count but none, whatever the model's port count.
    const std::vector<TPOETableRecord> rows = {{1, 0, 0, 2, 15400}, {0, 1, 1, 0, 30000}, {1, 1, 0, 1, 4000}};
    // A count of 0 sends nothing and fails to start.
    EXPECT_FALSE(StartWith<TSessionPOETableSet>(device, rows.data(), 0));
    EXPECT_TRUE(callback.sent.empty());
    ASSERT_TRUE(StartWith<TSessionPOETableSet>(device, rows.data(), 3));
    // Per row: three flags, the priority, then the limit big-endian (15400 is 0x3C28, 30000 is
    // 0x7530, 4000 is 0x0FA0).
    EXPECT_EQ(SentPayload(), (std::vector<u8>{1, 0, 0, 2, 0x3C, 0x28, 0, 1, 1, 0, 0x75, 0x30, 1, 1, 0, 1, 0x0F, 0xA0}));
    Reply(kCmdPOETableSet, 0, std::vector<u8>(4, 0));
    EXPECT_EQ(Reports(), (TReports{{kCmdPOETableSet, 0}}));
    // A table Set is followed by a table Get.
    EXPECT_EQ(SentCommands(), (std::vector<u16>{kCmdPOETableSet, kCmdPOETableGet}));
}

} // namespace
} // namespace VeskTest
