// The LLDP setting ("LldpGet", "LldpSet"): on or off and the announcement
// interval in seconds.
#pragma once

#include "protocol/features/VeskFeature.h"

namespace Vesk {

enum : u16 {
    kCmdLldpGet = 0x0B00,
    kCmdLldpSet = 0x0B01,
};

struct TPropertyLldp {
    static constexpr u16 kGetCode = kCmdLldpGet;
    u8 valid = 0;
    u8 enabled = 0;
    u16 interval = 0; // seconds
};

// "LldpSet": the enabled byte is sent as given; the reserved byte is 0.
struct TLldpRecord {
    u8 enabled = 0;
    u16 interval = 0;
};

template <class T>
constexpr auto LldpLayout()
{
    return Wire::Layout<T>(Wire::Flag(&T::enabled), Wire::Skip(1), Wire::Be16(&T::interval));
}
constexpr auto WireLayout(const TPropertyLldp*) { return LldpLayout<TPropertyLldp>(); }
constexpr auto WireLayout(const TLldpRecord*) { return LldpLayout<TLldpRecord>(); }

class TSessionLldpGet final : public TLayoutGet<TPropertyLldp, "LldpGet"> {};
class TSessionLldpSet final : public TLayoutChange<kCmdLldpSet, "LldpSet", TLldpRecord, TSessionLldpGet> {};

} // namespace Vesk
