// Selecting the whole fleet in the main window's device tree, shown
// offscreen, with 1,000 and 10,000 switches (the argument; the second one
// says whether they are logged in): a click on the first switch and a
// Shift+click on the last, sent as mouse events through the view as the
// operator clicks, then a click on the first alone again and Shift+End in the
// tree (the range to the group's last switch), once more a click on the first
// alone, and Ctrl+A in the tree. For each step, the largest stall of the
// event loop (the longest gap between ticks of a 1 ms timer) from the event
// until the window has settled (painted, 200 ms later); after the 10,000 run,
// the ratio of its largest stall to the 1,000 run's (10 when the cost grows
// linearly).
// The devices are made in process, in 127.71.0.0/16, with no switch behind
// them: what the window sends them goes nowhere on loopback, from a port of
// the system's choosing. Bounded: a fixed number of steps, each settling for
// a fixed time.
#include "app/shell/MainForm.h"
#include "app/shell/ModuleTree.h"
#include "pages/AllPages.h"
#include "platform/qt/ShellServices.h"
#include "tests/fixtures/MainWindowControls.h"
#include "tests/fixtures/TreeClick.h"

#include "bench/ShellBench.h"
#include "bench/StallMeter.h"

#include "protocol/VeskAddress.h"
#include "protocol/VeskDevice.h"
#include "protocol/VeskDeviceType.h"
#include "protocol/VeskSession.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <string>

namespace {

using Vesk::u32;

constexpr int kSettleMs = 200;

// The largest stall from `step` until the window has settled.
double StallMs(const std::function<void()>& step)
{
    VeskBench::TStallMeter meter;
    meter.Start();
    step();
    QEventLoop loop;
    QTimer::singleShot(kSettleMs, &loop, &QEventLoop::quit);
    loop.exec();
    meter.Stop();
    return meter.WorstMs();
}

void Settle()
{
    (void)StallMs([] {});
}

// Largest stall of a run, per switch count and login state, for the ratio.
std::map<std::pair<long, long>, double> g_Largest;

void BM_SelectFleet(benchmark::State& state)
{
    const auto count = static_cast<u32>(state.range(0));
    const bool loggedIn = state.range(1) != 0;
    const int types = std::min(3, Vesk::GetTypeCount() - 1);
    if (types < 1) {
        state.SkipWithError("no device models");
        return;
    }
    TQtShellServices services;
    for (auto _ : state) {
        Vesk::DeleteAllDevices();
        Vesk::DeleteAllLiveSessions();
        ResetModuleTree();
        RegisterAllPages();
        TMainForm form(VeskBench::BenchShellSetup(&services));
        if (!form.EventOnMainFormCreate()) {
            state.SkipWithError("the window could not be created");
            return;
        }
        const u32 base = Vesk::StringToIp("127.71.0.0");
        Filter::TFilterSettings& filter = MainWindow::FilterDialog(&form)->Core()->Settings();
        filter.begin = base;
        filter.end = base + 0xFFFF;
        form.resize(1280, 800);
        form.show();
        for (u32 i = 0; i < count; ++i) {
            Vesk::TDevice* device = Vesk::FindDevice(Vesk::TMacAddr::FromU64(0x024700000000u + i), true);
            device->SetTypeIndex(static_cast<int>(i % static_cast<u32>(types)) + 1);
            device->SetIp(VeskBench::RangeIp(base, i));
            device->SetName("switch " + std::to_string(i));
            if (loggedIn)
                device->SetLoggedIn(true);
        }
        Settle();
        TNodeTree* tree = MainWindow::Tree(&form);
        QTreeWidgetItem* group = MainWindow::DevicesNode(&form)->child(0);
        if (!group || static_cast<u32>(group->childCount()) != count) {
            state.SkipWithError("the devices are not in one group of the tree");
            return;
        }
        QTreeWidgetItem* first = group->child(0);
        QTreeWidgetItem* last = group->child(group->childCount() - 1);
        std::string error;
        auto click = [&](QTreeWidgetItem* node, Qt::KeyboardModifiers modifiers) {
            return StallMs([&] {
                if (error.empty())
                    error = ClickShownTreeNode(tree, node, modifiers);
            });
        };
        Vesk::TDeviceList targets;
        auto targetCount = [&] {
            targets.clear();
            return form.GetTargetDevices(targets);
        };
        const double firstMs = click(first, Qt::NoModifier);
        const double rangeMs = click(last, Qt::ShiftModifier);
        // Whether the first switch clicked is still the shown one.
        auto firstShown = [&] { return !targets.empty() && targets.front() == TMainTreeItem::Of(first)->device; };
        const int ranged = targetCount();
        const bool firstIsTarget = firstShown();
        const double aloneMs = click(first, Qt::NoModifier);
        const int alone = targetCount();
        const double endMs = StallMs([&] { QTest::keyClick(tree, Qt::Key_End, Qt::ShiftModifier); });
        const int toEnd = targetCount();
        const bool endFirstIsTarget = firstShown();
        const double againMs = click(first, Qt::NoModifier);
        const int again = targetCount();
        const double allMs = StallMs([&] { QTest::keyClick(tree, Qt::Key_A, Qt::ControlModifier); });
        const int all = targetCount();
        if (!error.empty()) {
            state.SkipWithError(error.c_str());
            return;
        }
        const double largest = std::max({firstMs, rangeMs, aloneMs, endMs, againMs, allMs});
        g_Largest[{state.range(0), state.range(1)}] = largest;
        state.SetIterationTime(largest / 1e3);
        state.counters["switches"] = count;
        state.counters["click_ms"] = firstMs;
        state.counters["shift_click_ms"] = rangeMs;
        state.counters["click_alone_ms"] = std::max(aloneMs, againMs);
        state.counters["shift_end_ms"] = endMs;
        state.counters["ctrl_a_ms"] = allMs;
        state.counters["max_stall_ms"] = largest;
        std::fprintf(stderr,
                     "%u switches%s: largest stall %.1f ms (click %.1f, Shift+click %.1f to %d targets%s, "
                     "click alone %.1f to %d, Shift+End %.1f to %d%s, click alone %.1f to %d, Ctrl+A %.1f to %d)\n",
                     count, loggedIn ? " logged in" : "", largest, firstMs, rangeMs, ranged,
                     firstIsTarget ? "" : " - THE FIRST IS NOT THE TARGET", aloneMs, alone, endMs, toEnd,
                     endFirstIsTarget ? "" : " - THE FIRST IS NOT THE TARGET", againMs, again, allMs, all);
        if (const auto small = g_Largest.find({1000, state.range(1)});
            count == 10000 && small != g_Largest.end() && small->second > 0) {
            state.counters["ratio_to_1000"] = largest / small->second;
            std::fprintf(stderr, "  10,000 / 1,000: %.1f\n", largest / small->second);
        }
        const int n = static_cast<int>(count);
        if (ranged != n || toEnd != n || all != n || alone != 1 || again != 1 || !firstIsTarget || !endFirstIsTarget)
            state.SkipWithError("the selection is not what the clicks and keys made");
    }
}

BENCHMARK(BM_SelectFleet)
    ->ArgNames({"switches", "logged_in"})
    ->Args({1000, 0})
    ->Args({10000, 0})
    ->Args({1000, 1})
    ->Args({10000, 1})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return VeskBench::RunWithModels(argc, argv, PELLANOR_DEVICE_MODELS); }
