// State of the protocol's own commands on a simulated switch (Find and Login
// need none beyond the switch's model, credentials and peers).
#pragma once

#include "tests/sim/SimSwitch.h"

namespace VeskSim {

// What Ping2 answers.
struct TSimPing2State {
    u32 powerFaults = 0; // bit 0 power supply 1 failed, bit 1 power supply 2
    u32 portFaults = 0;  // bit k: port k + 1 failed
    // The third word, bit k: port k + 1 has a link, is not kept here: it is
    // made from the link state of the ports (TSimPortsState), which the
    // port status read reports too.
};

// What "VeskSipGet" answers.
struct TSimSipState {
    bool enabled = false;
    bool flag = false;
    u16 value = 0;
};

} // namespace VeskSim
