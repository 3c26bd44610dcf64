// The monitoring pages in the real main window, offscreen, on a simulated
// switch: the MAC Address Table filled with 16,384 entries (all on the shown
// port) and re-sorted by each column both ways, and the Port Counters page of
// a 28-port model refreshed again and again. A 1 ms timer measures the
// largest gap the event loop sees over the whole run; each fill is timed
// from the moment the last reply of the table is handed to the window (the
// replies before it already handled) to the list holding its rows. An idle
// window over the same time is the peer: its largest gap is the timer's own.
//
// Every run is bounded: a fixed number of rounds, each within a time limit.

#include "bench/BenchApplication.h"
#include "bench/StallMeter.h"

#include "tests/window/PageWindow.h"

#include "tests/sim/SimSwitching.h"

#include "protocol/features/VeskMonitorMac.h"
#include "protocol/features/VeskMonitorPort.h"
#include "protocol/features/VeskPortName.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QMainWindow>
#include <QTimer>
#include <QTreeView>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kMacEntries = 16384;
constexpr int kMacRounds = 5;
constexpr int kCounterRounds = 30;
constexpr int kRoundLimitMs = 20000;

using VeskBench::TStallMeter;

bool RunUntil(const std::function<bool()>& done, int limitMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > limitMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    return true;
}

struct TResult {
    double worstStallMs = 0, worstStallCpuMs = 0;
    double worstFillMs = 0, meanFillMs = 0;
    int rounds = 0;
    int rows = 0;
    bool ok = true;
};

class TBench {
public:
    TBench(int pageSetType, const QString& path, const char* pageClass, const std::function<void(VeskSim::TSimSwitch&)>& setUp)
        : m_Switch(w.AddSwitch(WindowTest::TPageWindow::SampleModel(pageSetType)))
    {
        setUp(m_Switch);
        m_Ok = w.Open() && w.SelectDevice(m_Switch) && w.LogIn(m_Switch) && w.OpenPage(path);
        m_Page = WindowTest::TPageWindow::Find<QWidget>(w.PageArea(), pageClass);
        m_List = WindowTest::TPageWindow::Find<QTreeView>(m_Page, "m_List");
        m_Ok = m_Ok && m_List;
        if (!m_Ok)
            std::fprintf(stderr, "%s: %s\n", pageClass, w.Error().c_str());
        else
            QObject::connect(m_List->model(), &QAbstractItemModel::modelReset, [this] { ++m_Resets; });
    }
    bool Ok() const { return m_Ok; }
    QAbstractItemModel* Rows() const { return m_List->model(); }

    // Refresh All with the page's replies held, the replies but the last
    // handed over and handled, then the last; ms from handing it over to the
    // list filled (`fills` model resets after it), or -1.
    // `holds`: the replies to hold, by command and count.
    double TimedRefresh(const std::vector<std::pair<Vesk::u16, Vesk::u32>>& holds, int fills)
    {
        std::size_t replies = 0;
        for (const auto& [command, count] : holds) {
            m_Switch.HoldReplies(count, command);
            replies += count;
        }
        w.Window()->findChild<QAction*>("acRefreshAll")->trigger();
        if (!w.Settle(kRoundLimitMs) || m_Switch.HeldCount() != replies)
            return -1;
        std::vector<VeskSim::TDatagram> held = m_Switch.ReleaseHeld();
        for (std::size_t i = 0; i + 1 < held.size(); ++i)
            Hand(held[i]);
        if (!w.Settle(kRoundLimitMs))
            return -1;
        const int resets = m_Resets;
        QElapsedTimer clock;
        clock.start();
        Hand(held.back());
        if (!RunUntil([&] { return m_Resets >= resets + fills; }, kRoundLimitMs))
            return -1;
        return static_cast<double>(clock.nsecsElapsed()) / 1e6;
    }
    void Idle(int ms) { w.Idle(ms); }

    WindowTest::TPageWindow w;

private:
    void Hand(const VeskSim::TDatagram& d) { w.HandReply(m_Switch.Ip(), d); }

    VeskSim::TSimSwitch& m_Switch;
    QWidget* m_Page = nullptr;
    QTreeView* m_List = nullptr;
    int m_Resets = 0;
    bool m_Ok = false;
};

