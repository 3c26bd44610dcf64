// SNTP time settings ("SntpGet", "SntpSet"). The switch's current time is
// read but never written.
#pragma once

#include "protocol/features/VeskFeature.h"

namespace Vesk {

enum : u16 {
    kCmdBasicsSntpGet = 0x010D,
    kCmdBasicsSntpSet = 0x010E,
};

struct TPropertyBasicsSntp {
    static constexpr u16 kGetCode = kCmdBasicsSntpGet;
    u8 valid = 0;
    u8 client = 0;          // SNTP client on
    u32 timeZone = 0;       // position in the SNTP page's zone list
    u32 server = 0;         // host order
    u32 currentTime = 0;    // seconds since 1970-01-01 00:00:00
    u8 daylightSaving = 0;
    u32 periodBegin = 0;    // seconds since 1970, as the page encodes them
    u32 periodEnd = 0;
    u32 offset = 0;         // minutes
};

// "SntpSet": the reply's fields without the current time, integers in host order.
struct TBasicsSntpRecord {
    u8 client = 0;
    u16 timeZone = 0;
    u32 server = 0;
    u8 daylightSaving = 0;
    u32 periodBegin = 0;
    u32 periodEnd = 0;
    u32 offset = 0;
};

constexpr auto WireLayout(const TPropertyBasicsSntp*)
{
    using P = TPropertyBasicsSntp;
    return Wire::Layout<P>(Wire::Flag(&P::client), Wire::Be16(&P::timeZone), Wire::Be32(&P::server),
                           Wire::Be32(&P::currentTime), Wire::Flag(&P::daylightSaving), Wire::Be32(&P::periodBegin),
                           Wire::Be32(&P::periodEnd), Wire::Be32(&P::offset));
}

constexpr auto WireLayout(const TBasicsSntpRecord*)
{
    using R = TBasicsSntpRecord;
    return Wire::Layout<R>(Wire::Byte(&R::client), Wire::Be16(&R::timeZone), Wire::Be32(&R::server),
                           Wire::Byte(&R::daylightSaving), Wire::Be32(&R::periodBegin), Wire::Be32(&R::periodEnd),
                           Wire::Be32(&R::offset));
}

class TSessionBasicsSntpGet final : public TLayoutGet<TPropertyBasicsSntp, "SntpGet"> {};
class TSessionBasicsSntpSet final
    : public TLayoutChange<kCmdBasicsSntpSet, "SntpSet", TBasicsSntpRecord, TSessionBasicsSntpGet> {};

} // namespace Vesk
