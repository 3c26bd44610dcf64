// Event log, MAC address table, mirroring and counters: layouts, paging and checks.
#include "tests/unit/features/SwitchingFixture.h"
#include "protocol/features/VeskMonitorEvent.h"
#include "protocol/features/VeskMonitorMac.h"
#include "protocol/features/VeskMonitorMirror.h"
#include "protocol/features/VeskMonitorPort.h"

namespace VeskTest {
namespace {

using MonitorFeaturesTest = SwitchingFixture;

// Four leading bytes, then rows of two 128-byte text fields, then extra filler bytes.
std::vector<u8> EventPage(std::size_t rows, std::size_t extra = 0)
{
    std::vector<u8> page(4, 0);
    for (std::size_t i = 0; i < rows; ++i)
        page = Concat({page, Field("2026/12/14 0" + std::to_string(i), 128), Field("Link up", 128)});
    page.resize(page.size() + extra, 0x41);
    return page;
}

// Five rows fill a page, so 5+5+2 gives 12 rows, and an empty third page ends a read of exactly
// 10. One hundred extra bytes are less than a 256-byte row and are ignored. A status of 9 on the
// second page empties the table.
TEST_F(MonitorFeaturesTest, EventLogPagesOfFive)
{
    const TPagedCase cases[] = {
        {"twelve entries", {EventPage(5), EventPage(5), EventPage(2)}, {}, kStatusOk, 12},
        {"exactly ten entries", {EventPage(5), EventPage(5), EventPage(0)}, {}, kStatusOk, 10},
        {"bytes after the last record", {EventPage(2, 100)}, {}, kStatusOk, 2},
        {"error on the second page", {EventPage(5), EventPage(0)}, {0, 9}, 9, 0},
    };
    for (const TPagedCase& c : cases)
        RunPaged<TSessionMonitorEventGet, TPropertyMonitorEvent>(c);
    Forget();
    Start<TSessionMonitorEventGet>();
    // A first field of 128 'x' bytes with no NUL is kept whole.
    Reply(kCmdMonitorEventGet, 0, Concat({{0, 0, 0, 0}, std::vector<u8>(128, 'x'), Field("b", 128)}));
    const TPropertyMonitorEventEntry& e = GetProperty<TPropertyMonitorEvent>(device)->entries.at(0);
    EXPECT_EQ(e.first, std::string(128, 'x'));
    EXPECT_EQ(e.second, "b");
}

// Eight bytes per record: the port, six MAC bytes and a static flag.
std::vector<u8> MacRecord(u8 port, u8 last, bool isStatic)
{
    return {port, 0x00, 0x1B, 0x21, 0x00, 0x00, last, u8(isStatic ? 1 : 0)};
}

std::vector<u8> MacPage(std::size_t rows, u8 port = 0)
{
    std::vector<u8> page(4, 0);
    for (std::size_t i = 0; i < rows; ++i)
        page = Concat({page, MacRecord(port, u8(i), i % 2 == 0)});
    return page;
}

// Entries come out ordered by port, and rows for the same port stay in arrival order. The one
// static record gives staticCount 1 against two dynamic ones.
TEST_F(MonitorFeaturesTest, MacTableOrderedByPortWithCounts)
{
    Start<TSessionMonitorMacGet>();
    Reply(kCmdMonitorMacGet, 0,
          Concat({{0, 0, 0, 0}, MacRecord(3, 1, true), MacRecord(1, 2, false), MacRecord(3, 3, false)}));
    const TPropertyMonitorMac* p = GetProperty<TPropertyMonitorMac>(device);
    EXPECT_EQ(p->valid, 1);
    EXPECT_EQ(p->staticCount, 1);
    EXPECT_EQ(p->dynamicCount, 2);
    std::vector<std::pair<i32, u8>> order;
    for (const auto& [port, entry] : p->entries)
        order.emplace_back(port, entry.mac.Bytes()[5]);
    EXPECT_EQ(order, (std::vector<std::pair<i32, u8>>{{1, 2}, {3, 1}, {3, 3}}));

    // Across pages too: a full page of port 3, then a page with ports 1 and 3.
    Start<TSessionMonitorMacGet>();
    // A 128-row page is full, so a second page is read. Even indices are static, giving 64 static
    // rows plus the static record ending in 201, 65 in all. The new read replaces the earlier
    // three rows, leaving 130.
    Reply(kCmdMonitorMacGet, 0, MacPage(128, 3));
    Reply(kCmdMonitorMacGet, 0, Concat({{0, 0, 0, 0}, MacRecord(3, 200, false), MacRecord(1, 201, true)}));
    ASSERT_EQ(p->entries.size(), 130u);
    EXPECT_EQ(p->entries.begin()->second.mac.Bytes()[5], 201);
    EXPECT_EQ(std::next(p->entries.begin())->second.mac.Bytes()[5], 0);
    EXPECT_EQ(p->entries.rbegin()->second.mac.Bytes()[5], 200);
    EXPECT_EQ(p->staticCount, 65);

    // Ports and trunk groups: 10 positions, so index 9 is the last good one.
    const TPagedCase cases[] = {
        {"one full page then an empty one", {MacPage(128), MacPage(0)}, {}, kStatusOk, 128},
        {"last trunk group", {Concat({MacPage(0), MacRecord(9, 1, true)})}, {}, kStatusOk, 1},
        {"bad port on the second page", {MacPage(128), Concat({MacPage(3), MacRecord(10, 1, true)})}, {}, kStatusBadCount, 0},
        {"error on the second page", {MacPage(128), MacPage(0)}, {0, 6}, 6, 0},
    };
    for (const TPagedCase& c : cases) {
        RunPaged<TSessionMonitorMacGet, TPropertyMonitorMac>(c);
        EXPECT_EQ(static_cast<std::size_t>(p->staticCount + p->dynamicCount), c.rows) << c.what;
    }
}

TEST_F(MonitorFeaturesTest, ClearsReadTheTableAgain)
{
    struct TCase {
        TSession* clear;
        u16 code;
        u16 follow;
    };
    // Each clear sends four zero bytes and then reads its own table again.
    for (const TCase& c : {TCase{new TSessionMonitorMacClear, kCmdMonitorMacClear, kCmdMonitorMacGet},
                           TCase{new TSessionMonitorEventClear, kCmdMonitorEventClear, kCmdMonitorEventGet},
                           TCase{new TSessionMonitorPortClear, kCmdMonitorPortClear, kCmdMonitorPortGet}}) {
        EXPECT_EQ(Sent(c.clear), (std::vector<u8>{0, 0, 0, 0}));
        Reply(c.code, 0, {0, 0, 0, 0});
        EXPECT_EQ(SentCommands(), (std::vector<u16>{c.code, c.follow}));
        EXPECT_EQ(ReportedCodes(), std::vector<u16>{c.code});
    }
}

TEST_F(MonitorFeaturesTest, MirrorPortsWithinTheModel)
{
    struct TCase {
        const char* what;
        std::vector<u8> reply;
        u16 status;
    };
    // Byte 0 is the RX destination and byte 1 the TX destination, and both must be below the
    // model's 8 ports. Bytes 2-5 and 6-9 are the big-endian source RX and TX masks, 0x0F and 0xF0.
    for (const TCase& c : {TCase{"8 ports", {7, 0, 0, 0, 0, 0x0F, 0, 0, 0, 0xF0}, kStatusOk},
                           TCase{"RX destination 8", {8, 0, 0, 0, 0, 0x0F, 0, 0, 0, 0xF0}, kStatusBadCount},
                           TCase{"TX destination 8", {0, 8, 0, 0, 0, 0, 0, 0, 0, 0}, kStatusBadCount}}) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Read<TSessionMonitorMirrorGet>(c.reply), c.status);
    }
    Read<TSessionMonitorMirrorGet>({7, 0, 0, 0, 0, 0x0F, 0, 0, 0, 0xF0});
    // Nine bytes are one short of the ten-byte layout, so the read just before stays in place.
    EXPECT_EQ(Read<TSessionMonitorMirrorGet>({7, 0, 0, 0, 0, 0x0F, 0, 0, 0}), kStatusShortReply);
    const TPropertyMonitorMirror* m = GetProperty<TPropertyMonitorMirror>(device);
    EXPECT_EQ(m->valid, 1); // the short reply left the last good read
    EXPECT_EQ(m->destinationRx, 7);
    EXPECT_EQ(m->sourceRx, 0x0Fu);
    EXPECT_EQ(m->sourceTx, 0xF0u);
    auto* set = new TSessionMonitorMirrorSet();
    set->SetData({7, 0, 0x0F, 0xF0});
    EXPECT_EQ(Sent(set), (std::vector<u8>{7, 0, 0, 0, 0, 0x0F, 0, 0, 0, 0xF0}));

