// The main window against 1,000 simulated switches over UDP on loopback: the
// real socket, receive thread, dispatcher, device tree and basic-settings
// chain, the window shown offscreen. Reports
//   - start-up: from creating the main window to its first painted frame;
//   - discovery: from the Discovery action until every switch shows its name
//     in the tree, the processor time our side used meanwhile (the simulated
//     switches' thread is measured and taken out), and the largest stall of
//     the event loop, seen as the lateness of a 10 ms timer.
// Every switch has its own address in 127.70.0.0/16; nothing else is sent to.
// The run is bounded: it gives up after kDeadline and reports what it saw.
#include "app/shell/MainForm.h"
#include "tests/fixtures/MainWindowControls.h"
#include "app/shell/ModuleTree.h"
#include "platform/qt/ShellServices.h"
#include "pages/AllPages.h"
#include "pages/wizards/WizardPages.h"
#include "app/startup/DeviceModelFile.h"

#include "bench/BenchApplication.h"
#include "bench/LoopbackBench.h"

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

constexpr u32 kSwitchCount = 1000;
constexpr auto kDeadline = std::chrono::seconds(60);

double ProcessCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double ThreadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// Switch i answers on 127.70.(i / 250).(i % 250 + 1).
u32 SwitchIp(u32 i) { return Vesk::StringToIp("127.70.0.0") + ((i / 250) << 8) + i % 250 + 1; }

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

// The lateness of a 10 ms timer: how long the event loop was kept from it.
class TStallMeter {
public:
    TStallMeter()
    {
        m_Clock.start();
        m_Timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_Timer, &QTimer::timeout, [this] {
            const qint64 now = m_Clock.nsecsElapsed();
            if (m_Last >= 0)
                maxStallMs = std::max(maxStallMs, static_cast<double>(now - m_Last) / 1e6 - kTickMs);
            m_Last = now;
        });
        m_Timer.start(kTickMs);
    }
    static constexpr int kTickMs = 10;
    double maxStallMs = 0;

private:
    QElapsedTimer m_Clock;
    QTimer m_Timer;
    qint64 m_Last = -1;
};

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

void BM_Discovery1000Switches(benchmark::State& state)
{
    // Three sample models, taken in turn.
    std::vector<VeskSim::TSimModel> models;
    for (int row = 1; row <= 3 && row < Vesk::GetTypeCount(); ++row)
        models.push_back(VeskSim::TSimModel::FromTypeRow(row));
    if (models.empty()) {
        state.SkipWithError("no device models");
        return;
    }
    VeskSim::TSimSwitchSet switches;
    for (u32 i = 0; i < kSwitchCount; ++i) {
        Vesk::u8 mac[6] = {0x02, 0x46, 0, 0, static_cast<Vesk::u8>(i >> 8), static_cast<Vesk::u8>(i)};
        switches.Add(Vesk::TMacAddr(mac), SwitchIp(i), models[i % models.size()]);
    }
    if (!VeskBench::ServeOnDevicePort(switches, state))
        return;
    TQtShellServices services;
    for (auto _ : state) {
        ResetState();
        std::atomic<bool> stop{false};
        std::atomic<double> simCpu{0};
        std::thread serving([&] {
            const double begin = ThreadCpuSeconds();
            switches.server.Run(stop, std::chrono::steady_clock::now() + kDeadline + std::chrono::seconds(10), 20);
            simCpu = ThreadCpuSeconds() - begin;
        });
        std::size_t named = 0;
        double seconds = 0, cpu = 0, stallMs = 0;
        {
            TMainForm form(BenchSetup(&services));
            if (!form.EventOnMainFormCreate()) {
                state.SkipWithError("the window could not be created");
                stop = true;
                serving.join();
                return;
            }
            Filter::TFilterSettings& s = MainWindow::FilterDialog(&form)->Core()->Settings();
            for (VeskSim::TSimSwitch* sw : switches.served)
                s.unicast.push_back({sw->Ip(), 0xFFFFFFFFu});
            // The sort mode of the device tree: 0 one group, 2 one group per address.
            MainWindow::ChooseSortMode(&form, static_cast<int>(state.range(0)));
            form.resize(1280, 800);
            form.show();
            QApplication::processEvents();

            auto countNamed = [&] {
                std::size_t n = 0;
                for (auto& [mac, device] : Vesk::GetDeviceMap())
                    n += MainWindow::DeviceNode(&form, device) && !device->GetName().empty();
                return n;
            };
            TStallMeter stalls;
            const double cpuStart = ProcessCpuSeconds();
            const auto start = Clock::now();
            MainWindow::Action(&form, "acDiscovery")->trigger();
            // Looked at every 20 ms from inside the event loop, which otherwise
            // runs undisturbed.
            QEventLoop loop;
            QTimer check;
            QObject::connect(&check, &QTimer::timeout, [&] {
                named = countNamed();
                if (named >= kSwitchCount || Clock::now() - start >= kDeadline)
                    loop.quit();
            });
            check.start(20);
            loop.exec();
            seconds = std::chrono::duration<double>(Clock::now() - start).count();
            stop = true;
            serving.join();
            cpu = ProcessCpuSeconds() - cpuStart - simCpu;
            stallMs = stalls.maxStallMs;
        }
        state.SetIterationTime(seconds);
        state.counters["named"] = static_cast<double>(named);
        state.counters["discovery_s"] = seconds;
        state.counters["cpu_s"] = cpu;
        state.counters["sim_cpu_s"] = simCpu.load();
        state.counters["max_stall_ms"] = stallMs;
        std::fprintf(stderr,
                     "sort mode %d: named %zu of %u in %.2f s, cpu %.2f s (switches %.2f s), largest stall %.1f ms\n",
                     static_cast<int>(state.range(0)), named, kSwitchCount, seconds, cpu, simCpu.load(), stallMs);
        if (named < kSwitchCount)
            state.SkipWithError("not every switch was named before the deadline");
    }
}

BENCHMARK(BM_StartupToFirstPaint)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Discovery1000Switches)
    ->Arg(0)
    ->Arg(2)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    const auto app = VeskBench::MakeBenchApplication(argc, argv);
    if (!LoadDeviceModelFile(PELLANOR_DEVICE_MODELS, StartupModels())) {
        std::fprintf(stderr, "%s: %s\n", kLoadDevicesError, PELLANOR_DEVICE_MODELS);
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
