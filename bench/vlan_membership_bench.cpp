// Reading the 802.1Q membership of a switch holding all 4,094 VLANs on a
// 28-port model: the simulated switch answers once (33 pages of up to 128
// records); each iteration starts the Get and hands those pages to the real
// dispatcher, so only our reply path is timed. The counter bytes_held is what
// the device's property keeps afterwards.

#include "SimSwitch.h"
#include "SimVlan.h"
#include "VeskDevice.h"
#include "VeskDeviceType.h"
#include "VeskSession.h"
#include "VeskVlan8021qPort.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace Vesk;

// Sends nothing and keeps no timers: only the reply path is measured.
class TNoOpCallback final : public TSessionCallback {
public:
    virtual ~TNoOpCallback() = default;
    void CreateTimer(TSession*, u32) override {}
    void DestroyTimer(TSession*) override {}
    void EnableTimer(TSession*, bool) override {}
    void SendTo(u32, const void*, u32) override {}
    void Report(TDevice*, u16, u16, void*, TWizard*, const char*) override {}
    void SetTimerInterval(TSession*, u32) override {}
};

constexpr u32 kDeviceIp = 0x7F000002;
constexpr u32 kProgramIp = 0x7F000001;
constexpr u8 kDeviceMac[6] = {0x02, 0xBE, 0x00, 0x00, 0x04, 0x08};
constexpr std::size_t kVlans = 4094;

void BM_Vlan8021qMembership(benchmark::State& state)
{
    TNoOpCallback callback;
    SetSessionCallback(&callback);
    RegisterUnknownType();
    const VeskSim::TSimModel model = VeskSim::TSimModel::FromText("BENCH-28", 24, 4);
    TDevice* device = FindDevice(TMacAddr(kDeviceMac), true);
    device->SetTypeIndex(model.Register());
    device->SetIp(kDeviceIp);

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
        auto* get = new TSessionVlan8021qPortGet();
        if (!TSession::Start(get, device, nullptr)) {
            delete get;
            state.SkipWithError("start refused");
            break;
        }
        for (const std::vector<u8>& page : pages) {
            scratch = page;
            DispatchDatagram(kDeviceIp, static_cast<u16>(scratch.size()), scratch.data());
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

    DeleteAllLiveSessions();
    DeleteAllDevices();
    ResetDeviceTypes();
    SetSessionCallback(nullptr);
}

BENCHMARK(BM_Vlan8021qMembership)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
