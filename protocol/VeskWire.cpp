/*
 * Implements a bounds-checked cursor that reads or writes packed fields in a buffer of fixed size.
 * Every typed accessor goes through Take, which either returns a pointer to the next `count` bytes
 * and advances, or sets the overrun flag and returns null. On null, readers return 0, an empty
 * string or zero-filled bytes, and writers leave the buffer untouched. Nothing clears the overrun
 * flag, so a caller can run a whole sequence of fields and check Overrun once at the end.
 */
#include "protocol/VeskWire.h"

#include "protocol/VeskMac.h"

#include <algorithm>

namespace Vesk {

// Seeking back to a valid offset makes later reads work again, but an overrun already flagged
// stays set.
void TPayloadReader::Seek(std::size_t offset)
{
    m_Offset = offset;
    if (m_Offset > m_Size)
        m_Overrun = true;
}

void TPayloadReader::Skip(std::size_t count) { Seek(m_Offset + count); }

const u8* TPayloadReader::Take(std::size_t count)
{
    // The first test keeps `m_Size - m_Offset` from wrapping, and comparing `count` with the room
    // left avoids adding to the offset. Example: size 10, offset 8, count 4 gives 4 > 2, an
    // overrun, and the offset becomes 11.
    if (m_Offset > m_Size || count > m_Size - m_Offset) {
        m_Overrun = true;
        // Parking the offset one past the end makes every later Take fail and Remaining return 0.
        m_Offset = m_Size + 1;
        return nullptr;
    }
    const u8* p = m_Data + m_Offset;
    m_Offset += count;
    return p;
}

u8 TPayloadReader::U8()
{
    const u8* p = Take(1);
    return p ? p[0] : 0;
}

u16 TPayloadReader::BE16()
{
    const u8* p = Take(2);
    return p ? GetBE16(p) : 0;
}

u32 TPayloadReader::BE32()
{
    const u8* p = Take(4);
    return p ? GetBE32(p) : 0;
}

u16 TPayloadReader::LE16()
{
    const u8* p = Take(2);
    return p ? GetLE16(p) : 0;
}

u32 TPayloadReader::LE32()
{
    const u8* p = Take(4);
    return p ? GetLE32(p) : 0;
}

std::string TPayloadReader::Text(std::size_t width)
{
    const u8* p = Take(width);
    if (!p)
        return std::string();
    // Example: width 8 holding "ab\0..." gives "ab"; with no NUL all 8 bytes are kept.
    const u8* end = std::find(p, p + width, u8(0));
    return std::string(reinterpret_cast<const char*>(p), static_cast<std::size_t>(end - p));
}

TMacAddr TPayloadReader::Mac()
{
    const u8* p = Take(6);
    return p ? TMacAddr(p) : TMacAddr();
}

void TPayloadReader::Bytes(u8* out, std::size_t count)
{
    const u8* p = Take(count);
    if (p)
        std::memcpy(out, p, count);
    else
        std::memset(out, 0, count);
}

void TPayloadWriter::Seek(std::size_t offset)
{
    m_Offset = offset;
    if (m_Offset > m_Size)
        m_Overrun = true;
}

void TPayloadWriter::Skip(std::size_t count) { Seek(m_Offset + count); }

u8* TPayloadWriter::Take(std::size_t count)
{
    if (m_Offset > m_Size || count > m_Size - m_Offset) {
        m_Overrun = true;
        m_Offset = m_Size + 1;
        return nullptr;
    }
    u8* p = m_Data + m_Offset;
    m_Offset += count;
    return p;
}

void TPayloadWriter::U8(u8 v)
{
    if (u8* p = Take(1))
        p[0] = v;
}

void TPayloadWriter::BE16(u16 v)
{
    if (u8* p = Take(2))
        PutBE16(p, v);
}

void TPayloadWriter::BE32(u32 v)
{
    if (u8* p = Take(4))
        PutBE32(p, v);
}

void TPayloadWriter::LE16(u16 v)
{
    if (u8* p = Take(2))
        PutLE16(p, v);
}

void TPayloadWriter::LE32(u32 v)
{
    if (u8* p = Take(4))
        PutLE32(p, v);
}

void TPayloadWriter::Text(const std::string& text, std::size_t width)
{
    u8* p = Take(width);
    if (!p)
        return;
    // Example: width 4 and "abcdef" writes "abcd"; "ab" writes "ab" and two zero bytes.
    const std::size_t n = std::min(text.size(), width);
    std::memcpy(p, text.data(), n);
    std::memset(p + n, 0, width - n);
}

void TPayloadWriter::Mac(const TMacAddr& mac)
{
    if (u8* p = Take(6))
        mac.CopyTo(p);
}

void TPayloadWriter::Bytes(const u8* in, std::size_t count)
{
    if (u8* p = Take(count))
        std::memcpy(p, in, count);
}

} // namespace Vesk
