// The address-range planner: its cost follows the number of devices, not the
// width of the range. Each case runs over a narrow range (a /16 of 65534
// hosts) and over the widest one (1.0.0.1 to 223.255.255.254), so the two
// figures for the same device count should be alike; the /32 case, which
// has no host at all, must answer at once over the widest range.

#include "protocol/VeskAddressPlan.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>

namespace {

using Vesk::u32;

constexpr u32 kNarrowBegin = 0x0A000001; // 10.0.0.1
constexpr u32 kNarrowEnd = 0x0A00FFFE;   // 10.0.255.254
constexpr u32 kWideBegin = 0x01000001;   // 1.0.0.1
constexpr u32 kWideEnd = 0xDFFFFFFE;     // 223.255.255.254

void Plan(benchmark::State& state, u32 begin, u32 end, u32 mask)
{
    const auto devices = static_cast<std::size_t>(state.range(0));
    // A gateway and two DNS servers inside the range, as the page passes them.
    const Vesk::TAddressPlanRequest request{begin, end, mask, {begin + 1, begin + 7, begin + 300}, devices};
    std::size_t planned = 0;
    for (auto _ : state) {
        const Vesk::TAddressPlan plan = Vesk::PlanAddresses(request);
        planned = plan.addresses.size();
        benchmark::DoNotOptimize(plan.addresses.data());
    }
    state.counters["planned"] = static_cast<double>(planned);
    // Items are addresses handed out, so the /32 case counts none.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(planned));
}

void NarrowRangeSlash24(benchmark::State& state) { Plan(state, kNarrowBegin, kNarrowEnd, 0xFFFFFF00); }
void WideRangeSlash24(benchmark::State& state) { Plan(state, kWideBegin, kWideEnd, 0xFFFFFF00); }
void WideRangeSlash30(benchmark::State& state) { Plan(state, kWideBegin, kWideEnd, 0xFFFFFFFC); }
void WideRangeNoHostSlash32(benchmark::State& state) { Plan(state, kWideBegin, kWideEnd, 0xFFFFFFFF); }

BENCHMARK(NarrowRangeSlash24)->RangeMultiplier(8)->Range(8, 4096);
BENCHMARK(WideRangeSlash24)->RangeMultiplier(8)->Range(8, 4096);
BENCHMARK(WideRangeSlash30)->RangeMultiplier(8)->Range(8, 4096);
BENCHMARK(WideRangeNoHostSlash32)->RangeMultiplier(8)->Range(8, 4096);

} // namespace

BENCHMARK_MAIN();
