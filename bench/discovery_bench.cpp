// The main window against 1,000 and 10,000 simulated switches over UDP on
// loopback: the real socket, receive thread, dispatcher, device tree and
// basic-settings chain, the window shown offscreen. Reports
//   - start-up: from creating the main window to its first painted frame;
//   - discovery (arguments: switch count, sort mode of the tree): from the
//     Discovery action until every switch has its node in the tree and its
//     name, the processor time the program used meanwhile (the thread
//     serving the simulated switches is measured and taken out), and the
//     largest stall of the event loop (the longest gap between ticks of a
//     1 ms timer). Progress is the program's own count of tree nodes and the
//     names its device callbacks report, read by a 20 ms timer in O(1);
//   - the regrouping of every device when the sort mode changes to the
//     other grouping and back: until the event loop is free again;
//   - the same again: a second Discovery in the same window, which first
//     deletes every device of the first.
// Every switch has its own address in 127.70.0.0/16, served from one
// wildcard socket: run it in a network namespace of its own, e.g.
//   ip netns add bench && ip netns exec bench sh -c 'ip link set lo up && discovery_bench'
// The run is bounded: it gives up after a deadline (60 s; 120 s for 10,000
// switches) and says so with what it saw.
#include "app/shell/MainForm.h"
#include "tests/fixtures/MainWindowControls.h"
#include "app/shell/ModuleTree.h"
#include "platform/qt/ShellServices.h"
#include "pages/AllPages.h"
#include "pages/wizards/WizardPages.h"
#include "app/startup/DeviceModelFile.h"

#include "bench/BenchApplication.h"
#include "bench/ShellBench.h"
#include "bench/StallMeter.h"

#include "protocol/VeskAddress.h"
#include "protocol/VeskCommands.h"
#include "protocol/VeskDevice.h"
#include "protocol/VeskDeviceType.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>

#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>
#include <thread>

namespace {

using Vesk::u32;
using Clock = std::chrono::steady_clock;

// Switch i answers on 127.70.(i / 250).(i % 250 + 1).
u32 SwitchIp(u32 i) { return VeskBench::RangeIp(Vesk::StringToIp("127.70.0.0"), i); }

TShellSetup BenchSetup(TShellServices* services)
{
    TShellSetup setup;
    setup.services = services;
    setup.wizards = MakeWizardPages;
    setup.localSubnets = [] { return TIpMaskVector{}; }; // never the machine's real networks
    setup.syslogPort = 0;
    return setup;
}

// Notes the first paint of the window or of anything inside it.
class TFirstPaint final : public QObject {
public:
    explicit TFirstPaint(QWidget* window) : m_Window(window) { qApp->installEventFilter(this); }
    ~TFirstPaint() override { qApp->removeEventFilter(this); }
    bool painted = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!painted && event->type() == QEvent::Paint && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            painted = w == m_Window || m_Window->isAncestorOf(w);
        }
        return false;
    }

private:
    QWidget* m_Window;
};

