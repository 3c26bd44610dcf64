// The PoE settings a simulated switch keeps. Its PoE table has one row per
// copper port: every port but the last two (the uplinks) on models of more
// than four ports, so the table is shorter than the port list.
#pragma once

#include "tests/sim/SimChangeRules.h"

namespace VeskSim {

struct TSimPoePort {
    u8 enable = 1;
    u8 limitFromClass = 1;
    u8 legacy = 0;
    u8 priority = 2;        // low
    u16 powerLimit = 15400; // milliwatts
    u8 determinedClass = 0; // of the powered device on the port, if any
    u16 draw = 0;           // milliwatts the device on the port would draw
    u8 poweredState = 2;    // the state code reported while it draws power (2 delivering)
};

struct TSimPoeState {
    explicit TSimPoeState(TSimSwitch& sw);
    u16 maxPower = 370; // watts
    u16 systemLimit = 300;
    u16 voltage = 54;
    u8 firmwareMajor = 2;
    u8 firmwareMinor = 7;
    u8 knockoffDisabled = 0;
    u8 acDisconnect = 0;
    u8 capacitiveDetection = 1;
    std::vector<TSimPoePort> ports;
    u8 portOffset = 0; // sent with every row: the table's first port is portOffset + 1

    // Milliwatts a port supplies now: its device's draw, capped by its limit.
    u16 Supplied(const TSimPoePort& port) const;
    u16 ConsumptionWatts() const;
};

} // namespace VeskSim
