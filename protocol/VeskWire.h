// Bounds-checked readers and writers of packed payloads. Every parser of a
// reply goes through TPayloadReader, so a short or hostile datagram can never
// be read past its end: a read beyond the end yields zeros and marks the
// reader as overrun.
#pragma once

#include "protocol/VeskTypes.h"

#include <string>

namespace Vesk {

class TMacAddr;

class TPayloadReader {
public:
    TPayloadReader(const u8* data, std::size_t size) : m_Data(data), m_Size(size) {}

    std::size_t Offset() const { return m_Offset; }
    std::size_t Size() const { return m_Size; }
    std::size_t Remaining() const { return m_Offset <= m_Size ? m_Size - m_Offset : 0; }
    bool Overrun() const { return m_Overrun; }
    void Seek(std::size_t offset);
    void Skip(std::size_t count);

    u8 U8();
    bool Bool() { return U8() != 0; }
    u16 BE16();
    u32 BE32();
    u16 LE16();
    u32 LE32();
    // Fixed-width NUL-padded text: ends at the first NUL or at the width.
    std::string Text(std::size_t width);
    TMacAddr Mac();
    void Bytes(u8* out, std::size_t count);

private:
    const u8* Take(std::size_t count);

    const u8* m_Data;
    std::size_t m_Size;
    std::size_t m_Offset = 0;
    bool m_Overrun = false;
};

// Writes into a caller-owned buffer of fixed size; writes past the end are
// dropped and flagged.
class TPayloadWriter {
public:
    TPayloadWriter(u8* data, std::size_t size) : m_Data(data), m_Size(size) {}

    std::size_t Offset() const { return m_Offset; }
    bool Overrun() const { return m_Overrun; }
    void Seek(std::size_t offset);
    void Skip(std::size_t count);

    void U8(u8 v);
    void Bool(bool v) { U8(v ? 1 : 0); }
    void BE16(u16 v);
    void BE32(u32 v);
    void LE16(u16 v);
    void LE32(u32 v);
    // At most `width` bytes of the text, NUL-padded; a text as long as the
    // field fills it with no terminator.
    void Text(const std::string& text, std::size_t width);
    void Mac(const TMacAddr& mac);
    void Bytes(const u8* in, std::size_t count);

private:
    u8* Take(std::size_t count);

    u8* m_Data;
    std::size_t m_Size;
    std::size_t m_Offset = 0;
    bool m_Overrun = false;
};

} // namespace Vesk
