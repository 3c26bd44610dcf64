// Fixed-width integer names and wire byte-order helpers shared by the protocol layer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace Vesk {

using u8 = std::uint8_t;
using u16 = std::uint16_t;
using u32 = std::uint32_t;
using u64 = std::uint64_t;
using i16 = std::int16_t;
using i32 = std::int32_t;

// Big-endian (network order) accessors. They work on any alignment.
inline u16 GetBE16(const u8* p) { return static_cast<u16>((p[0] << 8) | p[1]); }
inline u32 GetBE32(const u8* p)
{
    return (static_cast<u32>(p[0]) << 24) | (static_cast<u32>(p[1]) << 16) |
           (static_cast<u32>(p[2]) << 8) | static_cast<u32>(p[3]);
}
inline void PutBE16(u8* p, u16 v)
{
    p[0] = static_cast<u8>(v >> 8);
    p[1] = static_cast<u8>(v);
}
inline void PutBE32(u8* p, u32 v)
{
    p[0] = static_cast<u8>(v >> 24);
    p[1] = static_cast<u8>(v >> 16);
    p[2] = static_cast<u8>(v >> 8);
    p[3] = static_cast<u8>(v);
}

// Little-endian accessors, for the few fields that travel low byte first.
inline u16 GetLE16(const u8* p) { return static_cast<u16>(p[0] | (p[1] << 8)); }
inline u32 GetLE32(const u8* p)
{
    return static_cast<u32>(p[0]) | (static_cast<u32>(p[1]) << 8) |
           (static_cast<u32>(p[2]) << 16) | (static_cast<u32>(p[3]) << 24);
}
inline void PutLE16(u8* p, u16 v)
{
    p[0] = static_cast<u8>(v);
    p[1] = static_cast<u8>(v >> 8);
}
inline void PutLE32(u8* p, u32 v)
{
    p[0] = static_cast<u8>(v);
    p[1] = static_cast<u8>(v >> 8);
    p[2] = static_cast<u8>(v >> 16);
    p[3] = static_cast<u8>(v >> 24);
}

// Host-order <-> network-order conversion of whole words (htonl and friends
// without the socket headers).
inline u32 HostToNet32(u32 v)
{
    u32 r;
    PutBE32(reinterpret_cast<u8*>(&r), v);
    return r;
}
inline u32 NetToHost32(u32 v) { return GetBE32(reinterpret_cast<const u8*>(&v)); }
inline u16 HostToNet16(u16 v)
{
    u16 r;
    PutBE16(reinterpret_cast<u8*>(&r), v);
    return r;
}
inline u16 NetToHost16(u16 v) { return GetBE16(reinterpret_cast<const u8*>(&v)); }

} // namespace Vesk
