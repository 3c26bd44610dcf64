// Reading the MAC address table of a switch through the real dispatcher, at
// sizes from 1,024 to 16,384 addresses (8 to 128 full pages and a closing
// one). The simulated switch answers once per size, its records spread over
// the ports out of port order; each iteration starts the Get and hands those
// pages over, so only our reply path and the table it builds are timed.
// Entries per second must not fall with the size (linear time).
//
// bytes_per_entry is the heap the finished table holds, per address, as
// the program's counting operator new sees it.

#include "bench/BenchSupport.h"
#include "bench/CountingHeap.h"
#include "tests/sim/SimSwitch.h"
#include "tests/sim/SimSwitching.h"
#include "protocol/features/VeskMonitorMac.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace VeskBench;

constexpr u32 kDeviceIp = 0x7F000002;
constexpr u32 kProgramIp = 0x7F000001;
constexpr u8 kDeviceMac[6] = {0x02, 0xBE, 0x00, 0x00, 0x0A, 0x00};

void BM_MacTable(benchmark::State& state)
{
    TBenchProtocol protocol;
    const VeskSim::TSimModel model = VeskSim::TSimModel::FromText("BENCH-26", 24, 2);
    TDevice* device = protocol.MakeDevice(TMacAddr(kDeviceMac), model.Register(), kDeviceIp);
    const auto entries = static_cast<std::size_t>(state.range(0));

    // The switch's answer, made once.
    VeskSim::TSimSwitch sw(device->GetMac(), kDeviceIp, model);
    sw.State<VeskSim::TSimMonitorState>().FillMacTable(entries, static_cast<u32>(model.PortAndTrunkNum()));
    sw.SetLoggedIn(kProgramIp, true);
    std::vector<u8> request(kHeaderSize + 4, 0);
    EncodeHeader(request.data(), kCmdMonitorMacGet, 0, 4, device->GetMac());
    const std::vector<std::vector<u8>> pages = sw.Handle(request, kProgramIp);

    TPropertyMonitorMac* table = GetProperty<TPropertyMonitorMac>(device);
    std::vector<u8> scratch;
    std::size_t heapBeforeRead = 0;
    for (auto _ : state) {
        // The previous table goes first (the request would empty it too), so
        // the heap grows by the new table alone.
        state.PauseTiming();
        table->Clear();
        heapBeforeRead = g_LiveBytes;
        state.ResumeTiming();
        if (!ReadPages<TSessionMonitorMacGet>(device, pages, scratch)) {
            state.SkipWithError("start refused");
            break;
        }
        if (!table->valid || table->entries.size() != entries) {
            state.SkipWithError("table not complete");
            break;
        }
        benchmark::DoNotOptimize(table->entries.begin());
    }
    const std::size_t held = g_LiveBytes - heapBeforeRead;
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(entries));
    state.SetComplexityN(static_cast<std::int64_t>(entries));
    state.counters["pages"] = static_cast<double>(pages.size());
    state.counters["bytes_per_entry"] = static_cast<double>(held) / static_cast<double>(entries);
}

BENCHMARK(BM_MacTable)
    ->RangeMultiplier(2)
    ->Range(1024, 16384)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
