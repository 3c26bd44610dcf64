// Event log, MAC table, mirroring and counters against the simulated switch,
// with the paging faults a device can show.
#include "tests/unit/switching/SwitchingSimFixture.h"
#include "protocol/features/VeskMonitorEvent.h"
#include "protocol/features/VeskMonitorMac.h"
#include "protocol/features/VeskMonitorMirror.h"
#include "protocol/features/VeskMonitorPort.h"

namespace VeskTest {
namespace {

using MonitorSim = SwitchingSim;

// Ready also hands back the simulated switch, so results can be compared with its state.
TEST_F(MonitorSim, EventLogReadAndClear)
{
    VeskSim::TSimSwitch* sw = nullptr;
    TDevice* d = Ready(pageSet0, &sw);
    ASSERT_EQ(RunGet<TSessionMonitorEventGet>(d), kStatusOk);
    const TPropertyMonitorEvent* log = GetProperty<TPropertyMonitorEvent>(d);
    ASSERT_EQ(log->entries.size(), 12u); // three pages: 5, 5, 2
    // The second field of the last entry must equal column 1 of the simulator's twelfth stored
    // event.
    EXPECT_EQ(log->entries[11].second, sw->State<VeskSim::TSimMonitorState>().events[11][1]);
    // The three pages together produce one report, not one report per page.
    EXPECT_EQ(callback.reports.size(), 1u);

    // After the clear, the log is read again and that read is reported under the get command. This
    // is why the last report carries kCmdMonitorEventGet, and why the log is valid but empty.
    EXPECT_EQ(RunFor(kCmdMonitorEventClear, new TSessionMonitorEventClear, d), kStatusOk);
    EXPECT_EQ(callback.reports.back().command, kCmdMonitorEventGet);
    EXPECT_EQ(log->valid, 1);
    EXPECT_TRUE(log->entries.empty());
}

TEST_F(MonitorSim, MacTablePagesAndFaults)
{
    VeskSim::TSimSwitch* sw = nullptr;
    TDevice* d = Ready(pageSet0, &sw);
    VeskSim::TSimMonitorState& table = sw->State<VeskSim::TSimMonitorState>();
    const TPropertyMonitorMac* p = GetProperty<TPropertyMonitorMac>(d);

    struct TCase {
        const char* what;
        std::size_t entries;
        // -1 turns this fault off. Otherwise the value is the zero-based page that answers with an
        // error.
        int errorOnPage;
        int stopAfterPages;
        u16 reported;
        std::size_t rows; // held at the end
    };
    const TCase cases[] = {
        {"three pages", 300, -1, -1, kStatusOk, 300},
        {"exactly two pages and an empty one", 256, -1, -1, kStatusOk, 256},
        {"error on the middle page", 300, 1, -1, 1, 0},
        {"silence after two pages", 300, -1, 2, kStatusTimeout, 256},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        table.FillMacTable(c.entries, 10);
        table.macPaging.errorOnPage = c.errorOnPage;
        table.macPaging.stopAfterPages = c.stopAfterPages;
        callback.reports.clear();
        ASSERT_TRUE(Run(new TSessionMonitorMacGet, d));
        // A silent device sends nothing. The report only appears once the fake clock moves past
        // the session timeout, and its status is kStatusTimeout with the first 256 rows still
        // held.
        if (c.stopAfterPages >= 0) {
            EXPECT_TRUE(callback.reports.empty());
            callback.Advance(kDefaultSessionTimeoutMs);
        }
        ASSERT_EQ(callback.reports.size(), 1u);
        EXPECT_EQ(callback.reports[0].status, c.reported);
        EXPECT_EQ(p->entries.size(), c.rows);
        EXPECT_EQ(p->valid, c.reported == kStatusOk ? 1 : 0); // a broken read never looks complete
        // Every outcome, including errors and timeouts, must close its session.
        EXPECT_EQ(GetLiveSessionCount(), 0u);
    }

    // Restores fault-free paging before the normal read.
    table.macPaging = {};
    table.FillMacTable(300, 10);
    ASSERT_EQ(RunGet<TSessionMonitorMacGet>(d), kStatusOk);
    EXPECT_EQ(p->staticCount, 30);
    EXPECT_EQ(p->dynamicCount, 270);
    i32 lastPort = -1;
    // The entries must come out in non-decreasing port order.
    for (const auto& [port, entry] : p->entries) {
        EXPECT_LE(lastPort, port);
        lastPort = port;
    }
    // Clearing drops the learnt addresses; the fresh read shows the static ones.
    EXPECT_EQ(RunFor(kCmdMonitorMacClear, new TSessionMonitorMacClear, d), kStatusOk);
    EXPECT_EQ(p->valid, 1);
    EXPECT_EQ(p->entries.size(), 30u);
    EXPECT_EQ(p->dynamicCount, 0);
}

TEST_F(MonitorSim, MirroringOfBothForms)
{
    TDevice* d = Ready(pageSet0);
    ASSERT_EQ(RunGet<TSessionMonitorMirrorGet>(d), kStatusOk);
    auto* set = new TSessionMonitorMirrorSet();
    set->SetData({7, 6, 0x0F, 0xF0});
    EXPECT_EQ(RunFor(kCmdMonitorMirrorSet, set, d), kStatusOk);
    const TPropertyMonitorMirror* m = GetProperty<TPropertyMonitorMirror>(d);
    EXPECT_EQ(m->destinationRx, 7);
    EXPECT_EQ(m->destinationTx, 6);
    // The fourth SetData value ends up in sourceTx.
    EXPECT_EQ(m->sourceTx, 0xF0u);

    ASSERT_EQ(RunGet<TSessionMonitorMirror2Get>(d), kStatusOk);
    auto* set2 = new TSessionMonitorMirror2Set();
    set2->SetData({3, 4, 0});
    EXPECT_EQ(RunFor(kCmdMonitorMirror2Set, set2, d), kStatusOk);
    EXPECT_EQ(GetProperty<TPropertyMonitorMirror2>(d)->mode, 3);
    EXPECT_EQ(GetProperty<TPropertyMonitorMirror2>(d)->monitoredPort, 4);
}

TEST_F(MonitorSim, CountersGrowAndClear)
{
    TDevice* first = Ready(pageSet0);
    ASSERT_EQ(RunGet<TSessionMonitorPortGet>(first), kStatusOk);
    const auto before = GetProperty<TPropertyMonitorPort>(first)->entries.at(3);
    ASSERT_EQ(RunGet<TSessionMonitorPortGet>(first), kStatusOk);
    const auto after = GetProperty<TPropertyMonitorPort>(first)->entries.at(3);
    // The simulator's counters advance between reads, so the first counter of port 3 grows.
    EXPECT_GT(after[0], before[0]);
    EXPECT_EQ(RunFor(kCmdMonitorPortClear, new TSessionMonitorPortClear, first), kStatusOk);
    // After the clear, the value is below the pre-clear reading.
    EXPECT_LT(GetProperty<TPropertyMonitorPort>(first)->entries.at(3)[0], after[0]);

    // Page set 3 answers the second form, read after its own clear.
    TDevice* third = Ready(pageSet3);
    // The second form's clear runs under the same command as the first form and then re-reads,
    // leaving 12 valid rows.
    EXPECT_EQ(RunFor(kCmdMonitorPortClear, new TSessionMonitorPort2Clear, third), kStatusOk);
    EXPECT_EQ(GetProperty<TPropertyMonitorPort2>(third)->valid, 1);
    EXPECT_EQ(GetProperty<TPropertyMonitorPort2>(third)->entries.size(), 12u);

    // Clearing one port's counters, then both halves are read again.
    ASSERT_EQ(RunGet<TSessionMonitorPortCounterGet>(third), kStatusOk);
    ASSERT_EQ(RunGet<TSessionMonitorPortCounter2Get>(third), kStatusOk);
    auto* clear = new TSessionMonitorPortCounterClear();
    clear->SetData(5);
    EXPECT_EQ(RunFor(kCmdMonitorPortCounterClear, clear, third), kStatusOk);
    // Two reports come from the gets and one from the clear.
    EXPECT_EQ(callback.reports.size(), 3u);
    const auto& low = GetProperty<TPropertyMonitorPortCounter>(third)->entries;
    const auto& high = GetProperty<TPropertyMonitorPortCounter2>(third)->entries;
    // Only port 5 was cleared, so in both halves its counter falls below port 4's.
    EXPECT_LT(low.at(5)[0], low.at(4)[0]);
    EXPECT_LT(high.at(5)[13], high.at(4)[13]);
}

} // namespace
} // namespace VeskTest
