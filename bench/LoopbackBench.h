// Simulated switches served to a benchmark over loopback UDP.
#pragma once

#include "tests/sim/udp/SimUdpServer.h"

#include "protocol/VeskSession.h"

#include <benchmark/benchmark.h>

#include <string>

namespace VeskBench {

// Binds the switches to the device port; when that fails the benchmark is
// skipped with the reason.
inline bool ServeOnDevicePort(VeskSim::TSimSwitchSet& switches, benchmark::State& state)
{
    std::string error;
    if (switches.Open(Vesk::kDevicePort, error))
        return true;
    state.SkipWithError(error.c_str());
    return false;
}

} // namespace VeskBench
