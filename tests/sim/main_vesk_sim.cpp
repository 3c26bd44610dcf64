// vesk_sim_server: serves simulated switches over UDP on loopback addresses,
// for trying the program or load tools against switches without hardware.
//
//   vesk_sim_server [--count N] [--base 127.0.1.1] [--port 1638]
//                   [--model ID] [--models FILE] [--ports N] [--trunks N] [--type N]
//                   [--mac-base MAC] [--user NAME] [--password TEXT] [--seconds S]
//   vesk_sim_server --write-image FILE [--image-size BYTES]
//
// Switch i (from 0) answers on address base + i, port --port (default 1638;
// 0 lets the system choose and prints the port). Every address must lie in
// 127.0.0.0/8; anything else is refused. Its MAC is 02:00 followed by the
// four bytes of its address (127.0.1.1 gives 02:00:7F:00:01:01), so servers
// on different addresses never share one; --mac-base MAC gives switch i the
// MAC + i instead.
// --model is the ID of a model of the device-model file (default ALDER-8TX):
// the switches take the model's whole row (ports, trunk groups and members,
// SMTP recipients, secure IPs, SNMP communities, tagged VIDs, page-set type)
// and report its product id. The file is --models, else devices.dev in the
// working directory as the program reads it, else the sample file of the
// source tree. --ports, --trunks and --type override the row's values. The
// login is --user / --password (default admin and an empty password). The
// program runs until it is killed (SIGINT or SIGTERM end it cleanly) or
// --seconds pass.
// --write-image writes a test firmware image that the switches accept for
// "Upgrade" (default 65,536 bytes) and exits.
#include "tests/sim/SimModelFile.h"
#include "tests/sim/SimProtocolCommands.h"
#include "tests/sim/SimTransfers.h"
#include "tests/sim/udp/SimUdpServer.h"

#include "protocol/VeskAddress.h"
#include "protocol/VeskModelFile.h"
#include "protocol/VeskSession.h"

#include <csignal>
#include <cstdio>
#include <fstream>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

std::atomic<bool> g_Stop{false};

extern "C" void OnSignal(int) { g_Stop = true; }

struct TOptions {
    long count = 1;
    Vesk::u32 base = 0x7F000101; // 127.0.1.1
    long port = Vesk::kDevicePort;
    std::string model = "ALDER-8TX";
    std::string models;                      // empty: devices.dev here, else the sample file
    std::optional<long> ports, trunks, type; // set: override the model's row
    std::optional<Vesk::u64> macBase;        // set: switch i gets macBase + i
    std::string user = "admin";
    std::string password;
    long seconds = 0;      // 0: until killed
    std::string imageFile; // set: write a test image and exit
    long imageSize = 65536;
};

bool ParseNumber(const char* text, long min, long max, long& out)
{
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (!*text || *end || v < min || v > max)
        return false;
    out = v;
    return true;
}

bool ParseNumber(const char* text, long min, long max, std::optional<long>& out)
{
    long v = 0;
    if (!ParseNumber(text, min, max, v))
        return false;
    out = v;
    return true;
}

// Twelve hexadecimal digits, optionally separated by ':' or '-'.
bool ParseMac(const char* text, std::optional<Vesk::u64>& out)
{
    std::string digits;
    for (const char* c = text; *c; ++c)
        if (*c != ':' && *c != '-')
            digits += *c;
    Vesk::u8 bytes[6];
    if (!Vesk::StringToMac(digits.c_str(), bytes))
        return false;
    out = Vesk::TMacAddr(bytes).ToU64();
    return true;
}

bool ParseOptions(int argc, char** argv, TOptions& o)
{
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        if (i + 1 >= argc)
            return false;
        const char* value = argv[++i];
        bool ok = true;
        if (name == "--count")
            ok = ParseNumber(value, 1, 4096, o.count);
        else if (name == "--base")
            o.base = Vesk::StringToIp(value); // bad text gives 255.255.255.255, refused when binding
        else if (name == "--port")
            ok = ParseNumber(value, 0, 65535, o.port);
        else if (name == "--model")
            o.model = value;
        else if (name == "--models")
            o.models = value;
        else if (name == "--mac-base")
            ok = ParseMac(value, o.macBase);
        else if (name == "--ports")
            ok = ParseNumber(value, 1, 64, o.ports);
        else if (name == "--trunks")
            ok = ParseNumber(value, 0, 32, o.trunks);
        else if (name == "--type")
            ok = ParseNumber(value, 0, 5, o.type);
        else if (name == "--user")
            o.user = value;
        else if (name == "--password")
            o.password = value;
        else if (name == "--seconds")
            ok = ParseNumber(value, 0, 365L * 24 * 3600, o.seconds);
        else if (name == "--write-image")
            o.imageFile = value;
        else if (name == "--image-size")
            ok = ParseNumber(value, static_cast<long>(VeskSim::kSimFileHeaderSize), 0xFFFFL * 512, o.imageSize);
        else
            ok = false;
        if (!ok) {
            std::fprintf(stderr, "bad option %s %s\n", name.c_str(), value);
            return false;
        }
    }
    return true;
}