    // In the second form, a mode above 3 or an analysis port of 8 is refused. The fourth byte is
    // not among the checked fields.
    for (const TCase& c : {TCase{"both directions", {3, 1, 2, 0xFF}, kStatusOk},
                           TCase{"mode 4", {4, 1, 2, 0}, kStatusBadCount},
                           TCase{"analysis port 8", {1, 1, 8, 0}, kStatusBadCount}}) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Read<TSessionMonitorMirror2Get>(c.reply), c.status);
    }
    Read<TSessionMonitorMirror2Get>({3, 1, 2, 0xFF});
    const TPropertyMonitorMirror2* m2 = GetProperty<TPropertyMonitorMirror2>(device);
    EXPECT_EQ(m2->mode, 3);
    EXPECT_EQ(m2->monitoredPort, 1);
    EXPECT_EQ(m2->analysisPort, 2);
    auto* set2 = new TSessionMonitorMirror2Set();
    // Three values go out, followed by a zero fourth byte.
    set2->SetData({1, 4, 0});
    EXPECT_EQ(Sent(set2), (std::vector<u8>{1, 4, 0, 0}));
}

// The first form has 24-byte rows, so 192 bytes are 8 rows and 216 bytes are 9. The 56-byte
// counter rows ignore a 55-byte partial row but refuse 7 full rows. In 36-byte rows, offset
// 36*7+32 is the ninth word of the eighth row.
TEST_F(MonitorFeaturesTest, CounterRowsPerPort)
{
    struct TCase {
        const char* what;
        std::size_t bytes;
        u16 status;
    };
    for (const TCase& c : {TCase{"8 rows", 192, kStatusOk}, TCase{"9 rows", 216, kStatusBadCount}}) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Read<TSessionMonitorPortGet>(std::vector<u8>(c.bytes, 1)), c.status);
    }
    for (const TCase& c : {TCase{"8 rows and 55 bytes", 56 * 8 + 55, kStatusOk}, TCase{"7 rows", 56 * 7, kStatusBadCount}}) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Read<TSessionMonitorPortCounter2Get>(std::vector<u8>(c.bytes, 1)), c.status);
    }
    std::vector<u8> rows(288, 0);
    PutBE32(rows.data() + 36 * 7 + 32, 0xDEADBEEF); // last port, "RX Mcast"
    EXPECT_EQ(Read<TSessionMonitorPort2Get>(rows), kStatusOk);
    EXPECT_EQ(GetProperty<TPropertyMonitorPort2>(device)->entries.at(7)[8], 0xDEADBEEFu);
}

