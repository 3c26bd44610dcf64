// The redundancy settings a simulated switch keeps: the ring (second form on
// models of page-set type 3), RSTP with its derived information, fast
// recovery, CRing and Tarnspan. Per-port parts are sized by the model.
#pragma once

#include "tests/sim/SimChangeRules.h"

#include <array>

namespace VeskSim {

// Page-set type whose models speak the 14-byte ring record.
inline constexpr i32 kSimRing2PageSet = 3;

struct TSimRingState {
    explicit TSimRingState(TSimSwitch& sw);
    bool secondForm = false;
    // The wire record's bytes 0 to 11 (both forms), as last set.
    std::array<u8, 12> bytes{};
    u16 portStates = 0; // second form; computed from the ring settings
};

struct TSimRstpPort {
    u32 pathCost = 200000;
    u8 priority = 128;
    u8 adminP2P = 2;
    u8 adminEdge = 0;
    u8 adminNonStp = 0;
};

// A switch as it leaves the factory runs neither RSTP nor a ring; tests
// switch either on where they need it.
struct TSimRstpState {
    explicit TSimRstpState(TSimSwitch& sw);
    u8 enabled = 0;
    u16 bridgePriority = 32768;
    u8 maxAge = 20;
    u8 helloTime = 2;
    u8 forwardDelay = 15;
    std::vector<TSimRstpPort> ports;
};

struct TSimFastRecoveryState {
    explicit TSimFastRecoveryState(TSimSwitch& sw);
    u8 active = 0;
    std::vector<u8> priorities;
};

// The CRing record's bytes 0 to 28 and one state byte per port.
struct TSimCRingState {
    explicit TSimCRingState(TSimSwitch& sw);
    std::array<u8, 29> head{};
    std::vector<u8> states;
};

struct TSimTarnspanState {
    explicit TSimTarnspanState(TSimSwitch& sw);
    u8 root = 0;
    u32 enableMask = 0;
    u32 portMask = 0;
    std::vector<u8> states;
};

} // namespace VeskSim
