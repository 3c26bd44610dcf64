/*
 * Implements the byte-level helpers of TMacAddr, treating the first byte as the most significant.
 */
#include "protocol/VeskMac.h"

namespace Vesk {

bool TMacAddr::IsZero() const
{
    for (u8 b : m_Bytes)
        if (b != 0)
            return false;
    return true;
}

bool TMacAddr::IsBroadcast() const
{
    for (u8 b : m_Bytes)
        if (b != 0xFF)
            return false;
    return true;
}

std::string TMacAddr::ToString() const
{
    static const char digits[] = "0123456789ABCDEF";
    std::string text(17, ':');
    for (int i = 0; i < 6; ++i) {
        // Byte i fills positions 3i and 3i+1 and leaves the preset colons at 2, 5, 8, 11 and 14; a
        // byte 0x0A becomes "0A".
        text[static_cast<std::size_t>(i * 3)] = digits[m_Bytes[i] >> 4];
        text[static_cast<std::size_t>(i * 3 + 1)] = digits[m_Bytes[i] & 0x0F];
    }
    return text;
}

u64 TMacAddr::ToU64() const
{
    u64 v = 0;
    for (u8 b : m_Bytes)
        v = (v << 8) | b;
    return v;
}

TMacAddr TMacAddr::FromU64(u64 value)
{
    TMacAddr mac;
    for (int i = 5; i >= 0; --i) {
        // The low byte lands in m_Bytes[5]; bits above 48 are shifted away and dropped.
        mac.m_Bytes[i] = static_cast<u8>(value);
        value >>= 8;
    }
    return mac;
}

} // namespace Vesk
