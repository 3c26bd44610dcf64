// The MAC aging time ("AgingTimeGet", "AgingTimeSet"). Values pass through
// as the page sets them; none is checked against the device model.
#pragma once

#include "protocol/features/VeskFeature.h"

namespace Vesk {

enum : u16 {
    kCmdAgingTimeGet = 0x011A,
    kCmdAgingTimeSet = 0x011B,
};

// MAC aging time: 0 off, 1 = 150 s, 2 = 300 s, 3 = 600 s (kept as received),
// and whether the MAC table is flushed when a link goes down.
struct TPropertyAgingTime {
    static constexpr u16 kGetCode = kCmdAgingTimeGet;
    u8 valid = 0;
    u8 agingTime = 0;
    u8 flush = 0;
};
struct TAgingTimeRecord {
    u8 agingTime = 0;
    u8 flush = 0;
};
constexpr auto WireLayout(const TPropertyAgingTime*)
{
    return Wire::Layout<TPropertyAgingTime>(Wire::Byte(&TPropertyAgingTime::agingTime),
                                            Wire::Flag(&TPropertyAgingTime::flush));
}
constexpr auto WireLayout(const TAgingTimeRecord*)
{
    return Wire::Layout<TAgingTimeRecord>(Wire::Byte(&TAgingTimeRecord::agingTime), Wire::Byte(&TAgingTimeRecord::flush));
}

class TSessionAgingTimeGet final : public TLayoutGet<TPropertyAgingTime, "AgingTimeGet"> {};
class TSessionAgingTimeSet final
    : public TLayoutChange<kCmdAgingTimeSet, "AgingTimeSet", TAgingTimeRecord, TSessionAgingTimeGet> {};
static_assert(TSessionAgingTimeGet::kMinReply == 2 && TSessionAgingTimeSet::kRequestLength == 2);

} // namespace Vesk
