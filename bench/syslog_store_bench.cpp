// The heap the Syslog Events page holds per stored message: 100,000 typical
// switch messages (about 80 bytes each) handed to the page in batches as the
// receive thread hands them, with the list only; counted by replacing the
// program's operator new, after the batches themselves are gone.

#include "bench/BenchApplication.h"
#include "bench/CountingHeap.h"

#include "app/syslog/SyslogFrame.h"
#include "app/syslog/SyslogSocketThread.h"
#include "platform/qt/ShellServices.h"

#include <QCheckBox>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>

namespace {

// Fixed so that bytes_per_message and text_bytes_per_message divide by the same count the frame is
// checked against at the end.
constexpr int kMessages = 100000;

void BM_SyslogStoredMessageBytes(benchmark::State& state)
{
    for (auto _ : state) {
        TQtShellServices services;
        QTemporaryDir dir;
        TSyslogFrame frame(&services, nullptr, dir.filePath("syslog"));
        // Auto-save is unchecked before any batch reaches the frame.
        frame.findChild<QCheckBox*>("AutoSaveBox")->setChecked(false);
        // One datagram round per receive-thread batch; the extra round covers a remainder when
        // kMessages is not a multiple of kBatchMessages, and stays empty otherwise.
        std::vector<Syslog::TSyslogDatagrams> rounds(kMessages / TSyslogSocketThread::kBatchMessages + 1);
        std::size_t textBytes = 0;
        for (int i = 0; i < kMessages; ++i) {
            char text[128];
            // The text stays well under 128 bytes (seq is 8 digits for every i below 100,000), so
            // size is the full length written, without the terminator.
            const int size = std::snprintf(text, sizeof text,
                                           "<189>Dec 14 10:00:00 sw-%02d LINK-5-UPDOWN: Port.%02d link up, seq 0-%08d",
                                           i % 50, i % 28 + 1, i);
            // Message i lands in round i / kBatchMessages, filling rounds in order; its source
            // address cycles over 50 hosts like the sw-%02d name.
            rounds[static_cast<std::size_t>(i) / TSyslogSocketThread::kBatchMessages].Add(
                0x0A000001u + static_cast<Vesk::u32>(i % 50), text, static_cast<std::size_t>(size));
            textBytes += static_cast<std::size_t>(size);
        }
        // Read after every datagram is built, so the rounds' own memory is not counted in held.
        const std::size_t before = VeskBench::g_LiveBytes;
        const auto start = std::chrono::steady_clock::now();
        for (const Syslog::TSyslogDatagrams& round : rounds) {
            // Each batch is destroyed at the end of its pass, so only what the frame keeps remains
            // counted.
            Syslog::TSyslogBatch batch;
            batch.Parse(round, Syslog::ToDayNumber(services.Now()));
            frame.AddBatch(batch);
        }
        // Part of the timed span, so stored_per_s includes the flush.
        frame.FlushAutoSave();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const std::size_t held = VeskBench::g_LiveBytes - before;
        state.counters["bytes_per_message"] = static_cast<double>(held) / kMessages;
        state.counters["text_bytes_per_message"] = static_cast<double>(textBytes) / kMessages;
        state.counters["stored_per_s"] = kMessages / seconds;
        if (frame.StoredCount() != kMessages)
            state.SkipWithError("not every message was stored");
    }
}

} // namespace

// One iteration, since each pass builds its own frame and overwrites the counters.
BENCHMARK(BM_SyslogStoredMessageBytes)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // Kept in scope until main returns, so it outlives every frame the benchmark creates.
    const auto app = VeskBench::MakeBenchApplication(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
