// The broadcast storm filter ("AdvConBSFGet", "AdvConBSFSet"). Values pass
// through as the page sets them; none is checked against the device model.
#pragma once

#include "protocol/features/VeskFeature.h"

namespace Vesk {

enum : u16 {
    kCmdAdvConBSFGet = 0x0118,
    kCmdAdvConBSFSet = 0x0119,
};

// Four filter flags and a rate level (0 = up to 1/2
// of the ingress rate, 1 = 1/4, 2 = 1/8, 3 = 1/16).
struct TPropertyAdvConBSF {
    static constexpr u16 kGetCode = kCmdAdvConBSFGet;
    u8 valid = 0;
    u8 floodedUnicastMulticast = 0;
    u8 controlPackets = 0;
    u8 ipMulticast = 0;
    u8 broadcast = 0;
    u32 level = 0;
};
struct TAdvConBSFRecord {
    u8 floodedUnicastMulticast = 0;
    u8 controlPackets = 0;
    u8 ipMulticast = 0;
    u8 broadcast = 0;
    u32 level = 0; // its low byte is sent
};
// The reply reads the flags as 0 or 1; the request sends them as stored.
template <class T, class Flag>
constexpr auto AdvConBSFLayout(Flag flag)
{
    return Wire::Layout<T>(flag(&T::floodedUnicastMulticast), flag(&T::controlPackets), flag(&T::ipMulticast),
                           flag(&T::broadcast), Wire::Byte(&T::level));
}
constexpr auto WireLayout(const TPropertyAdvConBSF*)
{
    return AdvConBSFLayout<TPropertyAdvConBSF>([](auto m) { return Wire::Flag(m); });
}
constexpr auto WireLayout(const TAdvConBSFRecord*)
{
    return AdvConBSFLayout<TAdvConBSFRecord>([](auto m) { return Wire::Byte(m); });
}

class TSessionAdvConBSFGet final : public TLayoutGet<TPropertyAdvConBSF, "AdvConBSFGet"> {};
class TSessionAdvConBSFSet final
    : public TLayoutChange<kCmdAdvConBSFSet, "AdvConBSFSet", TAdvConBSFRecord, TSessionAdvConBSFGet> {};
static_assert(TSessionAdvConBSFGet::kMinReply == 5 && TSessionAdvConBSFSet::kRequestLength == 5);

} // namespace Vesk
