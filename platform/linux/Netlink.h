// A small routing-netlink client: builds one request, sends it to the kernel
// and hands back each reply message. Every length read from the kernel is
// checked before use, and replies are accepted only from the kernel itself.
#pragma once

#include "protocol/VeskTypes.h"

#include <cstring>
#include <functional>
#include <vector>

namespace Vesk::Netlink {

// One attribute of a message: its type (flag bits removed) and payload.
struct TAttr {
    u16 type = 0;
    const u8* data = nullptr;
    std::size_t len = 0;
};

// The attributes that follow a message's fixed header.
class TAttrs {
public:
    TAttrs(const u8* data, std::size_t len);
    const TAttr* Find(u16 type) const;
    // The attribute's first four bytes as an address in host order.
    bool GetIp(u16 type, u32& ip) const;
    // The attribute's value as a native-order integer.
    bool GetU32(u16 type, u32& value) const;
    bool GetU8(u16 type, u8& value) const;

private:
    std::vector<TAttr> m_Attrs;
};

// A reply message: its type and the bytes after the netlink header.
struct TMessage {
    u16 type = 0;
    u16 flags = 0;
    const u8* body = nullptr;
    std::size_t len = 0;

    // Copies the fixed header at the start of the body; false when too short.
    template <typename T>
    bool ReadFixed(T& fixed) const
    {
        if (len < sizeof fixed)
            return false;
        std::memcpy(&fixed, body, sizeof fixed);
        return true;
    }
    // The attributes after a fixed header of type T.
    template <typename T>
    TAttrs Attributes() const
    {
        const std::size_t skip = Align(sizeof(T));
        return skip <= len ? TAttrs(body + skip, len - skip) : TAttrs(nullptr, 0);
    }
    static std::size_t Align(std::size_t n) { return (n + 3) & ~std::size_t{3}; }
};

class TRequest {
public:
    template <typename T>
    TRequest(u16 type, u16 flags, const T& fixed)
        : TRequest(type, flags, &fixed, sizeof fixed)
    {
    }
    void AddAttr(u16 type, const void* data, std::size_t len);
    const std::vector<u8>& Bytes() const { return m_Bytes; }

private:
    TRequest(u16 type, u16 flags, const void* fixed, std::size_t len);
    std::vector<u8> m_Bytes;
};

// Walks the messages of one reply datagram to the request numbered sequence
// and calls onMessage for each data message. Returns -1 when more is to come,
// otherwise 0 (the reply is complete) or the errno value the kernel answered;
// EPROTO for a message whose length does not fit the datagram.
int ReadDatagram(const u8* data, std::size_t size, u32 sequence, const std::function<void(const TMessage&)>& onMessage);

// Sends the request and calls onMessage for every data message of the reply,
// until the end of a dump or the kernel's acknowledgement. Returns 0 or the
// errno value of the failure.
int Exchange(const TRequest& request, const std::function<void(const TMessage&)>& onMessage);

// An errno value as one of the network table error codes.
int ToNetError(int error);

// The IPv4 mask of a prefix length (lengths past 32 count as 32).
inline u32 PrefixToMask(unsigned prefix) { return prefix == 0 ? 0 : ~u32{0} << (32 - (prefix < 32 ? prefix : 32u)); }

} // namespace Vesk::Netlink
