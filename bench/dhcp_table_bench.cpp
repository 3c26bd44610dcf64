// Parsing a paged DHCP client table through the real dispatcher: every page
// of 32 leases is offered to the live "DhcpEntry" session, which appends its
// rows. Rows per second should not depend on the table's size (linear time).

#include "bench/BenchSupport.h"
#include "protocol/features/VeskBasicsDhcp.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace VeskBench;

// The device's address, which ReadPages passes to the dispatcher as the source of every page.
constexpr u32 kDeviceIp = 0x7F000002;
constexpr u8 kDeviceMac[6] = {0x02, 0xBE, 0x00, 0x00, 0x00, 0x01};

// The reply datagrams of a table of `rows` leases.
std::vector<std::vector<u8>> MakePages(const TMacAddr& mac, std::size_t rows)
{
    constexpr std::size_t kPage = TPropertyBasicsDhcpEntry::kPageRows;
    std::vector<std::vector<u8>> pages;
    std::size_t next = 0;
    // The first page shorter than kPageRows ends the table, so with 64 rows and 32 per page the
    // pages hold 32, 32 and 0 rows; the empty last page is needed.
    for (;;) {
        const std::size_t n = std::min(kPage, rows - next);
        // A header, 4 zero bytes, then n rows of 18 bytes: a full page of 32 rows is kHeaderSize +
        // 580 bytes.
        std::vector<u8> d(kHeaderSize + 4 + n * 18, 0);
        // The length field counts every byte after the header.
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
    TBenchProtocol protocol;
    const TDeviceTypeRecord model{"BENCH-8", 8, 2, 4, 4, 10, 4, 64, 0};
    TDevice* device = protocol.MakeDevice(TMacAddr(kDeviceMac), AddDeviceType(&model, {"BENCH-8"}), kDeviceIp);

    const auto rows = static_cast<std::size_t>(state.range(0));
    // The pages are built once; each iteration copies them into scratch, which keeps its capacity
    // between pages.
    const std::vector<std::vector<u8>> pages = MakePages(device->GetMac(), rows);
    std::vector<u8> scratch;
    for (auto _ : state) {
        if (!ReadPages<TSessionBasicsDhcpEntry>(device, pages, scratch)) {
            state.SkipWithError("start refused");
            break;
        }
        const TPropertyBasicsDhcpEntry* table = GetProperty<TPropertyBasicsDhcpEntry>(device);
        // A refused or short read stops the run, so timings never count a partial table.
        if (!table->valid || table->entries.size() != rows) {
            state.SkipWithError("table not complete");
            break;
        }
        benchmark::DoNotOptimize(table->entries.data());
    }
    // Items are rows parsed, so the report gives rows per second.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * rows));
    state.SetComplexityN(static_cast<std::int64_t>(rows));
    state.counters["rows"] = static_cast<double>(rows);
}

BENCHMARK(BM_DhcpClientTable)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
