// Reading the 802.1Q membership of a switch holding all 4,094 VLANs on a
// 28-port model: the simulated switch answers once (33 pages of up to 128
// records); each iteration starts the Get and hands those pages to the real
// dispatcher, so only our reply path is timed. The counter bytes_held is what
// the device's property keeps afterwards.

#include "bench/BenchSupport.h"
#include "tests/sim/SimSwitch.h"
#include "tests/sim/SimVlan.h"
#include "protocol/features/VeskVlan8021qPort.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace VeskBench;

constexpr u32 kDeviceIp = 0x7F000002;
constexpr u32 kProgramIp = 0x7F000001;
constexpr u8 kDeviceMac[6] = {0x02, 0xBE, 0x00, 0x00, 0x04, 0x08};
constexpr std::size_t kVlans = 4094;

void BM_Vlan8021qMembership(benchmark::State& state)
{
    TBenchProtocol protocol;
    const VeskSim::TSimModel model = VeskSim::TSimModel::FromText("BENCH-28", 24, 4);
    TDevice* device = protocol.MakeDevice(TMacAddr(kDeviceMac), model.Register(), kDeviceIp);

    // The switch's answer, made once.
    VeskSim::TSimSwitch sw(device->GetMac(), kDeviceIp, model);
    sw.State<VeskSim::TSimVlanState>().FillVlans(kVlans, 28);
    sw.SetLoggedIn(kProgramIp, true);
    std::vector<u8> request(kHeaderSize + 4, 0);
    EncodeHeader(request.data(), kCmdVlan8021qPortGet, 0, 4, device->GetMac());
    const std::vector<std::vector<u8>> pages = sw.Handle(request, kProgramIp);

    std::vector<u8> scratch;
    const TPropertyVlan8021qPort* table = GetProperty<TPropertyVlan8021qPort>(device);
    for (auto _ : state) {
        if (!ReadPages<TSessionVlan8021qPortGet>(device, pages, scratch)) {
            state.SkipWithError("start refused");
            break;
        }
        if (!table->valid || table->entries.size() != kVlans) {
            state.SkipWithError("table not complete");
            break;
        }
        benchmark::DoNotOptimize(table->entries.data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kVlans));
    state.counters["pages"] = static_cast<double>(pages.size());
    state.counters["bytes_held"] =
        static_cast<double>(sizeof(TPropertyVlan8021qPort) + table->entries.capacity() * sizeof(TPropertyVlan8021qPortEntry));
}

BENCHMARK(BM_Vlan8021qMembership)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
