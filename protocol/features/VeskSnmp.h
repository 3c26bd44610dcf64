// The SNMP agent's version selection ("SnmpGet", "SnmpSet").
#pragma once

#include "protocol/features/VeskFeatureKit.h"

namespace Vesk {

enum : u16 {
    kCmdSnmpGet = 0x0700,
    kCmdSnmpSet = 0x0701,
};

enum : u32 {
    kSnmpV1V2c = 0,
    kSnmpV3 = 1,
    kSnmpV1V2cV3 = 2, // only models of page-set type 3 or 4 offer it
};

struct TPropertySnmp {
    static constexpr u16 kGetCode = kCmdSnmpGet;
    u8 valid = 0;
    u32 version = 0;
};

// A version the model does not offer is refused with 0x1100.
class TSessionSnmpGet final : public TBlockGet<TPropertySnmp, 1, "SnmpGet"> {
protected:
    u16 Parse(TPropertySnmp& data, TPayloadReader& reader, TDevice* device) override;
};

// SetData(version): the one byte sent.
class TSessionSnmpSet final : public TByteChange<kCmdSnmpSet, "SnmpSet", TSessionSnmpGet> {};

} // namespace Vesk
