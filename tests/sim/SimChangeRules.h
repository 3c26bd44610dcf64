// What the simulated switches of the redundancy, PoE and access-security
// commands share: the refusal of a malformed change and the model's counts.
#pragma once

#include "tests/sim/SimSwitch.h"

namespace VeskSim {

// Status answered to a change whose payload does not fit the model; the
// switch's settings stay as they were.
inline constexpr u16 kSimBadRequest = 1;

inline std::size_t SimPorts(const TSimSwitch& sw)
{
    return sw.Model().type.PortNum > 0 ? static_cast<std::size_t>(sw.Model().type.PortNum) : 0;
}
inline std::size_t SimSecureIps(const TSimSwitch& sw)
{
    return sw.Model().type.SecureIpNum > 0 ? static_cast<std::size_t>(sw.Model().type.SecureIpNum) : 0;
}

} // namespace VeskSim
