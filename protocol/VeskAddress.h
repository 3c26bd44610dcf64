// IPv4 address and MAC text helpers. Addresses are u32 in host order.
#pragma once

#include "protocol/VeskTypes.h"

#include <string>

namespace Vesk {

// A discovery target or subnet: address and mask, host order.
struct TIpMask {
    u32 ip = 0;
    u32 mask = 0;
    bool operator==(const TIpMask&) const = default;
};

// Dotted decimal text, e.g. "192.168.1.1".
std::string IpToString(u32 ip);
// inet_addr-compatible parsing (1 to 4 parts, decimal, octal or hex);
// text that is not an address gives 255.255.255.255.
u32 StringToIp(const char* text);
// False for 0.0.0.0, 255.255.255.255 and 127.x.x.x.
bool IsValidHostIp(u32 ip);
// Non-zero with contiguous one bits from the top.
bool IsValidNetmask(u32 mask);
// Exactly twelve hexadecimal digits; out may be partly written on false.
bool StringToMac(const char* text, u8 out[6]);

} // namespace Vesk
