// The SNMPv3 agent's context name ("SnmpContextGet", "SnmpContextSet"): one
// 33-byte text field, read up to 33 characters, written with at most 32.
#pragma once

#include "protocol/features/VeskSnmpGroup.h"

namespace Vesk {

enum : u16 {
    kCmdSnmpContextGet = 0x070A,
    kCmdSnmpContextSet = 0x070B,
};

struct TPropertySnmpContext {
    static constexpr u16 kGetCode = kCmdSnmpContextGet;
    u8 valid = 0;
    std::string name;
};

struct TSnmpContextRecord {
    std::string name;
};

constexpr auto WireLayout(const TPropertySnmpContext*)
{
    return Wire::Layout<TPropertySnmpContext>(Wire::TermText(&TPropertySnmpContext::name, kSnmpNameWidth));
}
constexpr auto WireLayout(const TSnmpContextRecord*)
{
    return Wire::Layout<TSnmpContextRecord>(Wire::TermText(&TSnmpContextRecord::name, kSnmpNameWidth));
}

// The request already clears the valid flag.
class TSessionSnmpContextGet final
    : public TBlockGet<TPropertySnmpContext, kSnmpNameWidth, "SnmpContextGet", true> {
protected:
    u16 Parse(TPropertySnmpContext& data, TPayloadReader& reader, TDevice*) override
    {
        WireLayout(&data).Read(data, reader);
        return kStatusOk;
    }
};

class TSessionSnmpContextSet final
    : public TLayoutChange<kCmdSnmpContextSet, "SnmpContextSet", TSnmpContextRecord, TSessionSnmpContextGet> {};
static_assert(TSessionSnmpContextSet::kRequestLength == 33);

} // namespace Vesk
