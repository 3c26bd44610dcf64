// A record list of 16,384 MAC-table rows shown in an offscreen view: the list
// is filled, then re-sorted by several columns (by a comparison of the
// records, and by the shown text) in both directions, one operation every
// 100 ms for several seconds while a 1 ms timer measures the gaps the event
// loop sees. The largest gap is the longest the window stood still. The same
// run with one widget item per row (a tree widget and its own sort) is the
// peer, as a ratio; an idle run gives the timer's own largest gap.
//
// Every run is bounded: a fixed number of operations within a fixed time.

#include "bench/BenchApplication.h"
#include "bench/StallMeter.h"

#include "platform/qt/RecordList.h"

#include "protocol/VeskMac.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QHeaderView>
#include <QTimer>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kRows = 16384;
constexpr int kOperationGapMs = 100;
constexpr int kRunMs = 4000;

struct TEntry {
    int number = 0;
    Vesk::TMacAddr mac;
    int vlan = 1;
    int port = 1;
    int type = 0; // 0 dynamic, 1 static
};

std::vector<TEntry> Entries(unsigned seed)
{
    std::vector<TEntry> entries(kRows);
    unsigned x = seed;
    for (int i = 0; i < kRows; ++i) {
        x = x * 1103515245u + 12345u;
        const Vesk::u8 bytes[6] = {0x00, 0x1C, static_cast<Vesk::u8>(x >> 24), static_cast<Vesk::u8>(x >> 16),
                                   static_cast<Vesk::u8>(x >> 8), static_cast<Vesk::u8>(i)};
        entries[static_cast<std::size_t>(i)] = {i + 1, Vesk::TMacAddr(bytes), static_cast<int>(x % 4094) + 1,
                                                static_cast<int>((x >> 12) % 28) + 1, static_cast<int>((x >> 20) & 1)};
    }
    return entries;
}

std::vector<RecordList::TRecordColumn<TEntry>> Columns()
{
    using RecordList::TextColumn;
    std::vector<RecordList::TRecordColumn<TEntry>> columns = {
        RecordList::NumberColumn<TEntry>("No.", 60, &TEntry::number),
        TextColumn<TEntry>(
            "MAC Address", 140, [](const TEntry& e) { return QString::fromStdString(e.mac.ToString()); }, &TEntry::mac),
        RecordList::NumberColumn<TEntry>("VLAN", 60, &TEntry::vlan),
        // Sorted by its text: every row's text is made once per sort.
        TextColumn<TEntry>("Port", 60, [](const TEntry& e) { return QString::asprintf("Port.%02d", e.port); }),
        TextColumn<TEntry>("Type", 0, [](const TEntry& e) { return QString(e.type ? "Static" : "Dynamic"); }),
    };
    return columns;
}

// The largest gap between ticks of a 1 ms timer while `operations` run one
// every 100 ms; the time each operation itself took, as the caller sees it.
struct TRun {
    double worstGapMs = 0;
    // The most processor time the UI thread spent between two ticks: the
    // stall without the time other programs on a loaded machine took from it.
    double worstGapCpuMs = 0;
    double worstOperationMs = 0;
    double meanOperationMs = 0;
    int operations = 0;
    std::map<std::string, double> worstByKind;
};

struct TOperation {
    std::string kind;
    std::function<void()> run;
};

TRun Measure(const std::vector<TOperation>& operations)
{
    TRun run;
    VeskBench::TStallMeter meter;
    std::size_t next = 0;
    double totalMs = 0;
    QTimer step;
    step.setInterval(kOperationGapMs);
    QObject::connect(&step, &QTimer::timeout, [&] {
        if (operations.empty())
            return;
        QElapsedTimer took;
        took.start();
        const TOperation& operation = operations[next % operations.size()];
        operation.run();
        const double ms = static_cast<double>(took.nsecsElapsed()) / 1e6;
        run.worstByKind[operation.kind] = std::max(run.worstByKind[operation.kind], ms);
        run.worstOperationMs = std::max(run.worstOperationMs, ms);
        totalMs += ms;
        ++next;
        ++run.operations;
    });
    QEventLoop loop;
    QTimer::singleShot(kRunMs, &loop, &QEventLoop::quit);
    step.start();
    meter.Start();
    loop.exec();
    meter.Stop();
    run.worstGapMs = meter.WorstMs();
    run.worstGapCpuMs = meter.WorstCpuMs();
    run.meanOperationMs = run.operations > 0 ? totalMs / run.operations : 0;
    return run;
}

std::map<std::string, TRun> g_Runs;