void Record(TResult& r, double fillMs)
{
    if (fillMs < 0) {
        r.ok = false;
        return;
    }
    r.worstFillMs = std::max(r.worstFillMs, fillMs);
    r.meanFillMs += fillMs;
    ++r.rounds;
}

void Finish(TResult& r, TStallMeter& meter)
{
    meter.Stop();
    r.worstStallMs = meter.WorstMs();
    r.worstStallCpuMs = meter.WorstCpuMs();
    r.meanFillMs = r.rounds ? r.meanFillMs / r.rounds : 0;
}

TResult MacTable()
{
    TResult r;
    TBench bench(0, "Monitor And Diagnostic/MAC Address Table", "TModuleMonitorMac", [](VeskSim::TSimSwitch& sw) {
        sw.State<VeskSim::TSimMonitorState>().FillMacTable(kMacEntries, 1); // every entry on the first port
    });
    if (!(r.ok = bench.Ok()))
        return r;
    // 128 records a reply, then the short (here empty) last one.
    const auto replies = static_cast<Vesk::u32>(kMacEntries / Vesk::TPropertyMonitorMac::kPageRows + 1);
    TStallMeter meter;
    meter.Start();
    for (int round = 0; round < kMacRounds && r.ok; ++round) {
        Record(r, bench.TimedRefresh({{Vesk::kCmdMonitorMacGet, replies}}, 1));
        r.rows = bench.Rows()->rowCount();
        for (int column : {0, 0, 1, 1, 2, 2}) {
            auto* list = WindowTest::TPageWindow::Find<QTreeView>(bench.w.PageArea(), "m_List");
            emit list->header()->sectionClicked(column);
            bench.Idle(20);
        }
    }
    Finish(r, meter);
    return r;
}

TResult PortCounters()
{
    TResult r;
    TBench bench(4, "Port/Port Counters", "TModuleMonitorPortCounter", [](VeskSim::TSimSwitch&) {});
    if (!(r.ok = bench.Ok()))
        return r;
    TStallMeter meter;
    meter.Start();
    // Refresh All reads the names and both halves; the page fills on each half.
    for (int round = 0; round < kCounterRounds && r.ok; ++round) {
        Record(r, bench.TimedRefresh(
            {{Vesk::kCmdPortNameGet, 1}, {Vesk::kCmdMonitorPortCounterGet, 1}, {Vesk::kCmdMonitorPortCounter2Get, 1}}, 1));
        r.rows = bench.Rows()->rowCount();
        bench.Idle(10);
    }
    Finish(r, meter);
    return r;
}

TResult IdleWindow(int ms)
{
    TResult r;
    TBench bench(0, "Monitor And Diagnostic/MAC Address Table", "TModuleMonitorMac", [](VeskSim::TSimSwitch&) {});
    if (!(r.ok = bench.Ok()))
        return r;
    TStallMeter meter;
    meter.Start();
    bench.Idle(ms);
    Finish(r, meter);
    return r;
}

void Print(const char* name, const TResult& r)
{
    std::printf("%-34s %6s %7d %6d %12.1f %12.1f %12.1f %12.1f\n", name, r.ok ? "ok" : "FAILED", r.rows, r.rounds,
                r.worstStallMs, r.worstStallCpuMs, r.worstFillMs, r.meanFillMs);
}

} // namespace

int main(int argc, char** argv)
{
    const auto app = VeskBench::MakeBenchApplication(argc, argv);
    QElapsedTimer clock;
    clock.start();
    const TResult mac = MacTable();
    const TResult counters = PortCounters();
    const TResult idle = IdleWindow(static_cast<int>(std::min<qint64>(clock.elapsed() / 2, 5000)));
    std::printf("\n%-34s %6s %7s %6s %12s %12s %12s %12s\n", "run", "", "rows", "rounds", "stall ms", "stall cpu ms",
                "worst fill", "mean fill");
    Print("MAC table 16,384, fill + 6 sorts", mac);
    Print("Port Counters 28 ports, refresh", counters);
    Print("idle window (peer)", idle);
    if (idle.worstStallMs > 0)
        std::printf("largest stall / idle: MAC table %.1f, Port Counters %.1f\n", mac.worstStallMs / idle.worstStallMs,
                    counters.worstStallMs / idle.worstStallMs);
    return mac.ok && counters.ok && idle.ok ? 0 : 1;
}