// Chooses a sort mode of the device tree as the operator does and lets the
// window settle: the milliseconds until the event loop is free again.
double RegroupMs(TMainForm& form, int mode)
{
    QElapsedTimer clock;
    clock.start();
    MainWindow::ChooseSortMode(&form, mode);
    QApplication::processEvents();
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

void ResetState()
{
    Vesk::DeleteAllDevices();
    Vesk::DeleteAllLiveSessions();
    ResetModuleTree();
    RegisterAllPages();
}

void BM_StartupToFirstPaint(benchmark::State& state)
{
    TQtShellServices services;
    for (auto _ : state) {
        ResetState();
        const auto start = Clock::now();
        TMainForm form(BenchSetup(&services));
        if (!form.EventOnMainFormCreate()) {
            state.SkipWithError("the window could not be created");
            return;
        }
        TFirstPaint paint(&form);
        form.resize(1280, 800);
        form.show();
        while (!paint.painted && Clock::now() - start < std::chrono::seconds(10))
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        if (!paint.painted) {
            state.SkipWithError("the window was never painted");
            return;
        }
        state.SetIterationTime(seconds);
        state.counters["first_paint_ms"] = seconds * 1e3;
    }
}

void BM_Discovery(benchmark::State& state)
{
    const auto count = static_cast<u32>(state.range(0));
    const int sortMode = static_cast<int>(state.range(1));
    const auto deadline = std::chrono::seconds(count > 1000 ? 120 : 60);
    const std::vector<VeskSim::TSimModel> models = VeskBench::SampleModels();
    if (models.empty()) {
        state.SkipWithError("no device models");
        return;
    }
    VeskSim::TSimSwitchSet switches;
    for (u32 i = 0; i < count; ++i)
        switches.Add(Vesk::TMacAddr::FromU64(0x024600000000u + i), SwitchIp(i), models[i % models.size()]);
    TQtShellServices services;
    for (auto _ : state) {
        ResetState();
        VeskBench::TServedSwitches served(switches);
        if (!served.Start(state, deadline + std::chrono::seconds(10)))
            return;
        VeskBench::TNamedRun run, again;
        double regroupMs = 0, backMs = 0;
        {
            TMainForm form(BenchSetup(&services));
            if (!form.EventOnMainFormCreate()) {
                state.SkipWithError("the window could not be created");
                return;
            }
            Filter::TFilterSettings& s = MainWindow::FilterDialog(&form)->Core()->Settings();
            for (VeskSim::TSimSwitch* sw : switches.served)
                s.unicast.push_back({sw->Ip(), 0xFFFFFFFFu});
            // The sort mode of the device tree: 0 one group, 2 one group per address.
            MainWindow::ChooseSortMode(&form, sortMode);
            form.resize(1280, 800);
            form.show();
            QApplication::processEvents();
            run = VeskBench::RunUntilNamed(served, count, deadline,
                                           [&] { MainWindow::Action(&form, "acDiscovery")->trigger(); });
            // Every device regrouped by the other grouping, and back.
            if (run.Complete(count)) {
                regroupMs = RegroupMs(form, sortMode == 0 ? 2 : 0);
                backMs = RegroupMs(form, sortMode);
            }
            // A second Discovery in the same window first deletes every
            // device the first one found.
            if (run.Complete(count))
                again = VeskBench::RunUntilNamed(served, count, deadline,
                                                 [&] { MainWindow::Action(&form, "acDiscovery")->trigger(); });
            served.Stop();
        }
        state.SetIterationTime(run.seconds);
        state.counters["switches"] = count;
        state.counters["named"] = static_cast<double>(std::min(run.named, run.inTree));
        state.counters["discovery_s"] = run.seconds;
        state.counters["cpu_s"] = run.cpu;
        state.counters["sim_cpu_s"] = run.simCpu;
        state.counters["max_stall_ms"] = run.stallMs;
        state.counters["max_stall_cpu_ms"] = run.stallCpuMs;
        std::fprintf(stderr,
                     "discovery of %u switches, sort mode %d: %zu named and %zu in the tree in %.2f s, "
                     "cpu %.2f s (switches %.2f s), largest stall %.1f ms (%.1f ms of cpu)%s\n",
                     count, sortMode, run.named, run.inTree, run.seconds, run.cpu, run.simCpu, run.stallMs,
                     run.stallCpuMs, run.Complete(count) ? "" : " - DID NOT FINISH before the deadline");
        if (run.Complete(count)) {
            state.counters["regroup_ms"] = regroupMs;
            state.counters["regroup_back_ms"] = backMs;
            std::fprintf(stderr, "  regrouped by the other grouping in %.1f ms, and back in %.1f ms\n", regroupMs,
                         backMs);
            state.counters["again_s"] = again.seconds;
            state.counters["again_max_stall_ms"] = again.stallMs;
            std::fprintf(stderr,
                         "  again in the same window: %zu named in %.2f s, largest stall %.1f ms (%.1f ms of cpu)%s\n",
                         std::min(again.named, again.inTree), again.seconds, again.stallMs, again.stallCpuMs,
                         again.Complete(count) ? "" : " - DID NOT FINISH before the deadline");
        }
        if (!run.Complete(count))
            state.SkipWithError("not every switch was named before the deadline");
    }
}

BENCHMARK(BM_StartupToFirstPaint)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Discovery)
    ->ArgNames({"switches", "sort"})
    ->Args({1000, 0})
    ->Args({1000, 2})
    ->Args({10000, 0})
    ->Args({10000, 2})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return VeskBench::RunWithModels(argc, argv, PELLANOR_DEVICE_MODELS); }
