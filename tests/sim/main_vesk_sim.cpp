// vesk_sim_server: serves simulated switches over UDP on loopback addresses,
// for trying the program or load tools against switches without hardware.
//
//   vesk_sim_server [--count N] [--base 127.0.1.1] [--port 1638]
//                   [--model TEXT] [--ports N] [--trunks N] [--type N]
//                   [--user NAME] [--password TEXT] [--seconds S]
//   vesk_sim_server --write-image FILE [--image-size BYTES]
//
// Switch i (from 0) answers on address base + i, port --port (default 1638;
// 0 lets the system choose and prints the port), with MAC 02:00:00:00:00:01
// + i. Every address must lie in 127.0.0.0/8; anything else is refused.
// --model is the identification text whose product id the switches report
// (default ALDER-8TX, one of the sample models of devices.dev). The login is
// --user / --password (default admin and an empty password). The program runs
// until it is killed (SIGINT or SIGTERM end it cleanly) or --seconds pass.
// --write-image writes a test firmware image that the switches accept for
// "Upgrade" (default 65,536 bytes) and exits.
#include "tests/sim/SimProtocolCommands.h"
#include "tests/sim/SimTransfers.h"
#include "tests/sim/udp/SimUdpServer.h"

#include "protocol/VeskAddress.h"
#include "protocol/VeskSession.h"

#include <csignal>
#include <cstdio>
#include <fstream>
#include <cstdlib>
#include <string>

namespace {

std::atomic<bool> g_Stop{false};

extern "C" void OnSignal(int) { g_Stop = true; }

struct TOptions {
    long count = 1;
    Vesk::u32 base = 0x7F000101; // 127.0.1.1
    long port = Vesk::kDevicePort;
    std::string model = "ALDER-8TX";
    long ports = 8;
    long trunks = 4;
    long type = 0;
    std::string user = "admin";
    std::string password;
    long seconds = 0; // 0: until killed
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

int WriteImage(const TOptions& o)
{
    const std::vector<Vesk::u8> image = VeskSim::MakeSimFile(VeskSim::kSimImageMagic, static_cast<Vesk::u32>(o.imageSize));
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
        std::fprintf(stderr, "usage: %s [--count N] [--base 127.x.y.z] [--port P] [--model TEXT] [--ports N]\n"
                             "       [--trunks N] [--type N] [--user NAME] [--password TEXT] [--seconds S]\n"
                             "       %s --write-image FILE [--image-size BYTES]\n",
                     argv[0], argv[0]);
        return 2;
    }
    if (!o.imageFile.empty())
        return WriteImage(o);
    using namespace VeskSim;
    const TSimModel model = TSimModel::FromText(o.model, static_cast<i32>(o.ports), static_cast<i32>(o.trunks),
                                                static_cast<i32>(o.type));
    TSimSwitchSet switches;
    for (long i = 0; i < o.count; ++i) {
        const u8 mac[6] = {0x02, 0, 0, static_cast<u8>((i + 1) >> 16), static_cast<u8>((i + 1) >> 8),
                           static_cast<u8>(i + 1)};
        TSimSwitch& sw = switches.Add(Vesk::TMacAddr(mac), o.base + static_cast<u32>(i), model);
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
    const auto deadline = o.seconds ? start + std::chrono::seconds(o.seconds) : std::chrono::steady_clock::time_point::max();
    switches.server.Run(g_Stop, deadline);
    return 0;
}
