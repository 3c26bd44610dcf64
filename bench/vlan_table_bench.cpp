// The VLAN Table page of the real main window (offscreen) listing every VLAN
// of a simulated 28-port switch in 802.1Q mode: 4,094 VLANs, 33 reply
// datagrams. Each run leaves the page, opens it again and hands the switch's
// replies to the window one per turn of the event loop, as the device socket
// does, while a 1 ms timer measures the gaps the event loop sees. Reported:
// the largest gap (the longest the window stood still; goal under 50 ms), and
// the time from handing over the last reply to the filled list. The peer in
// the same run is the same page for a switch of 148 VLANs (two datagrams),
// as a ratio.
//
// Every run is bounded: a fixed number of openings, each within 20 s.

#include "bench/BenchApplication.h"
#include "bench/StallMeter.h"

#include "tests/sim/SimVlan.h"
#include "tests/window/PageWindow.h"

#include <QAbstractItemView>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <map>
#include <string>

namespace {

constexpr int kOpenings = 5;
constexpr int kOpeningLimitMs = 20000;
const QString kTablePath = "Protocol/Vlan/VLAN Table";
const QString kOtherPath = "Protocol/Vlan/VLAN";

struct TOpening {
    bool filled = false;
    double worstGapMs = 0;
    double worstGapCpuMs = 0;
    double lastReplyToFilledMs = 0;
    double openToFilledMs = 0;
    int datagrams = 0;
};

struct TRun {
    int vlans = 0;
    int openings = 0;
    int failed = 0;
    double worstGapMs = 0;
    double worstGapCpuMs = 0;
    double worstLastReplyToFilledMs = 0;
    double meanLastReplyToFilledMs = 0;
    double meanOpenToFilledMs = 0;
    int datagrams = 0;
};

std::map<int, TRun> g_Runs;

// One opening of the page: the replies go to the window one per turn.
TOpening Open(WindowTest::TPageWindow& w, QAbstractItemView* list, int vlans)
{
    TOpening opening;
    if (!w.ClickPage(kOtherPath) || !w.Settle())
        return opening;

    QElapsedTimer clock;
    clock.start();
    qint64 lastHanded = 0, filledAt = -1;
    QEventLoop loop;
    const auto connection = QObject::connect(list->model(), &QAbstractItemModel::modelReset, [&] {
        if (list->model()->rowCount() == vlans && filledAt < 0) {
            filledAt = clock.nsecsElapsed();
            loop.quit();
        }
    });
    VeskBench::TStallMeter meter;
    QTimer deliver;
    deliver.setInterval(0);
    QObject::connect(&deliver, &QTimer::timeout, [&] {
        const std::size_t handed =
            w.net.Deliver([&](Vesk::u32 from, VeskSim::TDatagram& d) { w.HandReply(from, d); }, 1);
        if (handed > 0) {
            lastHanded = clock.nsecsElapsed();
            ++opening.datagrams;
        }
    });
    QTimer::singleShot(kOpeningLimitMs, &loop, &QEventLoop::quit);
    deliver.start();
    meter.Start();
    if (w.ClickPage(kTablePath))
        loop.exec();
    meter.Stop();
    deliver.stop();
    QObject::disconnect(connection);
    opening.filled = filledAt >= 0;
    opening.worstGapMs = meter.WorstMs();
    opening.worstGapCpuMs = meter.WorstCpuMs();
    opening.lastReplyToFilledMs = opening.filled ? static_cast<double>(filledAt - lastHanded) / 1e6 : 0;
    opening.openToFilledMs = opening.filled ? static_cast<double>(filledAt) / 1e6 : 0;
    w.Settle();
    return opening;
}

void BM_VlanTable(benchmark::State& state)
{
    const int vlans = static_cast<int>(state.range(0));
    for (auto _ : state) {
        WindowTest::TPageWindow w;
        VeskSim::TSimSwitch& sw = w.AddSwitch(WindowTest::TPageWindow::SampleModel(4));
        auto& s = sw.State<VeskSim::TSimVlanState>();
        s.mode = 2;
        s.FillVlans(static_cast<std::size_t>(vlans), sw.Model().type.PortNum);
        if (!w.Open() || !w.SelectDevice(sw) || !w.LogIn(sw) || !w.OpenPage(kTablePath)) {
            state.SkipWithError(w.Error().c_str());
            return;
        }
        auto* list = WindowTest::TPageWindow::Find<QAbstractItemView>(w.ShownPage(), "m_List");
        if (!list) {
            state.SkipWithError("no VLAN list");
            return;
        }
        TRun run;
        run.vlans = vlans;
        double sumLast = 0, sumOpen = 0;
        for (int i = 0; i < kOpenings; ++i) {
            const TOpening o = Open(w, list, vlans);
            ++run.openings;
            if (!o.filled) {
                ++run.failed;
                continue;
            }
            run.worstGapMs = std::max(run.worstGapMs, o.worstGapMs);
            run.worstGapCpuMs = std::max(run.worstGapCpuMs, o.worstGapCpuMs);
            run.worstLastReplyToFilledMs = std::max(run.worstLastReplyToFilledMs, o.lastReplyToFilledMs);
            sumLast += o.lastReplyToFilledMs;
            sumOpen += o.openToFilledMs;
            run.datagrams = o.datagrams;
        }
        const int filled = run.openings - run.failed;
        run.meanLastReplyToFilledMs = filled > 0 ? sumLast / filled : 0;
        run.meanOpenToFilledMs = filled > 0 ? sumOpen / filled : 0;
        g_Runs[vlans] = run;
        state.counters["worst_stall_ms"] = run.worstGapMs;
        state.counters["worst_stall_cpu_ms"] = run.worstGapCpuMs;
        state.counters["last_reply_to_filled_ms"] = run.meanLastReplyToFilledMs;
        state.counters["open_to_filled_ms"] = run.meanOpenToFilledMs;
        state.counters["not_filled"] = run.failed;
    }
}

void PrintSummary()
{
    std::printf("\nVLAN Table page, 28-port switch, %d openings each (limit %d ms):\n", kOpenings, kOpeningLimitMs);
    std::printf("%7s %10s %15s %13s %22s %22s %18s %11s\n", "VLANs", "datagrams", "worst stall ms", "worst cpu ms",
                "last reply->filled ms", "worst last->filled ms", "open->filled ms", "not filled");
    for (const auto& [vlans, r] : g_Runs)
        std::printf("%7d %10d %15.1f %13.1f %22.1f %22.1f %18.1f %11d\n", vlans, r.datagrams, r.worstGapMs,
                    r.worstGapCpuMs, r.meanLastReplyToFilledMs, r.worstLastReplyToFilledMs, r.meanOpenToFilledMs,
                    r.failed);
    if (g_Runs.count(4094) && g_Runs.count(148) && g_Runs[148].meanLastReplyToFilledMs > 0)
        std::printf("last reply->filled, 4094 / 148 VLANs: %.1f (the VLAN ratio is %.1f)\n",
                    g_Runs[4094].meanLastReplyToFilledMs / g_Runs[148].meanLastReplyToFilledMs, 4094.0 / 148.0);
}

} // namespace

int main(int argc, char** argv)
{
    const auto app = VeskBench::MakeBenchApplication(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RegisterBenchmark("BM_VlanTable", BM_VlanTable)
        ->Arg(148)
        ->Arg(4094)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RunSpecifiedBenchmarks();
    PrintSummary();
    benchmark::Shutdown();
    return 0;
}
