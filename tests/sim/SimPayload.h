// A growable payload builder for simulated replies: the same field kinds as
// Vesk::TPayloadWriter, appended to a byte vector whose size the handler need
// not know in advance (pages of a table, variable-length records).
#pragma once

#include "protocol/VeskMac.h"
#include "protocol/VeskTypes.h"

#include <algorithm>
#include <string>
#include <vector>

namespace VeskSim {

using Vesk::u16;
using Vesk::u32;
using Vesk::u8;

class TSimPayload {
public:
    TSimPayload& U8(u8 v)
    {
        m_Bytes.push_back(v);
        return *this;
    }
    TSimPayload& Bool(bool v) { return U8(v ? 1 : 0); }
    TSimPayload& BE16(u16 v)
    {
        Vesk::PutBE16(Grow(2), v);
        return *this;
    }
    TSimPayload& BE32(u32 v)
    {
        Vesk::PutBE32(Grow(4), v);
        return *this;
    }
    TSimPayload& LE16(u16 v)
    {
        Vesk::PutLE16(Grow(2), v);
        return *this;
    }
    TSimPayload& LE32(u32 v)
    {
        Vesk::PutLE32(Grow(4), v);
        return *this;
    }
    // Fixed-width NUL-padded text; a text as long as the field has no NUL.
    TSimPayload& Text(const std::string& text, std::size_t width)
    {
        u8* p = Grow(width);
        std::memcpy(p, text.data(), std::min(text.size(), width));
        return *this;
    }
    TSimPayload& Mac(const Vesk::TMacAddr& mac)
    {
        mac.CopyTo(Grow(6));
        return *this;
    }
    TSimPayload& Bytes(const u8* data, std::size_t count)
    {
        if (count)
            std::memcpy(Grow(count), data, count);
        return *this;
    }
    TSimPayload& Zeros(std::size_t count)
    {
        Grow(count);
        return *this;
    }

    std::size_t Size() const { return m_Bytes.size(); }
    const std::vector<u8>& Data() const { return m_Bytes; }
    std::vector<u8> Take() { return std::move(m_Bytes); }

private:
    u8* Grow(std::size_t count)
    {
        const std::size_t at = m_Bytes.size();
        m_Bytes.resize(at + count, 0);
        return m_Bytes.data() + at;
    }

    std::vector<u8> m_Bytes;
};

} // namespace VeskSim
