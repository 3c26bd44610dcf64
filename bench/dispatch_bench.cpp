// Cost of dispatching one reply to its session while few or very many other
// sessions are live. The live list is indexed by command and MAC, so the
// figure must not grow with the sessions of other devices and commands.
//
// Both runs use the same device map; only the number of live sessions
// differs, so the ratio shows the live list alone.

#include "bench/BenchSupport.h"
#include "protocol/VeskCommands.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

namespace {

using namespace VeskBench;

constexpr int kOtherDevices = 25000;
constexpr u32 kTargetIp = 0x7F000001;

// Starts one session of a kind chosen by `i`, so the background spreads
// over several commands.
void StartBackgroundSession(TDevice* device, int i)
{
    TSession* s = nullptr;
    switch (i % 3) {
    case 0: s = new TSessionVeskLogin; break;
    case 1: s = new TSessionVeskPing2(1000); break;
    default: s = new TSessionVeskSipGet; break;
    }
    TSession::Start(std::unique_ptr<TSession>(s), device, nullptr);
}

constexpr int kFewSessions = 10;
constexpr int kManySessions = 100000;

// The ns per reply of the last run with few sessions (benchmark repeats a
// run with growing iteration counts; the last one is the reported one).
double g_BaselineNs = 0;

void BM_DispatchReply(benchmark::State& state)
{
    TBenchProtocol protocol;
    std::vector<TDevice*> others;
    others.reserve(kOtherDevices);
    for (int i = 0; i < kOtherDevices; ++i) {
        TDevice* d = FindDevice(TMacAddr::FromU64(0x020000000000ULL + static_cast<u64>(i) + 1), true);
        d->SetIp(0x0A000000u + static_cast<u32>(i));
        others.push_back(d);
    }
    // Background sessions: the target's own other commands first, then the
    // other devices with every command, the target's among them.
    TDevice* target = FindDevice(TMacAddr::FromU64(0x02AA00000001ULL), true);
    target->SetIp(kTargetIp);
    const auto live = static_cast<int>(state.range(0));
    StartBackgroundSession(target, 0);
    StartBackgroundSession(target, 1);
    for (int i = 2; i < live; ++i)
        StartBackgroundSession(others[static_cast<std::size_t>(i) % others.size()], i);

    std::vector<u8> reply(kHeaderSize + 4, 0);
    EncodeHeader(reply.data(), kCmdSipGet, 0, 4, target->GetMac());
    const auto length = static_cast<u16>(reply.size());

    const auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) {
        auto* s = new TSessionVeskSipGet;
        if (!TSession::Start(std::unique_ptr<TSession>(s), target, nullptr)) {
            state.SkipWithError("start refused");
            break;
        }
        if (DispatchDatagram(kTargetIp, length, reply.data()) != 0) {
            state.SkipWithError("reply not taken");
            break;
        }
    }
    const double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - begin).count() /
                      static_cast<double>(state.iterations());

    state.counters["live_sessions"] = static_cast<double>(GetLiveSessionCount());
    state.counters["ns_per_reply"] = ns;
    if (live == kFewSessions)
        g_BaselineNs = ns;
    else if (g_BaselineNs > 0)
        state.counters["ratio_to_few"] = ns / g_BaselineNs;
}

BENCHMARK(BM_DispatchReply)->Arg(kFewSessions)->Arg(kManySessions)->Unit(benchmark::kNanosecond);

} // namespace

BENCHMARK_MAIN();
