// The location alert, one on/off state of a switch ("LocationAlertGet",
// "LocationAlertSet"); the Switch Setting page shows it as its alert state.
#pragma once

#include "protocol/features/VeskFeature.h"

namespace Vesk {

enum : u16 {
    kCmdLocationAlertGet = 0x011E,
    kCmdLocationAlertSet = 0x011F,
};

struct TPropertyLocationAlert {
    static constexpr u16 kGetCode = kCmdLocationAlertGet;
    u8 valid = 0;
    u8 on = 0;
};
constexpr auto WireLayout(const TPropertyLocationAlert*)
{
    return Wire::Layout<TPropertyLocationAlert>(Wire::Flag(&TPropertyLocationAlert::on));
}

class TSessionLocationAlertGet final : public TLayoutGet<TPropertyLocationAlert, "LocationAlertGet"> {};
class TSessionLocationAlertSet final
    : public TOnOffChange<kCmdLocationAlertSet, "LocationAlertSet", TSessionLocationAlertGet> {};
static_assert(TSessionLocationAlertGet::kMinReply == 1 && TSessionLocationAlertSet::kRequestLength == 1);

} // namespace Vesk
