// A device's MAC address: six bytes in wire order.
#pragma once

#include "protocol/VeskTypes.h"

#include <string>

namespace Vesk {

class TMacAddr {
public:
    TMacAddr() = default;
    explicit TMacAddr(const u8* bytes) { std::memcpy(m_Bytes, bytes, 6); }

    bool operator==(const TMacAddr& o) const { return std::memcmp(m_Bytes, o.m_Bytes, 6) == 0; }
    bool operator!=(const TMacAddr& o) const { return !(*this == o); }
    bool operator<(const TMacAddr& o) const { return Compare(o) < 0; }

    // The unset address (all zero) and the broadcast address (all ones)
    // never name a device.
    bool IsZero() const;
    bool IsBroadcast() const;

    void CopyTo(u8* out) const { std::memcpy(out, m_Bytes, 6); }
    const u8* Bytes() const { return m_Bytes; }
    // "XX:XX:XX:XX:XX:XX", upper-case hexadecimal.
    std::string ToString() const;
    // Byte-wise comparison: addresses sort as big-endian 48-bit numbers.
    int Compare(const TMacAddr& o) const { return std::memcmp(m_Bytes, o.m_Bytes, 6); }
    // The 48-bit value, for hashing.
    u64 ToU64() const;
    // The address whose 48-bit value is the low 48 bits of `value`.
    static TMacAddr FromU64(u64 value);

private:
    u8 m_Bytes[6] = {0, 0, 0, 0, 0, 0};
};

} // namespace Vesk
