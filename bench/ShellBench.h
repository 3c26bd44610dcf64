// What the window benchmarks against many simulated switches share: the
// switch set served from one wildcard socket on a thread whose processor
// time is measured apart, the window's setup without the machine's real
// networks, and a count of the devices that have a name, kept as the
// program's device callbacks arrive (no scan of the window or the device map).
#pragma once

#include "app/shell/DeviceTree.h"
#include "app/startup/DeviceModelFile.h"
#include "app/shell/ShellSetup.h"
#include "bench/BenchApplication.h"
#include "bench/StallMeter.h"
#include "tests/sim/udp/SimUdpServer.h"

#include "protocol/VeskDevice.h"
#include "protocol/VeskDeviceType.h"
#include "protocol/VeskSession.h"

#include <benchmark/benchmark.h>

#include <QEventLoop>
#include <QTimer>

#include <pthread.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
#include <string>
#include <thread>
#include <unordered_set>
#include <vector>

namespace VeskBench {

inline double CpuSeconds(clockid_t clock)
{
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Switch i of a benchmark's range: 250 addresses per /24 from base + 1.
inline Vesk::u32 RangeIp(Vesk::u32 base, Vesk::u32 i) { return base + ((i / 250) << 8) + i % 250 + 1; }

inline TShellSetup BenchShellSetup(TShellServices* services)
{
    TShellSetup setup;
    setup.services = services;
    setup.localSubnets = [] { return TIpMaskVector{}; }; // never the machine's real networks
    setup.syslogPort = 0;
    return setup;
}

// Serves every switch of the set from one wildcard socket on the device
// port, on a thread of its own, until the object ends or the deadline.
class TServedSwitches {
public:
    explicit TServedSwitches(VeskSim::TSimSwitchSet& set) : m_Set(set) {}
    ~TServedSwitches() { Stop(); }
    // False (the benchmark skipped with the reason) when the port is taken:
    // the benchmarks run in a network namespace of their own.
    bool Start(benchmark::State& state, std::chrono::seconds limit)
    {
        std::string error;
        if (!m_Set.OpenShared(Vesk::kDevicePort, error)) {
            error += " (run the benchmark in a network namespace of its own)";
            state.SkipWithError(error.c_str());
            return false;
        }
        const auto deadline = std::chrono::steady_clock::now() + limit;
        m_Thread = std::thread([this, deadline] { m_Set.server.Run(m_Stop, deadline, 20); });
        pthread_getcpuclockid(m_Thread.native_handle(), &m_Clock);
        return true;
    }
    void Stop()
    {
        m_Stop = true;
        if (m_Thread.joinable())
            m_Thread.join();
        m_Set.server.Close();
    }
    // Processor time of the serving thread so far.
    double CpuSeconds() const { return m_Thread.joinable() ? VeskBench::CpuSeconds(m_Clock) : 0; }

private:
    VeskSim::TSimSwitchSet& m_Set;
    std::atomic<bool> m_Stop{false};
    std::thread m_Thread;
    clockid_t m_Clock{};
};

// Stands between the device map and the window's device tree while it
// lives, passing every callback on, and counts the devices with a name.
class TNamedCounter final : public Vesk::TDeviceCallback {
public:
    TNamedCounter() : m_Inner(Vesk::GetDeviceCallback()), m_Tree(dynamic_cast<TDeviceTree*>(m_Inner))
    {
        Vesk::SetDeviceCallback(this);
    }
    ~TNamedCounter() { Vesk::SetDeviceCallback(m_Inner); }
    TNamedCounter(const TNamedCounter&) = delete;
    TNamedCounter& operator=(const TNamedCounter&) = delete;

    std::size_t Named() const { return m_Named.size(); }
    // Devices with a node in the window's tree.
    std::size_t InTree() const { return m_Tree ? m_Tree->DeviceCount() : 0; }

    void OnDeviceAdded(Vesk::TDevice* d) override
    {
        Pass(d, [&](auto* c) { c->OnDeviceAdded(d); });
    }
    void OnDeviceRemoved(Vesk::TDevice* d) override
    {
        m_Named.erase(d);
        if (m_Inner)
            m_Inner->OnDeviceRemoved(d);
    }
    void OnFlagsChanged(Vesk::TDevice* d, Vesk::u32 bits) override
    {
        Pass(d, [&](auto* c) { c->OnFlagsChanged(d, bits); });
    }
    void OnIpChanged(Vesk::TDevice* d) override
    {
        Pass(d, [&](auto* c) { c->OnIpChanged(d); });
    }
    void OnTypeChanged(Vesk::TDevice* d) override
    {
        Pass(d, [&](auto* c) { c->OnTypeChanged(d); });
    }
    void OnNameChanged(Vesk::TDevice* d) override
    {
        Pass(d, [&](auto* c) { c->OnNameChanged(d); });
    }

private:
    template <class F>
    void Pass(Vesk::TDevice* d, F&& call)
    {
        if (m_Inner)
            call(m_Inner);
        if (d->GetName().empty())
            m_Named.erase(d);
        else
            m_Named.insert(d);
    }
    Vesk::TDeviceCallback* m_Inner;
    TDeviceTree* m_Tree;
    std::unordered_set<Vesk::TDevice*> m_Named;
};

// The first three models of the model table, for switches taken in turn.
inline std::vector<VeskSim::TSimModel> SampleModels()
{
    std::vector<VeskSim::TSimModel> models;
    for (int row = 1; row <= 3 && row < Vesk::GetTypeCount(); ++row)
        models.push_back(VeskSim::TSimModel::FromTypeRow(row));
    return models;
}

// What one run until every switch is named saw.
struct TNamedRun {
    std::size_t named = 0, inTree = 0;
    double seconds = 0;         // until all named, or the deadline
    double inTreeSeconds = -1;  // until all in the tree; -1: never
    double inTreeStallMs = 0;   // largest stall until then
    double cpu = 0, simCpu = 0; // the program's and the serving thread's
    double stallMs = 0, stallCpuMs = 0;
    bool Complete(std::size_t count) const { return named >= count && inTree >= count; }
};

// Runs `start` (inside the measured span) and the event loop until `count`
// devices are in the tree and named or the deadline passes. Progress is read
// every 20 ms from the counter, in O(1).
inline TNamedRun RunUntilNamed(TServedSwitches& served, std::size_t count, std::chrono::seconds deadline,
                               const std::function<void()>& start)
{
    using Clock = std::chrono::steady_clock;
    TNamedRun run;
    TNamedCounter counter;
    TStallMeter stalls;
    const double cpuStart = VeskBench::CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    const double simStart = served.CpuSeconds();
    const auto begin = Clock::now();
    auto since = [&] { return std::chrono::duration<double>(Clock::now() - begin).count(); };
    stalls.Start();
    start();
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, [&] {
        run.named = counter.Named();
        run.inTree = counter.InTree();
        if (run.inTree >= count && run.inTreeSeconds < 0) {
            run.inTreeSeconds = since();
            run.inTreeStallMs = stalls.WorstMs();
        }
        if (run.Complete(count) || Clock::now() - begin >= deadline)
            loop.quit();
    });
    check.start(20);
    loop.exec();
    stalls.Stop();
    run.seconds = since();
    run.simCpu = served.CpuSeconds() - simStart;
    run.cpu = VeskBench::CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - cpuStart - run.simCpu;
    run.stallMs = stalls.WorstMs();
    run.stallCpuMs = stalls.WorstCpuMs();
    return run;
}

// The main of a benchmark that needs the model table.
inline int RunWithModels(int argc, char** argv, const char* modelFile)
{
    const auto app = MakeBenchApplication(argc, argv);
    if (!LoadDeviceModelFile(modelFile, StartupModels())) {
        std::fprintf(stderr, "%s: %s\n", kLoadDevicesError, modelFile);
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace VeskBench
