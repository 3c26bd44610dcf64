// Status monitor polling 1,000 and 10,000 simulated switches (the argument)
// over UDP on loopback: one round is a Ping2 to every listed switch and
// every answer stored in its row, through the real socket, receive thread,
// dispatcher and monitor frame. The reported time is the program's CPU time
// per round: the process's CPU time less that of the thread serving the
// simulated switches; max_stall_ms is the longest gap between ticks of a
// 1 ms timer during the rounds. A reply the program does not receive ends
// its row's round by the 5 s query timeout (offline_rows counts them;
// wall_ms shows the wait). The switches are served from one wildcard socket
// on the device port: run it in a network namespace of its own, e.g.
//   ip netns add bench && ip netns exec bench sh -c 'ip link set lo up && status_poll_bench'
// A round that does not end within 10 s ends the run, which says so.
#include "bench/BenchApplication.h"
#include "tests/fixtures/MainWindowControls.h"
#include "bench/ShellBench.h"
#include "bench/StallMeter.h"

#include "app/shell/MainForm.h"
#include "platform/qt/ShellServices.h"
#include "app/status/StatusFrame.h"

#include "protocol/VeskAddress.h"
#include "protocol/VeskDeviceType.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

constexpr int kRoundLimitMs = 10000; // a round that takes longer fails the run

using VeskBench::CpuSeconds;

// 127.74.0.1 onwards, 250 switches per /24.
Vesk::u32 SwitchIp(int i) { return VeskBench::RangeIp(Vesk::StringToIp("127.74.0.0"), static_cast<Vesk::u32>(i)); }

void BM_StatusPollRound(benchmark::State& state)
{
    const int kSwitches = static_cast<int>(state.range(0));
    const VeskSim::TSimModel model = VeskSim::TSimModel::FromText("BenchMonitorModel", 8);
    const int row = model.Register();
    VeskSim::TSimSwitchSet switches;
    for (int i = 0; i < kSwitches; ++i)
        switches.Add(Vesk::TMacAddr::FromU64(0x020000740000u + static_cast<Vesk::u64>(i)), SwitchIp(i), model);
    VeskBench::TServedSwitches served(switches);
    if (!served.Start(state, std::chrono::minutes(3)))
        return;

    TQtShellServices services;
    {
        TMainForm form(VeskBench::BenchShellSetup(&services));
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
        if (!waitRound()) {
            std::fprintf(stderr, "status poll of %d switches: the first round did not complete in %d ms\n", kSwitches,
                         kRoundLimitMs);
            state.SkipWithError("the first round did not complete");
        }

        // Rows offline after a round: answers the program did not receive.
        auto offline = [&] {
            int n = 0;
            for (int i = 0; i < monitor->List()->Count(); ++i)
                n += (monitor->List()->At(i)->flags & Status::kStatusOffline) != 0;
            return n;
        };
        double sim = 0, wall = 0, ui = 0, lost = 0, stall = 0;
        for (auto _ : state) {
            answers = 0;
            QElapsedTimer clock;
            clock.start();
            const double process0 = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
            const double serving0 = served.CpuSeconds();
            const double ui0 = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
            VeskBench::TStallMeter stalls;
            stalls.Start();
            monitor->Refresh(true);
            const bool complete = waitRound();
            stalls.Stop();
            stall = std::max(stall, stalls.WorstMs());
            if (!complete) {
                std::fprintf(stderr, "status poll of %d switches: a round did not complete in %d ms (%d answers)\n",
                             kSwitches, kRoundLimitMs, answers);
                state.SkipWithError("a round did not complete in time");
                break;
            }
            const double servingCpu = served.CpuSeconds() - serving0;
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
            state.counters["max_stall_ms"] = stall;
            std::fprintf(stderr,
                         "status poll of %d switches: %.0f rounds, per round %.1f ms wall, %.1f ms ui-thread cpu, "
                         "largest stall %.1f ms, %.1f offline rows\n",
                         kSwitches, rounds, 1000 * wall / rounds, 1000 * ui / rounds, stall, lost / rounds);
        }
        state.counters["switches"] = kSwitches;
    }
    served.Stop();
    Vesk::DeleteAllDevices();
}

BENCHMARK(BM_StatusPollRound)
    ->ArgName("switches")
    ->Arg(1000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK(BM_StatusPollRound)
    ->ArgName("switches")
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    const auto app = VeskBench::MakeBenchApplication(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
