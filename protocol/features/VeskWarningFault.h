// Fault relay ("FaultGet", "FaultSet"): which failures raise the switch's
// fault alarm.
#pragma once

#include "protocol/features/VeskFeature.h"

namespace Vesk {

enum : u16 {
    kCmdWarningFaultGet = 0x0900,
    kCmdWarningFaultSet = 0x0901,
};

enum : u32 {
    kFaultPower1 = 1, // power supply 1 failure
    kFaultPower2 = 2, // power supply 2 failure
};

struct TWarningFaultRecord {
    u32 system = 0; // kFaultPower1, kFaultPower2
    u32 ports = 0;  // bit p: a link-down of port p (counted from 0)
};

struct TPropertyWarningFault {
    static constexpr u16 kGetCode = kCmdWarningFaultGet;
    u8 valid = 0;
    u32 system = 0;
    u32 ports = 0;
};

template <class T>
constexpr auto WarningFaultLayout()
{
    return Wire::Layout<T>(Wire::Be32(&T::system), Wire::Be32(&T::ports));
}
constexpr auto WireLayout(const TPropertyWarningFault*) { return WarningFaultLayout<TPropertyWarningFault>(); }
constexpr auto WireLayout(const TWarningFaultRecord*) { return WarningFaultLayout<TWarningFaultRecord>(); }

class TSessionWarningFaultGet final : public TLayoutGet<TPropertyWarningFault, "FaultGet"> {};
class TSessionWarningFaultSet final
    : public TLayoutChange<kCmdWarningFaultSet, "FaultSet", TWarningFaultRecord, TSessionWarningFaultGet> {};
static_assert(TSessionWarningFaultGet::kMinReply == 8 && TSessionWarningFaultSet::kRequestLength == 8);

} // namespace Vesk
