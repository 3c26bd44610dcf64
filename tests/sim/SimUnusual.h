// A switch whose configuration holds unusual but valid values, for checks
// that a page writes back what it read: texts filling their wire field to
// the last byte with bytes above 0x7F (not UTF-8), enumeration values that
// no list of the program offers, numbers off a control's step, settings kept
// while the feature that uses them is off (SNTP, DHCP server, ring, SMTP),
// passive LACP groups, mirror ports a list may hide, and one 802.1Q port in
// every VLAN 1 to 4094. Sized by the switch's model; a switch that is not
// made unusual keeps the factory values the other tests rely on.
#pragma once

#include "tests/sim/SimSwitch.h"

#include <string>

namespace VeskSim {

void MakeUnusual(TSimSwitch& sw);

// `width` bytes without a NUL: `lead`, then letters and bytes above 0x7F
// that are no UTF-8 sequence.
std::string SimUnusualText(const std::string& lead, std::size_t width);

} // namespace VeskSim
