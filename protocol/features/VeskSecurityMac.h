// The MAC blacklist ("SecMacGet", "SecMacAdd", "SecMacDel"): addresses the
// switch blocks. Read in pages of 128 addresses; an Add or a Del carries one.
#pragma once

#include "protocol/features/VeskFeatureKit.h"

namespace Vesk {

enum : u16 {
    kCmdSecurityMacGet = 0x0805,
    kCmdSecurityMacAdd = 0x0806,
    kCmdSecurityMacDel = 0x0807,
};

// The page size of the MAC lists, port security and multicast filters.
inline constexpr std::size_t kSecurityPageRows = 128;

struct TPropertySecurityMac {
    static constexpr u16 kGetCode = kCmdSecurityMacGet;
    u8 valid = 0;
    std::vector<TMacAddr> entries;
};

// Four leading bytes, then 6-byte addresses; no address is checked.
class TSessionSecurityMacGet final
    : public TListGet<TPropertySecurityMac, 4, "SecMacGet", 6, kSecurityPageRows, 4> {
protected:
    u16 ParseRow(TMacAddr& row, TPayloadReader& reader, TDevice*) override
    {
        row = reader.Mac();
        return kStatusOk;
    }
};

class TSessionSecurityMacAdd final : public TMacChange<kCmdSecurityMacAdd, "SecMacAdd", TSessionSecurityMacGet> {};
class TSessionSecurityMacDel final : public TMacChange<kCmdSecurityMacDel, "SecMacDel", TSessionSecurityMacGet> {};

} // namespace Vesk
