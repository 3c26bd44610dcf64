// Heap bytes per device for 10,000 devices in the device map, each with a
// name, an address, a model row and its usual feature properties. A counting
// global operator new/delete in this program measures what creating the
// devices leaves allocated.

#include "bench/CountingHeap.h"
#include "protocol/VeskCommands.h"
#include "protocol/VeskDevice.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

using namespace Vesk;
using VeskBench::g_Allocations;
using VeskBench::g_LiveBytes;

constexpr int kDevices = 10000;

// The feature data every discovered device carries once the usual queries
// answered. Add a feature's data class here to count it too.
template <class... Features>
struct TFeatureList {
    static void CreateOn(TDevice* device) { (GetProperty<Features>(device), ...); }
};
using TUsualFeatures = TFeatureList<TPropertyVeskPing2, TPropertyVeskSip>;

void CreateDevices()
{
    char name[32];
    for (int i = 0; i < kDevices; ++i) {
        TDevice* d = FindDevice(TMacAddr::FromU64(0x020000000000ULL + static_cast<u64>(i) + 1), true);
        d->SetIp(0x0A000000u + static_cast<u32>(i));
        d->SetTypeIndex(1 + i % 6);
        std::snprintf(name, sizeof name, "Floor-%02d-Rack-%02d-Sw%05d", i / 1000, i / 100 % 10, i);
        d->SetName(name);
        TUsualFeatures::CreateOn(d);
    }
}

void BM_DeviceMemory(benchmark::State& state)
{
    std::size_t bytes = 0;
    std::size_t allocations = 0;
    for (auto _ : state) {
        const std::size_t bytesBefore = g_LiveBytes;
        const std::size_t allocationsBefore = g_Allocations;
        CreateDevices();
        bytes = g_LiveBytes - bytesBefore;
        allocations = g_Allocations - allocationsBefore;
        state.PauseTiming();
        DeleteAllDevices();
        state.ResumeTiming();
    }
    state.counters["devices"] = kDevices;
    state.counters["bytes_per_device"] = static_cast<double>(bytes) / kDevices;
    state.counters["allocations_per_device"] = static_cast<double>(allocations) / kDevices;
}

BENCHMARK(BM_DeviceMemory)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
