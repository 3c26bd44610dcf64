// MD5 throughput on 1 MiB: our digest against the system crypto library's.
// Both report bytes per second, so the ratio reads off one run.

#include "protocol/VeskMd5.h"

#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <cstring>
#include <vector>

namespace {

using Vesk::u8;

// One MiB is 1 << 20 = 1,048,576 bytes; both benchmarks multiply their iteration count by this to
// report throughput.
constexpr int kInputSize = 1 << 20;

const std::vector<u8>& Input()
{
    // A function-local static, so the buffer is filled on the first call only and every later call
    // returns the same bytes.
    static const std::vector<u8> data = [] {
        std::vector<u8> d(kInputSize);
        Vesk::u32 x = 0x12345678;
        for (u8& b : d) { // a fixed pseudo-random pattern
            // A linear congruential step; only the top byte is kept, since the low bits of such a
            // generator repeat with a short period.
            x = x * 1664525u + 1013904223u;
            b = static_cast<u8>(x >> 24);
        }
        return d;
    }();
    return data;
}

void OurMd5(const std::vector<u8>& data, u8 digest[16])
{
    Vesk::Md5Context ctx;
    Vesk::Md5Init(ctx);
    Vesk::Md5Update(ctx, data.data(), static_cast<int>(data.size()));
    Vesk::Md5Final(ctx, digest);
}

bool ReferenceMd5(const std::vector<u8>& data, u8 digest[16])
{
    unsigned int size = 0;
    // Success needs both EVP_Digest returning 1 and a 16-byte result.
    return EVP_Digest(data.data(), data.size(), digest, &size, EVP_md5(), nullptr) == 1 && size == 16;
}

// Both digests must agree, or the figures compare different work.
bool DigestsAgree()
{
    u8 ours[16];
    u8 reference[16];
    OurMd5(Input(), ours);
    return ReferenceMd5(Input(), reference) && std::memcmp(ours, reference, 16) == 0;
}

void BM_Md5Ours(benchmark::State& state)
{
    // This check runs before the timed loop, so comparing the digests is never measured.
    if (!DigestsAgree()) {
        state.SkipWithError("digests differ");
        return;
    }
    u8 digest[16];
    for (auto _ : state) {
        OurMd5(Input(), digest);
        benchmark::DoNotOptimize(digest);
    }
    // For example, 500 iterations give 500 × 1,048,576 = 524,288,000 bytes.
    state.SetBytesProcessed(state.iterations() * kInputSize);
}

void BM_Md5Reference(benchmark::State& state)
{
    u8 digest[16];
    for (auto _ : state) {
        if (!ReferenceMd5(Input(), digest)) {
            state.SkipWithError("reference digest failed");
            break;
        }
        benchmark::DoNotOptimize(digest);
    }
    state.SetBytesProcessed(state.iterations() * kInputSize);
}

BENCHMARK(BM_Md5Ours)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Md5Reference)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
