// Parsing a paged DHCP client table through the real dispatcher: every page
// of 32 leases is offered to the live "DhcpEntry" session, which appends its
// rows. Rows per second should not depend on the table's size (linear time).

#include "VeskBasicsDhcp.h"
#include "VeskDevice.h"
#include "VeskDeviceType.h"
#include "VeskSession.h"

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
constexpr u8 kDeviceMac[6] = {0x02, 0xBE, 0x00, 0x00, 0x00, 0x01};

// The reply datagrams of a table of `rows` leases.
std::vector<std::vector<u8>> MakePages(const TMacAddr& mac, std::size_t rows)
{
    constexpr std::size_t kPage = TPropertyBasicsDhcpEntry::kPageRows;
    std::vector<std::vector<u8>> pages;
    std::size_t next = 0;
    for (;;) {
        const std::size_t n = std::min(kPage, rows - next);
        std::vector<u8> d(kHeaderSize + 4 + n * 18, 0);
        EncodeHeader(d.data(), kCmdBasicsDhcpEntry, 0, static_cast<u16>(d.size() - kHeaderSize), mac);
        for (std::size_t i = 0; i < n; ++i) {
            u8* r = d.data() + kHeaderSize + 4 + i * 18;
            const auto k = static_cast<u32>(next + i);
            PutBE32(r, 0x0A000000u + k);
            r[4] = 0x00;
            r[5] = 0x1B;
            PutBE32(r + 6, k);
            PutBE16(r + 10, static_cast<u16>(k % 5));
            PutBE16(r + 12, static_cast<u16>(k % 4));
            PutBE32(r + 14, 3600 + k);
        }
        pages.push_back(std::move(d));
        next += n;
        if (n < kPage)
            return pages;
    }
}

void BM_DhcpClientTable(benchmark::State& state)
{
    TNoOpCallback callback;
    SetSessionCallback(&callback);
    RegisterUnknownType();
    const TDeviceTypeRecord model{"BENCH-8", 8, 2, 4, 4, 10, 4, 64, 0};
    TDevice* device = FindDevice(TMacAddr(kDeviceMac), true);
    device->SetTypeIndex(AddDeviceType(&model, {"BENCH-8"}));
    device->SetIp(kDeviceIp);

    const auto rows = static_cast<std::size_t>(state.range(0));
    const std::vector<std::vector<u8>> pages = MakePages(device->GetMac(), rows);
    std::vector<u8> scratch;
    for (auto _ : state) {
        auto* get = new TSessionBasicsDhcpEntry();
        if (!TSession::Start(get, device, nullptr)) {
            delete get;
            state.SkipWithError("start refused");
            break;
        }
        for (const std::vector<u8>& page : pages) {
            scratch = page; // the dispatcher may convert the buffer in place
            DispatchDatagram(kDeviceIp, static_cast<u16>(scratch.size()), scratch.data());
        }
        const TPropertyBasicsDhcpEntry* table = GetProperty<TPropertyBasicsDhcpEntry>(device);
        if (!table->valid || table->entries.size() != rows) {
            state.SkipWithError("table not complete");
            break;
        }
        benchmark::DoNotOptimize(table->entries.data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * rows));
    state.SetComplexityN(static_cast<std::int64_t>(rows));
    state.counters["rows"] = static_cast<double>(rows);

    DeleteAllLiveSessions();
    DeleteAllDevices();
    ResetDeviceTypes();
    SetSessionCallback(nullptr);
}

BENCHMARK(BM_DhcpClientTable)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
