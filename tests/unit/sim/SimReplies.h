// What the simulated switch tests share: the peer they speak as, and a reply's
// status field.
#pragma once

#include "tests/sim/SimSwitch.h"

#include "protocol/VeskTypes.h"

namespace SimTest {

constexpr Vesk::u32 kPeer = 0x0A000001;

inline Vesk::u16 StatusOf(const VeskSim::TDatagram& d) { return Vesk::GetBE16(d.data() + 2); }

} // namespace SimTest
