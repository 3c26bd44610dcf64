// The 802.1Q settings ("Vlan8021qGet", "Vlan8021qSet"): GVRP and the
// management VLAN. No value is checked.
#pragma once

#include "protocol/features/VeskFeature.h"

namespace Vesk {

enum : u16 {
    kCmdVlan8021qGet = 0x0406,
    kCmdVlan8021qSet = 0x0407,
};

struct TPropertyVlan8021q {
    static constexpr u16 kGetCode = kCmdVlan8021qGet;
    u8 valid = 0;
    u8 gvrp = 0;            // 0 or 1
    u32 managementVlan = 0; // 0: none, else 1 to 4094
};

struct TVlan8021qRecord {
    u8 gvrp = 0; // sent as given (the pages send 0 or 1)
    u16 managementVlan = 0;
};

constexpr auto WireLayout(const TPropertyVlan8021q*)
{
    using P = TPropertyVlan8021q;
    return Wire::Layout<P>(Wire::Flag(&P::gvrp), Wire::Be16(&P::managementVlan));
}
constexpr auto WireLayout(const TVlan8021qRecord*)
{
    using R = TVlan8021qRecord;
    return Wire::Layout<R>(Wire::Byte(&R::gvrp), Wire::Be16(&R::managementVlan));
}

class TSessionVlan8021qGet final : public TLayoutGet<TPropertyVlan8021q, "Vlan8021qGet"> {};
class TSessionVlan8021qSet final
    : public TLayoutChange<kCmdVlan8021qSet, "Vlan8021qSet", TVlan8021qRecord, TSessionVlan8021qGet> {};
static_assert(TSessionVlan8021qGet::kMinReply == 3 && TSessionVlan8021qSet::kRequestLength == 3);

} // namespace Vesk
