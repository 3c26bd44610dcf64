// Payload layouts written once as data: a layout is a list of fields (member,
// wire width, byte order) that both reads a reply into a data class and
// writes a request record, always through the bounds-checked reader and
// writer. A feature names its wire layout here instead of hand-writing
// offsets twice.
//
//   constexpr auto kSntpReply = Layout<TPropertyBasicsSntp>(
//       Flag(&TPropertyBasicsSntp::client), Be16(&TPropertyBasicsSntp::timeZone), ...);
//   kSntpReply.Read(property, reader);   // reply -> host form
//   kSntpReply.Write(record, writer);    // host form -> request
#pragma once

#include "protocol/VeskMac.h"
#include "protocol/VeskWire.h"

#include <string>
#include <tuple>

namespace Vesk::Wire {

// One raw byte, stored and sent unchanged (levels, indices).
template <class T, class M>
struct TByte {
    M T::*member;
    static constexpr std::size_t Width() { return 1; }
    void Read(T& o, TPayloadReader& r) const { o.*member = static_cast<M>(r.U8()); }
    void Write(const T& o, TPayloadWriter& w) const { w.U8(static_cast<u8>(o.*member)); }
};

// An on/off byte: read as 1 when not 0; sent as stored (callers store 0 or 1).
template <class T, class M>
struct TFlag {
    M T::*member;
    static constexpr std::size_t Width() { return 1; }
    void Read(T& o, TPayloadReader& r) const { o.*member = static_cast<M>(r.U8() != 0 ? 1 : 0); }
    void Write(const T& o, TPayloadWriter& w) const { w.U8(static_cast<u8>(o.*member)); }
};

// Integers of the given wire width and byte order, widened or narrowed to the member.
template <class T, class M, std::size_t W, bool Big>
struct TInt {
    M T::*member;
    static constexpr std::size_t Width() { return W; }
    void Read(T& o, TPayloadReader& r) const
    {
        if constexpr (W == 2)
            o.*member = static_cast<M>(Big ? r.BE16() : r.LE16());
        else
            o.*member = static_cast<M>(Big ? r.BE32() : r.LE32());
    }
    void Write(const T& o, TPayloadWriter& w) const
    {
        if constexpr (W == 2)
            Big ? w.BE16(static_cast<u16>(o.*member)) : w.LE16(static_cast<u16>(o.*member));
        else
            Big ? w.BE32(static_cast<u32>(o.*member)) : w.LE32(static_cast<u32>(o.*member));
    }
};

// A fixed-width NUL-padded text: read up to the first NUL or the width; sent
// as at most `width` bytes, NUL-padded (a text as long as the field has no NUL).
template <class T>
struct TTextField {
    std::string T::*member;
    std::size_t width;
    constexpr std::size_t Width() const { return width; }
    void Read(T& o, TPayloadReader& r) const { o.*member = r.Text(width); }
    void Write(const T& o, TPayloadWriter& w) const { w.Text(o.*member, width); }
};

// A text field that the program always terminates: read up to the first NUL
// or the width (a reply may fill it), sent as at most width - 1 bytes and NULs.
template <class T>
struct TTermTextField {
    std::string T::*member;
    std::size_t width;
    constexpr std::size_t Width() const { return width; }
    void Read(T& o, TPayloadReader& r) const { o.*member = r.Text(width); }
    void Write(const T& o, TPayloadWriter& w) const
    {
        w.Text(o.*member, width - 1);
        w.U8(0);
    }
};

template <class T>
struct TMacField {
    TMacAddr T::*member;
    static constexpr std::size_t Width() { return 6; }
    void Read(T& o, TPayloadReader& r) const { o.*member = r.Mac(); }
    void Write(const T& o, TPayloadWriter& w) const { w.Mac(o.*member); }
};

// Raw bytes copied as they are (digests, reserved blocks kept by the caller).
template <class T, std::size_t N>
struct TBytesField {
    u8 (T::*member)[N];
    static constexpr std::size_t Width() { return N; }
    void Read(T& o, TPayloadReader& r) const { r.Bytes(o.*member, N); }
    void Write(const T& o, TPayloadWriter& w) const { w.Bytes(o.*member, N); }
};

// A fixed array of integers, each of the given wire width and byte order
// (width 1: raw bytes); Flags reads each element as 0 or 1.
template <class T, class E, std::size_t N, std::size_t W, bool Big, bool Flags = false>
struct TIntArray {
    E (T::*member)[N];
    static constexpr std::size_t Width() { return N * W; }
    void Read(T& o, TPayloadReader& r) const
    {
        for (E& e : o.*member) {
            if constexpr (W == 1)
                e = static_cast<E>(Flags ? (r.U8() != 0 ? 1 : 0) : r.U8());
            else if constexpr (W == 2)
                e = static_cast<E>(Big ? r.BE16() : r.LE16());
            else
                e = static_cast<E>(Big ? r.BE32() : r.LE32());
        }
    }
    void Write(const T& o, TPayloadWriter& w) const
    {
        for (const E& e : o.*member) {
            if constexpr (W == 1)
                w.U8(static_cast<u8>(e));
            else if constexpr (W == 2)
                Big ? w.BE16(static_cast<u16>(e)) : w.LE16(static_cast<u16>(e));
            else
                Big ? w.BE32(static_cast<u32>(e)) : w.LE32(static_cast<u32>(e));
        }
    }
};

// Bytes that are not read, and sent as zeros.
struct TSkip {
    std::size_t count;
    constexpr std::size_t Width() const { return count; }
    template <class T>
    void Read(T&, TPayloadReader& r) const { r.Skip(count); }
    template <class T>
    void Write(const T&, TPayloadWriter& w) const { w.Skip(count); }
};

template <class T, class M> constexpr TByte<T, M> Byte(M T::*m) { return {m}; }
template <class T, class M> constexpr TFlag<T, M> Flag(M T::*m) { return {m}; }
template <class T, class M> constexpr TInt<T, M, 2, true> Be16(M T::*m) { return {m}; }
template <class T, class M> constexpr TInt<T, M, 4, true> Be32(M T::*m) { return {m}; }
template <class T, class M> constexpr TInt<T, M, 2, false> Le16(M T::*m) { return {m}; }
template <class T, class M> constexpr TInt<T, M, 4, false> Le32(M T::*m) { return {m}; }
template <class T> constexpr TTextField<T> Text(std::string T::*m, std::size_t width) { return {m, width}; }
template <class T> constexpr TTermTextField<T> TermText(std::string T::*m, std::size_t width) { return {m, width}; }
template <class T> constexpr TMacField<T> Mac(TMacAddr T::*m) { return {m}; }
template <class T, std::size_t N> constexpr TBytesField<T, N> Bytes(u8 (T::*m)[N]) { return {m}; }
template <class T, class E, std::size_t N> constexpr TIntArray<T, E, N, 1, true> ByteArray(E (T::*m)[N]) { return {m}; }
template <class T, class E, std::size_t N> constexpr TIntArray<T, E, N, 1, true, true> FlagArray(E (T::*m)[N]) { return {m}; }
template <class T, class E, std::size_t N> constexpr TIntArray<T, E, N, 2, false> Le16Array(E (T::*m)[N]) { return {m}; }
template <class T, class E, std::size_t N> constexpr TIntArray<T, E, N, 4, true> Be32Array(E (T::*m)[N]) { return {m}; }
constexpr TSkip Skip(std::size_t count) { return {count}; }

// The fields of one wire record, in wire order.
template <class T, class... F>
struct TLayout {
    std::tuple<F...> fields;

    constexpr std::size_t Size() const
    {
        return std::apply([](const auto&... f) { return (std::size_t{0} + ... + f.Width()); }, fields);
    }
    void Read(T& object, TPayloadReader& reader) const
    {
        std::apply([&](const auto&... f) { (f.Read(object, reader), ...); }, fields);
    }
    void Write(const T& object, TPayloadWriter& writer) const
    {
        std::apply([&](const auto&... f) { (f.Write(object, writer), ...); }, fields);
    }
};

template <class T, class... F>
constexpr TLayout<T, F...> Layout(F... fields)
{
    return {std::tuple<F...>(fields...)};
}

} // namespace Vesk::Wire
