// Load Device of a device list of 1,000 and 10,000 entries (the argument)
// into the main window, against the simulated switches the list names (so
// that the basic-settings chain each loaded device starts is answered).
// Reports the time from the action until every listed device has its node
// in the tree (in_tree_s) and until every one has its name (named_s), the
// program's processor time up to then (the serving thread taken out), and
// the largest stall of the event loop (the longest gap between ticks of a
// 1 ms timer). Progress is the program's own count of tree nodes and the
// names its device callbacks report, read by a 20 ms timer in O(1).
// The switches are served from one wildcard socket on the device port: run
// it in a network namespace of its own, e.g.
//   ip netns add bench && ip netns exec bench sh -c 'ip link set lo up && load_device_bench'
// Bounded: it gives up after 60 s and says so with what it saw.
#include "app/files/ConfigXml.h"
#include "app/files/DeviceListFile.h"
#include "app/shell/MainForm.h"
#include "app/shell/ModuleTree.h"
#include "app/startup/DeviceModelFile.h"
#include "pages/AllPages.h"
#include "platform/qt/ShellServices.h"
#include "tests/fixtures/MainWindowControls.h"

#include "bench/BenchApplication.h"
#include "bench/ShellBench.h"
#include "bench/StallMeter.h"

#include "protocol/VeskAddress.h"
#include "protocol/VeskDeviceType.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <chrono>
#include <cstdio>

namespace {

using Vesk::u32;

constexpr auto kDeadline = std::chrono::seconds(60);

// The Qt services, with the open-file box answered by the list's path and
// message boxes by OK.
class TListServices final : public TShellServices {
public:
    explicit TListServices(QString path) : m_Path(std::move(path)) {}
    int MessageBox(QWidget*, const QString& text, const QString&, TBoxButtons, TBoxIcon) override
    {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
        return kBoxOk;
    }
    int RunDialog(QDialog* dialog) override { return m_Qt.RunDialog(dialog); }
    QString GetOpenFileName(QWidget*, const QString&, const QString&, const QString&) override { return m_Path; }
    QString GetSaveFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString GetDirectory(QWidget*, const QString&, const QString&) override { return {}; }
    void OpenUrl(const QUrl&) override {}
    bool StartProgram(const QString&, const QStringList&) override { return false; }
    void Beep() override {}
    void PlaySound(const QString&) override {}
    QDateTime Now() override { return m_Qt.Now(); }
    TUiTimer* NewTimer(QObject* owner) override { return m_Qt.NewTimer(owner); }

private:
    TQtShellServices m_Qt;
    QString m_Path;
};

void BM_LoadDevice(benchmark::State& state)
{
    const auto count = static_cast<u32>(state.range(0));
    const std::vector<VeskSim::TSimModel> models = VeskBench::SampleModels();
    if (models.empty()) {
        state.SkipWithError("no device models");
        return;
    }
    // The list file, written from devices made for it and deleted again.
    VeskSim::TSimSwitchSet switches;
    std::vector<ConfigFile::TDeviceEntry> entries;
    for (u32 i = 0; i < count; ++i) {
        const u32 ip = VeskBench::RangeIp(Vesk::StringToIp("127.72.0.0"), i);
        const Vesk::TMacAddr mac = Vesk::TMacAddr::FromU64(0x024800000000u + i);
        switches.Add(mac, ip, models[i % models.size()]);
        Vesk::TDevice* device = Vesk::FindDevice(mac, true);
        device->SetTypeIndex(static_cast<int>(i % models.size()) + 1);
        device->SetIp(ip);
        entries.push_back(ConfigFile::EntryOf(*device));
    }
    Vesk::DeleteAllDevices();
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath("Devices.xml");
    if (!folder.isValid() || !ConfigFile::WriteFile(path, ConfigFile::WriteDeviceList(entries))) {
        state.SkipWithError("the device list could not be written");
        return;
    }
    TListServices services(path);
    for (auto _ : state) {
        Vesk::DeleteAllDevices();
        Vesk::DeleteAllLiveSessions();
        ResetModuleTree();
        RegisterAllPages();
        VeskBench::TServedSwitches served(switches);
        if (!served.Start(state, kDeadline + std::chrono::seconds(10)))
            return;
        VeskBench::TNamedRun run;
        {
            TMainForm form(VeskBench::BenchShellSetup(&services));
            if (!form.EventOnMainFormCreate()) {
                state.SkipWithError("the window could not be created");
                return;
            }
            form.resize(1280, 800);
            form.show();
            QApplication::processEvents();
            // The load itself runs inside the action, so it is measured whole.
            run = VeskBench::RunUntilNamed(served, count, kDeadline,
                                           [&] { MainWindow::Action(&form, "acLoadConfig")->trigger(); });
            served.Stop();
        }
        state.SetIterationTime(run.inTreeSeconds < 0 ? run.seconds : run.inTreeSeconds);
        state.counters["entries"] = count;
        state.counters["in_tree_s"] = run.inTreeSeconds;
        state.counters["named_s"] = run.seconds;
        state.counters["cpu_s"] = run.cpu;
        state.counters["max_stall_ms"] = run.stallMs;
        std::fprintf(stderr,
                     "load device of %u entries: all in the tree in %.2f s (largest stall by then %.1f ms), "
                     "%zu named in %.2f s, cpu %.2f s (switches %.2f s), largest stall %.1f ms%s\n",
                     count, run.inTreeSeconds, run.inTreeStallMs, run.named, run.seconds, run.cpu, run.simCpu,
                     run.stallMs, run.Complete(count) ? "" : " - DID NOT FINISH before the deadline");
        if (!run.Complete(count))
            state.SkipWithError("not every listed device was in the tree and named before the deadline");
    }
}

BENCHMARK(BM_LoadDevice)
    ->ArgName("entries")
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return VeskBench::RunWithModels(argc, argv, PELLANOR_DEVICE_MODELS); }
