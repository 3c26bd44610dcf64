// Status monitor polling 1,000 simulated switches over UDP on loopback: one
// round is a Ping2 to every listed switch and every answer stored in its row,
// through the real socket, receive thread, dispatcher and monitor frame.
// The reported time is the program's CPU time per round: the process's CPU
// time less that of the thread serving the simulated switches. A reply the
// program does not receive ends its row's round by the 5 s query timeout
// (offline_rows counts them; wall_ms shows the wait).
#include "bench/BenchApplication.h"
#include "tests/fixtures/MainWindowControls.h"
#include "bench/LoopbackBench.h"

#include "app/shell/MainForm.h"
#include "platform/qt/ShellServices.h"
#include "app/status/StatusFrame.h"

#include "protocol/VeskDeviceType.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <pthread.h>

#include <atomic>
#include <ctime>
#include <memory>
#include <thread>

namespace {

constexpr int kSwitches = 1000;
constexpr int kRoundLimitMs = 10000; // a round that takes longer fails the run

double CpuSeconds(clockid_t clock)
{
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// 127.74.0.1 onwards, 250 switches per /24.
Vesk::u32 SwitchIp(int i)
{
    return (127u << 24) | (74u << 16) | (static_cast<Vesk::u32>(i / 250) << 8) | static_cast<Vesk::u32>(i % 250 + 1);
}

void BM_StatusPollRound(benchmark::State& state)
{
    const VeskSim::TSimModel model = VeskSim::TSimModel::FromText("BenchMonitorModel", 8);
    const int row = model.Register();
    VeskSim::TSimSwitchSet switches;
    for (int i = 0; i < kSwitches; ++i)
        switches.Add(Vesk::TMacAddr::FromU64(0x020000740000u + static_cast<Vesk::u64>(i)), SwitchIp(i), model);
    if (!VeskBench::ServeOnDevicePort(switches, state))
        return;
    std::atomic<bool> stop{false};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    std::thread serving([&] { switches.server.Run(stop, deadline, 20); });
    clockid_t servingClock{};
    pthread_getcpuclockid(serving.native_handle(), &servingClock);

    TQtShellServices services;
    TShellSetup setup;
    setup.services = &services;
    setup.localSubnets = [] { return TIpMaskVector{}; };
    setup.syslogPort = 0;
    {
        TMainForm form(setup);
        form.EventOnMainFormCreate();
        TStatusFrame* monitor = MainWindow::StatusMonitor(&form);
        // The event loop sleeps until the last answer of a round (or the
        // limit): waiting costs no CPU time.
        int answers = 0;
        QEventLoop loop;
        QObject::connect(monitor->List(), &QAbstractItemModel::dataChanged, [&] {
            if (++answers >= kSwitches)
                loop.quit();
        });
        QTimer limit;
        limit.setSingleShot(true);
        QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
        auto waitRound = [&] {
            limit.start(kRoundLimitMs);
            if (answers < kSwitches)
                loop.exec();
            limit.stop();
            return answers >= kSwitches;
        };
        for (int i = 0; i < kSwitches; ++i) {
            Vesk::TDevice* device = Vesk::FindDevice(switches.served[static_cast<std::size_t>(i)]->Mac(), true);
            device->SetTypeIndex(row);
            device->SetIp(SwitchIp(i));
        }
        // Listing a device polls it at once (the first round) and changes
        // its row once before the answer.
        answers = -kSwitches;
        Vesk::TDeviceList all;
        for (const auto& [mac, device] : Vesk::GetDeviceMap())
            all.push_back(device);
        monitor->AddDevices(all);
        if (!waitRound())
            state.SkipWithError("the first round did not complete");

        // Rows offline after a round: answers the program did not receive.
        auto offline = [&] {
            int n = 0;
            for (int i = 0; i < monitor->List()->Count(); ++i)
                n += (monitor->List()->At(i)->flags & Status::kStatusOffline) != 0;
            return n;
        };
        double sim = 0, wall = 0, ui = 0, lost = 0;
        for (auto _ : state) {
            answers = 0;
            QElapsedTimer clock;
            clock.start();
            const double process0 = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
            const double serving0 = CpuSeconds(servingClock);
            const double ui0 = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
            monitor->Refresh(true);
            if (!waitRound()) {
                state.SkipWithError("a round did not complete in time");
                break;
            }
            const double servingCpu = CpuSeconds(servingClock) - serving0;
            state.SetIterationTime(CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - process0 - servingCpu);
            sim += servingCpu;
            ui += CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - ui0;
            wall += static_cast<double>(clock.nsecsElapsed()) * 1e-9;
            lost += offline();
        }
        const double rounds = static_cast<double>(state.iterations());
        if (rounds > 0) {
            state.counters["ui_thread_cpu_ms"] = 1000 * ui / rounds;
            state.counters["sim_cpu_ms"] = 1000 * sim / rounds;
            state.counters["wall_ms"] = 1000 * wall / rounds;
            state.counters["offline_rows"] = lost / rounds;
        }
        state.counters["switches"] = kSwitches;
    }
    stop = true;
    serving.join();
    Vesk::DeleteAllDevices();
}

BENCHMARK(BM_StatusPollRound)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char** argv)
{
    const auto app = VeskBench::MakeBenchApplication(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
