// MAC address aging ("MacAgingGet", "MacAgingSet"): the address table's aging
// time and whether a port's link-down flushes the table. No value is checked.
#pragma once

#include "protocol/features/VeskFeature.h"

namespace Vesk {

enum : u16 {
    kCmdSecurityMacAgingGet = 0x080C,
    kCmdSecurityMacAgingSet = 0x080D,
};

struct TPropertySecurityMacAging {
    static constexpr u16 kGetCode = kCmdSecurityMacAgingGet;
    u8 valid = 0;
    u32 agingTime = 0;
    u8 autoFlush = 0; // 0 or 1
};

// "MacAgingSet": the flush byte is sent as given (the pages send 1 or 0).
struct TSecurityMacAgingRecord {
    u32 agingTime = 0;
    u8 autoFlush = 0;
};

constexpr auto WireLayout(const TPropertySecurityMacAging*)
{
    using P = TPropertySecurityMacAging;
    return Wire::Layout<P>(Wire::Be32(&P::agingTime), Wire::Flag(&P::autoFlush));
}
constexpr auto WireLayout(const TSecurityMacAgingRecord*)
{
    using R = TSecurityMacAgingRecord;
    return Wire::Layout<R>(Wire::Be32(&R::agingTime), Wire::Byte(&R::autoFlush));
}

class TSessionSecurityMacAgingGet final : public TLayoutGet<TPropertySecurityMacAging, "MacAgingGet"> {};
class TSessionSecurityMacAgingSet final
    : public TLayoutChange<kCmdSecurityMacAgingSet, "MacAgingSet", TSecurityMacAgingRecord, TSessionSecurityMacAgingGet> {};
static_assert(TSessionSecurityMacAgingGet::kMinReply == 5 && TSessionSecurityMacAgingSet::kRequestLength == 5);

} // namespace Vesk