void Report(benchmark::State& state, const std::string& name, const TRun& run)
{
    g_Runs[name] = run;
    state.counters["worst_stall_ms"] = run.worstGapMs;
    state.counters["worst_stall_cpu_ms"] = run.worstGapCpuMs;
    state.counters["worst_op_ms"] = run.worstOperationMs;
    state.counters["mean_op_ms"] = run.meanOperationMs;
    state.counters["operations"] = run.operations;
}

// The operations: a fresh fill, then header clicks on No. (twice), MAC,
// VLAN, Port (by text) and Type (by text), each reversing on the second.
std::vector<int> Clicks() { return {0, 0, 1, 1, 2, 2, 3, 3, 4, 4}; }
std::string SortKind(int column) { return column >= 3 ? "sort by text" : "sort by record"; }

void BM_RecordListSort(benchmark::State& state)
{
    for (auto _ : state) {
        RecordList::TRecordListView view(nullptr, "m_List");
        auto* model = new RecordList::TRecordListModel<TEntry>(&view, Columns(), RecordList::TSortRule::PerColumn);
        view.SetModel(model);
        view.resize(800, 600);
        view.show();
        unsigned seed = 1;
        std::vector<TOperation> operations = {{"fill", [&] {
                                                   model->SetRows(Entries(seed++));
                                                   view.SetCurrentRow(kRows / 2);
                                               }}};
        for (int column : Clicks())
            operations.push_back({SortKind(column), [model, column] { model->HeaderClicked(column); }});
        Report(state, "record list", Measure(operations));
    }
}

void BM_TreeWidgetSort(benchmark::State& state)
{
    for (auto _ : state) {
        QTreeWidget view;
        view.setRootIsDecorated(false);
        view.setUniformRowHeights(true);
        view.setHeaderLabels({"No.", "MAC Address", "VLAN", "Port", "Type"});
        view.resize(800, 600);
        view.show();
        unsigned seed = 1;
        std::map<int, bool> ascending;
        std::vector<TOperation> operations = {{"fill", [&] {
            view.clear();
            QList<QTreeWidgetItem*> items;
            items.reserve(kRows);
            for (const TEntry& e : Entries(seed++))
                items.push_back(new QTreeWidgetItem(
                    QStringList{QString::number(e.number), QString::fromStdString(e.mac.ToString()),
                                QString::number(e.vlan), QString::asprintf("Port.%02d", e.port),
                                e.type ? "Static" : "Dynamic"}));
            view.addTopLevelItems(items);
            view.setCurrentItem(view.topLevelItem(kRows / 2));
        }}};
        // Widget items sort by their texts only.
        for (int column : Clicks())
            operations.push_back({"sort by text", [&view, &ascending, column] {
                                      const bool up = ascending[column] = !ascending[column];
                                      view.sortItems(column, up ? Qt::AscendingOrder : Qt::DescendingOrder);
                                  }});
        Report(state, "widget items", Measure(operations));
    }
}

void BM_Idle(benchmark::State& state)
{
    for (auto _ : state)
        Report(state, "idle", Measure({}));
}

void PrintSummary()
{
    std::printf("\n16,384 rows, an operation every %d ms for %d ms (fill, then header clicks):\n", kOperationGapMs,
                kRunMs);
    std::printf("%-14s %16s %14s %14s %14s\n", "list", "worst stall ms", "worst cpu ms", "worst op ms",
                "mean op ms");
    for (const auto& [name, run] : g_Runs) {
        std::printf("%-14s %16.1f %14.1f %14.1f %14.1f\n", name.c_str(), run.worstGapMs, run.worstGapCpuMs,
                    run.worstOperationMs, run.meanOperationMs);
        for (const auto& [kind, ms] : run.worstByKind)
            std::printf("  worst %-16s %6.1f ms\n", kind.c_str(), ms);
    }
    if (g_Runs.count("record list") && g_Runs.count("widget items") && g_Runs["record list"].worstGapMs > 0)
        std::printf("worst stall, widget items / record list: %.1f\n",
                    g_Runs["widget items"].worstGapMs / g_Runs["record list"].worstGapMs);
}

} // namespace

int main(int argc, char** argv)
{
    const auto app = VeskBench::MakeBenchApplication(argc, argv);
    benchmark::Initialize(&argc, argv);
    {
        // Fonts and styles load on the first view shown: not part of any run.
        QTreeWidget warmUp;
        warmUp.show();
        QEventLoop settle;
        QTimer::singleShot(300, &settle, &QEventLoop::quit);
        settle.exec();
    }
    for (auto* bench : {benchmark::RegisterBenchmark("BM_Idle", BM_Idle),
                        benchmark::RegisterBenchmark("BM_RecordListSort", BM_RecordListSort),
                        benchmark::RegisterBenchmark("BM_TreeWidgetSort", BM_TreeWidgetSort)})
        bench->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RunSpecifiedBenchmarks();
    PrintSummary();
    benchmark::Shutdown();
    return 0;
}
