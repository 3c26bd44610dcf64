// Jumbo frames on or off ("JumboFrameGet", "JumboFrameSet").
#pragma once

#include "protocol/features/VeskFeature.h"

namespace Vesk {

enum : u16 {
    kCmdJumboFrameGet = 0x011C,
    kCmdJumboFrameSet = 0x011D,
};

struct TPropertyJumboFrame {
    static constexpr u16 kGetCode = kCmdJumboFrameGet;
    u8 valid = 0;
    u8 on = 0;
};
// The reply is one flag byte: any nonzero value reads as on = 1, and a request sends on as stored.
constexpr auto WireLayout(const TPropertyJumboFrame*)
{
    return Wire::Layout<TPropertyJumboFrame>(Wire::Flag(&TPropertyJumboFrame::on));
}

class TSessionJumboFrameGet final : public TLayoutGet<TPropertyJumboFrame, "JumboFrameGet"> {};
class TSessionJumboFrameSet final : public TOnOffChange<kCmdJumboFrameSet, "JumboFrameSet", TSessionJumboFrameGet> {};
// Fixes both wire sizes at build time: a reply needs at least that one byte, and the request is
// exactly one byte.
static_assert(TSessionJumboFrameGet::kMinReply == 1 && TSessionJumboFrameSet::kRequestLength == 1);

} // namespace Vesk
