// Feeds arbitrary bytes to the datagram dispatcher, as the receive thread
// would, with a few devices and live sessions set up first. Shared by the
// libFuzzer target, the seed generator and the corpus replay test.
//
// Input: a sequence of records, each starting with one op byte.
//   kOpTimeout      every session whose timer runs expires, oldest first
//   kOpDiscovery    every device is deleted, as discovery does
//   any other op    a datagram from sender 10.0.0.<op>: a big-endian u16
//                   length, then that many bytes (cut at the input's end)
#pragma once

#include "protocol/VeskMac.h"
#include "protocol/VeskSession.h"

#include <map>
#include <span>
#include <vector>

namespace VeskFuzz {

using namespace Vesk;

enum : u8 {
    kOpTimeout = 0xFE,
    kOpDiscovery = 0xFF,
};

inline constexpr u32 kSenderBase = 0x0A000000; // 10.0.0.0
inline constexpr int kDeviceCount = 3;

// One kind of session that the harness starts on every device.
struct TSessionFactory {
    const char* name;
    TSession* (*make)();
};

// The session kinds; a feature adds its rows in DispatchSessions.cpp.
std::span<const TSessionFactory> SessionFactories();

// The model identification texts of the small device-type table; device i
// is of model row i + 1, the last device of the catch-all row 0.
std::span<const char* const> ModelIds();
TMacAddr DeviceMac(int index);

struct TRunSummary {
    int records = 0;
    int datagrams = 0;
    // Datagrams that a session (or the Find session) took, per command.
    std::map<u16, int> takenByCommand;
};

// Runs one input from a fresh protocol state and leaves none behind.
TRunSummary RunDispatchInput(const u8* data, std::size_t size);

// Builders for seed inputs.
std::vector<u8> MakeDatagram(u16 command, u16 status, const TMacAddr& mac, const std::vector<u8>& payload);
void AppendDatagram(std::vector<u8>& input, u8 sender, const std::vector<u8>& datagram);

} // namespace VeskFuzz
