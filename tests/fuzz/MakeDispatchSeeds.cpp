// Writes the seed inputs of the dispatch fuzzer into the folder given:
// well-formed, short and refused replies of every core command, timeouts and
// a discovery in the middle of a run.

#include "tests/fuzz/DispatchHarness.h"

#include "protocol/VeskCommands.h"
#include "protocol/VeskDeviceType.h"

#include <cstdio>
#include <fstream>
#include <string>

namespace {

using namespace VeskFuzz;

// The product id goes big-endian into the first four payload bytes only when there is room; a
// shorter payload stays all zeros.
std::vector<u8> Find(const TMacAddr& mac, u16 status, std::size_t payloadSize, u32 productId)
{
    std::vector<u8> payload(payloadSize, 0);
    if (payloadSize >= 4)
        PutBE32(payload.data(), productId);
    return MakeDatagram(kCmdFind, status, mac, payload);
}

struct TSeed {
    const char* name;
    std::vector<u8> input;
};

std::vector<TSeed> MakeSeeds()
{
    const TMacAddr d0 = DeviceMac(0), d1 = DeviceMac(1), d2 = DeviceMac(2);
    // The product id of the first model id that the harness registers.
    const u32 known = ProductIdOf(ModelIds()[0]);
    std::vector<TSeed> seeds;
    auto add = [&seeds](const char* name, std::initializer_list<std::vector<u8>> datagrams, u8 sender = 1) {
        TSeed seed{name, {}};
        for (const auto& d : datagrams)
            AppendDatagram(seed.input, sender, d);
        seeds.push_back(std::move(seed));
    };
    // Find replies: a normal one, one from a MAC of no harness device, one with only a 4-byte
    // payload, and one with status 5.
    add("find", {Find(d0, 0, 8, known), Find(TMacAddr::FromU64(0x0200000000AAULL), 0, 8, 0x12345678),
                 Find(d1, 0, 4, known), Find(d2, 5, 8, known)});
    add("login", {MakeDatagram(kCmdLogin, 0, d0, {0, 0, 0, 0}), MakeDatagram(kCmdLogin, 1, d0, {0, 0, 0, 0}),
                  MakeDatagram(kCmdLogin, 3, d1, {0, 0, 0, 0}), MakeDatagram(kCmdLogin, 0, d2, {})});
    add("ping2", {MakeDatagram(kCmdPing2, 0, d0, std::vector<u8>(12, 0xA5)), MakeDatagram(kCmdPing2, 7, d1, std::vector<u8>(12)),
                  MakeDatagram(kCmdPing2, 0, d2, std::vector<u8>(8))}, 2);
    add("sipget", {MakeDatagram(kCmdSipGet, 0, d0, {1, 1, 0x12, 0x34}), MakeDatagram(kCmdSipGet, 0, d0, {0, 0, 0, 0}),
                   MakeDatagram(kCmdSipGet, 3, d1, {0, 0, 0, 0}), MakeDatagram(kCmdSipGet, 0, d2, {1})}, 3);
    // Replies from MACs no device has (including the zero and all-ones MAC), a bare 11-byte
    // datagram not built by MakeDatagram, and a command given by number rather than by a named
    // constant.
    add("strangers", {MakeDatagram(kCmdSipGet, 0, TMacAddr::FromU64(0x02000000BEEFULL), {1, 2, 3, 4}),
                      MakeDatagram(kCmdLogin, 0, TMacAddr(), {0, 0, 0, 0}),
                      MakeDatagram(kCmdPing2, 0, TMacAddr::FromU64(0xFFFFFFFFFFFFULL), std::vector<u8>(12)),
                      std::vector<u8>(11, 0), MakeDatagram(0x0106, 0, d0, std::vector<u8>(64, 0x41)),
                      MakeDatagram(kCmdLogin, 0, d0, {0, 0, 0, 0})});
    // Replies, then every timer expires, then discovery deletes the devices
    // while sessions are still live, and late replies and timeouts follow.
    TSeed lifecycle{"lifecycle", {}};
    // This seed is built by hand because add cannot place op records between datagrams.
    AppendDatagram(lifecycle.input, 1, MakeDatagram(kCmdLogin, 0, d0, {0, 0, 0, 0}));
    lifecycle.input.push_back(kOpTimeout);
    AppendDatagram(lifecycle.input, 1, MakeDatagram(kCmdPing2, 0, d1, std::vector<u8>(12)));
    lifecycle.input.push_back(kOpDiscovery);
    AppendDatagram(lifecycle.input, 4, MakeDatagram(kCmdSipGet, 0, d2, {0, 1, 0, 9}));
    lifecycle.input.push_back(kOpTimeout);
    lifecycle.input.push_back(kOpTimeout);
    seeds.push_back(std::move(lifecycle));
    return seeds;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        // Wrong usage exits with status 2, apart from the status 1 of a failed write.
        return 2;
    }
    for (const TSeed& seed : MakeSeeds()) {
        // Files are named seed-<name> inside the given folder, which must already exist because
        // ofstream does not create folders.
        const std::string path = std::string(argv[1]) + "/seed-" + seed.name;
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(seed.input.data()), static_cast<std::streamsize>(seed.input.size()));
        // Checked after the write, so a failed open or a failed write both end the run with status
        // 1; seeds already written stay on disk.
        if (!out) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
