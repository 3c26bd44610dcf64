// A 16 MiB firmware image uploaded to 50 simulated switches at once, in
// process: every block goes through the real dispatcher and the upload
// sessions. Reports the time per block spent in our code (the simulated
// switches' own work is measured and taken out) and the peak memory, with
// the image read once from its file and shared by all sessions.
#include "tests/sim/SimNetwork.h"
#include "tests/sim/SimTransfers.h"
#include "protocol/features/VeskBasicsUpload.h"
#include "protocol/VeskCommands.h"
#include "protocol/VeskDeviceType.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace {

using namespace Vesk;
using Clock = std::chrono::steady_clock;

constexpr std::size_t kImageSize = 16u << 20;
constexpr int kSwitches = 50;

// Sends straight into the simulated network and times the switches' share.
// Timers are kept only as flags: nothing is lost, so none ever expires.
class TBenchCallback final : public TSessionCallback {
public:
    explicit TBenchCallback(VeskSim::TSimNetwork& net) : m_Net(net) {}
    virtual ~TBenchCallback() = default;
    void CreateTimer(TSession* session, u32) override { m_Timers[session] = false; }
    void DestroyTimer(TSession* session) override { m_Timers.erase(session); }
    void EnableTimer(TSession* session, bool on) override
    {
        if (auto it = m_Timers.find(session); it != m_Timers.end())
            it->second = on;
    }
    void SetTimerInterval(TSession*, u32) override {}
    void SendTo(u32 ip, const void* data, u32 length) override
    {
        const auto start = Clock::now();
        m_Net.Send(ip, static_cast<const u8*>(data), length);
        simTime += Clock::now() - start;
    }
    void Report(TDevice*, u16, u16 status, void* extra, TWizard*, const char*) override
    {
        ++reports;
        if (status != kStatusOk || !extra)
            ++failures;
        else if (static_cast<TUploadProgress*>(extra)->code == kUploadComplete)
            ++completed;
    }

    Clock::duration simTime{};
    u64 reports = 0, failures = 0, completed = 0;

private:
    VeskSim::TSimNetwork& m_Net;
    std::map<TSession*, bool> m_Timers;
};

// A "Vm...:" line of /proc/self/status in KiB, or -1.
long StatusKiB(const char* key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(key) + ":";
    while (std::getline(status, line))
        if (line.rfind(prefix, 0) == 0)
            return std::stol(line.substr(prefix.size()));
    return -1;
}

TFileImage LoadImageOnce()
{
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "pellanor-upload-bench.img";
    {
        std::vector<char> bytes(kImageSize);
        for (std::size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<char>(i * 131 + i / 4096);
        std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    TFileImage image = LoadFileImage(path.string());
    std::filesystem::remove(path);
    return image;
}

void BM_UploadTo50Switches(benchmark::State& state)
{
    const TFileImage image = LoadImageOnce();
    if (!image) {
        state.SkipWithError("image not loaded");
        return;
    }
    const long loadedKiB = StatusKiB("VmRSS");
    const u64 imageHash = VeskSim::SimHash(image->data(), image->size());
    const u64 blocksPerSwitch = (image->size() + kTransferBlockSize - 1) / kTransferBlockSize;
    double ourSeconds = 0, simSeconds = 0;
    u64 blocks = 0;

    for (auto _ : state) {
        ResetDeviceTypes();
        RegisterUnknownType();
        DeleteAllDevices();
        const TDeviceTypeRecord model{"bench-model", 8, 0, 4, 4, 10, 4, 64, 0};
        const int row = AddDeviceType(&model, {"bench-model"});

        VeskSim::TSimNetwork net;
        TBenchCallback callback(net);
        SetSessionCallback(&callback);
        std::vector<VeskSim::TSimSwitch*> switches;
        std::vector<TDevice*> devices;
        for (int i = 0; i < kSwitches; ++i) {
            u8 macBytes[6] = {0x02, 0, 0, 0, 0, static_cast<u8>(i + 1)};
            const TMacAddr mac(macBytes);
            const u32 ip = 0x7F000100u + static_cast<u32>(i + 1); // 127.0.1.x: never leaves the process
            VeskSim::TSimSwitch& sw = net.Add(mac, ip, VeskSim::TSimModel::FromTypeRow(row));
            sw.SetLoggedIn(VeskSim::TSimNetwork::kProgramIp, true);
            auto& received = sw.State<VeskSim::TSimFirmwareState>();
            received.length = static_cast<u32>(image->size());
            received.keepData = false;
            switches.push_back(&sw);
            TDevice* device = FindDevice(mac, true);
            device->SetTypeIndex(row);
            device->SetIp(ip);
            devices.push_back(device);
        }

        const auto start = Clock::now();
        for (TDevice* device : devices) {
            auto* upload = new TSessionBasicsUpgradeBuildin;
            upload->SetImage(image); // shared, never copied
            TSession::Start(std::unique_ptr<TSession>(upload), device, nullptr);
        }
        // Bounded: every block once, plus room for a few repeats, and a minute.
        const auto deadline = start + std::chrono::seconds(60);
        std::size_t budget = static_cast<std::size_t>(blocksPerSwitch * kSwitches * 2 + 1000);
        while (net.Pending() > 0 && budget > 0 && Clock::now() < deadline)
            budget -= std::min(budget, net.Pump(std::min<std::size_t>(budget, 10000)));
        const auto total = Clock::now() - start;

        const double sim = std::chrono::duration<double>(callback.simTime).count();
        const double all = std::chrono::duration<double>(total).count();
        ourSeconds += all - sim;
        simSeconds += sim;
        blocks += blocksPerSwitch * kSwitches;
        state.SetIterationTime(all - sim);

        bool ok = callback.completed == kSwitches && callback.failures == 0 && GetLiveSessionCount() == 0;
        for (VeskSim::TSimSwitch* sw : switches) {
            const auto& received = sw->State<VeskSim::TSimFirmwareState>();
            ok = ok && received.complete && received.receivedHash == imageHash && received.outOfOrder == 0;
        }
        SetSessionCallback(nullptr);
        DeleteAllDevices();
        if (!ok) {
            state.SkipWithError("an upload did not arrive whole");
            return;
        }
    }
    state.counters["blocks"] = static_cast<double>(blocks);
    state.counters["ours_ns_per_block"] = ourSeconds * 1e9 / static_cast<double>(blocks);
    state.counters["sim_ns_per_block"] = simSeconds * 1e9 / static_cast<double>(blocks);
    state.counters["image_MiB"] = static_cast<double>(image->size()) / (1 << 20);
    state.counters["image_users"] = static_cast<double>(image.use_count());
    // The simulated switches keep a bounded log of the requests they got
    // (thousands of 526-byte blocks each): most of the growth after loading.
    state.counters["rss_after_load_MiB"] = static_cast<double>(loadedKiB) / 1024.0;
    state.counters["peak_rss_MiB"] = static_cast<double>(StatusKiB("VmHWM")) / 1024.0;
}

BENCHMARK(BM_UploadTo50Switches)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
