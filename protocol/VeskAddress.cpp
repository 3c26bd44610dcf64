/*
 * Converts host-order IPv4 addresses to and from text, checks host addresses and masks, and parses
 * MAC text; StringToIp reads up to four dotted parts with ParsePart and packs them the way
 * inet_addr does, the last part filling all the remaining low bytes.
 */
#include "protocol/VeskAddress.h"

#include <cctype>
#include <cstdio>

namespace Vesk {

std::string IpToString(u32 ip)
{
    char text[16];
    std::snprintf(text, sizeof text, "%u.%u.%u.%u", ip >> 24, (ip >> 16) & 0xFF, (ip >> 8) & 0xFF, ip & 0xFF);
    return text;
}

namespace {

// One part of an address: decimal, 0x hexadecimal or 0 octal; false on any
// other character or an overflow.
bool ParsePart(const char*& p, u32& value)
{
    u32 base = 10;
    // A leading 0 selects octal, so "010" is 8 and "09" fails; a lone "0" still parses, since the
    // digit check below sees that 0.
    if (*p == '0') {
        base = 8;
        if (p[1] == 'x' || p[1] == 'X') {
            base = 16;
            p += 2;
            if (!std::isxdigit(static_cast<unsigned char>(*p)))
                return false;
        }
    }
    if (!std::isdigit(static_cast<unsigned char>(*p)) && base != 16)
        return false;
    u64 v = 0;
    for (;; ++p) {
        const char c = *p;
        u32 digit;
        if (c >= '0' && c <= '9')
            digit = static_cast<u32>(c - '0');
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = static_cast<u32>(c - 'a' + 10);
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = static_cast<u32>(c - 'A' + 10);
        else
            break;
        if (digit >= base)
            return false;
        v = v * base + digit;
        // Accumulating in u64 lets a value past 32 bits be caught before the cast.
        if (v > 0xFFFFFFFFull)
            return false;
    }
    value = static_cast<u32>(v);
    return true;
}

} // namespace

u32 StringToIp(const char* text)
{
    constexpr u32 kNone = 0xFFFFFFFFu;
    if (!text)
        return kNone;
    const char* p = text;
    u32 parts[4];
    int n = 0;
    for (;;) {
        if (n == 4 || !ParsePart(p, parts[n]))
            return kNone;
        ++n;
        if (*p == '.') {
            ++p;
            continue;
        }
        break;
    }
    // Trailing white space is tolerated, as inet_addr does; anything else is not.
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r')
        ++p;
    if (*p)
        return kNone;
    switch (n) {
    case 1:
        return parts[0];
    case 2:
        if (parts[0] > 0xFF || parts[1] > 0xFFFFFF)
            return kNone;
        return (parts[0] << 24) | parts[1];
    case 3:
        if (parts[0] > 0xFF || parts[1] > 0xFF || parts[2] > 0xFFFF)
            return kNone;
        return (parts[0] << 24) | (parts[1] << 16) | parts[2];
    default:
        for (u32 v : parts)
            if (v > 0xFF)
                return kNone;
        return (parts[0] << 24) | (parts[1] << 16) | (parts[2] << 8) | parts[3];
    }
}

bool IsValidHostIp(u32 ip) { return ip != 0 && ip != 0xFFFFFFFFu && (ip >> 24) != 127; }

bool IsValidNetmask(u32 mask)
{
    if (mask == 0)
        return false;
    const u32 inverted = ~mask;
    return (inverted & (inverted + 1)) == 0;
}

bool StringToMac(const char* text, u8 out[6])
{
    if (!text)
        return false;
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    };
    // All twelve characters are checked before out is written, so a short or bad string returns
    // false with out untouched.
    for (int i = 0; i < 12; ++i)
        if (text[i] == 0 || nibble(text[i]) < 0)
            return false;
    if (text[12] != 0)
        return false;
    for (int i = 0; i < 6; ++i)
        out[i] = static_cast<u8>((nibble(text[2 * i]) << 4) | nibble(text[2 * i + 1]));
    return true;
}

} // namespace Vesk
