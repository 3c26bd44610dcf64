// Which redundancy protocol a switch runs ("RedundancyGet"): the front
// panels poll it for the device they show.
#pragma once

#include "protocol/features/VeskFeature.h"

namespace Vesk {

enum : u16 { kCmdRedundancyGet = 0x0307 };

// Values of the mode; anything else means none of the three.
enum : u32 {
    kRedundancyRing = 1,
    kRedundancyRstp = 2,
    kRedundancyFastRecovery = 3,
};

struct TPropertyRedundancy {
    static constexpr u16 kGetCode = kCmdRedundancyGet;
    u8 valid = 0;
    u8 hardwareMode = 0;
    u32 mode = 0;
};
constexpr auto WireLayout(const TPropertyRedundancy*)
{
    return Wire::Layout<TPropertyRedundancy>(Wire::Flag(&TPropertyRedundancy::hardwareMode),
                                             Wire::Byte(&TPropertyRedundancy::mode));
}

class TSessionRedundancyGet final : public TLayoutGet<TPropertyRedundancy, "RedundancyGet"> {};
static_assert(TSessionRedundancyGet::kMinReply == 2);

} // namespace Vesk