// The model file's path: --models, else devices.dev in the working
// directory, else the sample file of the source tree.
std::string ModelFilePath(const TOptions& o)
{
    if (!o.models.empty())
        return o.models;
    if (std::ifstream("devices.dev"))
        return "devices.dev";
    return VESK_SIM_SAMPLE_MODELS;
}

// The model of --model from the file, with the overrides; false (and a
// message) when the file or the model cannot be had.
bool LoadModel(const TOptions& o, VeskSim::TSimModel& model)
{
    const std::string path = ModelFilePath(o);
    std::vector<Vesk::TModelFileEntry> entries;
    if (!Vesk::ReadModelFile(path, entries)) {
        std::fprintf(stderr, "cannot read the model file %s\n", path.c_str());
        return false;
    }
    const Vesk::TModelFileEntry* entry = Vesk::FindModelEntry(entries, o.model);
    if (!entry) {
        std::string ids;
        for (const Vesk::TModelFileEntry& e : entries)
            ids += " " + e.id;
        std::fprintf(stderr, "no model %s in %s; its models:%s\n", o.model.c_str(), path.c_str(), ids.c_str());
        return false;
    }
    model = VeskSim::SimModelOf(*entry);
    if (o.ports)
        model.type.PortNum = static_cast<Vesk::i32>(*o.ports);
    if (o.trunks)
        model.type.TrunkGroupNum = static_cast<Vesk::i32>(*o.trunks);
    if (o.type)
        model.type.Type = static_cast<Vesk::i32>(*o.type);
    return true;
}

// Switch i's MAC: --mac-base + i, else 02:00 and the four bytes of its address.
Vesk::TMacAddr SwitchMac(const TOptions& o, Vesk::u32 ip, long i)
{
    if (o.macBase)
        return Vesk::TMacAddr::FromU64(*o.macBase + static_cast<Vesk::u64>(i));
    return Vesk::TMacAddr::FromU64(0x020000000000ull | ip);
}

int WriteImage(const TOptions& o)
{
    const std::vector<Vesk::u8> image =
        VeskSim::MakeSimFile(VeskSim::kSimImageMagic, static_cast<Vesk::u32>(o.imageSize));
    std::ofstream out(o.imageFile, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", o.imageFile.c_str());
        return 1;
    }
    std::printf("wrote a test image of %ld bytes to %s\n", o.imageSize, o.imageFile.c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    TOptions o;
    if (!ParseOptions(argc, argv, o)) {
        std::fprintf(stderr,
                     "usage: %s [--count N] [--base 127.x.y.z] [--port P] [--model ID] [--models FILE]\n"
                     "       [--ports N] [--trunks N] [--type N] [--mac-base MAC] [--user NAME]\n"
                     "       [--password TEXT] [--seconds S]\n"
                     "       %s --write-image FILE [--image-size BYTES]\n",
                     argv[0], argv[0]);
        return 2;
    }
    if (!o.imageFile.empty())
        return WriteImage(o);
    using namespace VeskSim;
    TSimModel model;
    if (!LoadModel(o, model))
        return 1;
    TSimSwitchSet switches;
    for (long i = 0; i < o.count; ++i) {
        const u32 ip = o.base + static_cast<u32>(i);
        TSimSwitch& sw = switches.Add(SwitchMac(o, ip, i), ip, model);
        sw.user = o.user;
        sw.password = o.password;
    }

    std::string error;
    if (!switches.Open(static_cast<u16>(o.port), error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::printf("serving %ld switch(es) from %s on port %u\n", o.count, Vesk::IpToString(o.base).c_str(),
                static_cast<unsigned>(switches.server.Port()));
    std::fflush(stdout);

    const auto start = std::chrono::steady_clock::now();
    const auto deadline =
        o.seconds ? start + std::chrono::seconds(o.seconds) : std::chrono::steady_clock::time_point::max();
    switches.server.Run(g_Stop, deadline);
    return 0;
}