// The second form's clear goes out with the first form's clear code, and the Get that follows
// fills the second form's 36-byte rows.
TEST_F(MonitorFeaturesTest, ClearsFollowWithTheirOwnForm)
{
    // The second form's clear reads the second form again.
    EXPECT_TRUE(Sent(new TSessionMonitorPort2Clear).has_value());
    Reply(kCmdMonitorPortClear, 0, {0, 0, 0, 0});
    Reply(kCmdMonitorPortGet, 0, std::vector<u8>(36 * 8, 0));
    EXPECT_EQ(GetProperty<TPropertyMonitorPort2>(device)->valid, 1);

    // A counter clear names its port low byte first and reads both halves,
    // whatever its reply's status; its own report comes first.
    for (u16 status : {u16(0), u16(5)}) {
        auto* clear = new TSessionMonitorPortCounterClear();
        clear->SetData(5);
        // Port 5 goes out low byte first as a 16-bit value.
        EXPECT_EQ(Sent(clear), (std::vector<u8>{0x05, 0x00}));
        Reply(kCmdMonitorPortCounterClear, status, {0, 0, 0, 0});
        EXPECT_EQ(SentCommands(),
                  (std::vector<u16>{kCmdMonitorPortCounterClear, kCmdMonitorPortCounterGet, kCmdMonitorPortCounter2Get}));
        Reply(kCmdMonitorPortCounterGet, 0, std::vector<u8>(56 * 8, 0));
        Reply(kCmdMonitorPortCounter2Get, 0, std::vector<u8>(56 * 8, 0));
        EXPECT_EQ(ReportedCodes(),
                  (std::vector<u16>{kCmdMonitorPortCounterClear, kCmdMonitorPortCounterGet, kCmdMonitorPortCounter2Get}));
        EXPECT_EQ(callback.reports[0].status, status);
    }
}

} // namespace
} // namespace VeskTest
