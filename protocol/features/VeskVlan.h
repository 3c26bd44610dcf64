// The VLAN operation mode ("VlanGet", "VlanSet").
#pragma once

#include "protocol/features/VeskFeatureKit.h"

namespace Vesk {

enum : u16 {
    kCmdVlanGet = 0x0400,
    kCmdVlanSet = 0x0401,
};

enum : u32 {
    kVlanDisabled = 0,
    kVlanPortBased = 1,
    kVlan8021q = 2,
};

struct TPropertyVlan {
    static constexpr u16 kGetCode = kCmdVlanGet;
    u8 valid = 0;
    u32 mode = 0;
};

// A mode of 3 or more is refused with 0x1100 and not stored.
class TSessionVlanGet final : public TBlockGet<TPropertyVlan, 1, "VlanGet"> {
protected:
    u16 Parse(TPropertyVlan& data, TPayloadReader& reader, TDevice*) override
    {
        const u32 mode = reader.U8();
        if (mode > kVlan8021q)
            return kStatusBadCount;
        data.mode = mode;
        return kStatusOk;
    }
};

// SetData(mode): the one byte sent.
class TSessionVlanSet final : public TByteChange<kCmdVlanSet, "VlanSet", TSessionVlanGet> {};

} // namespace Vesk
