// MAC filtering ("SecMacFilterGet", "SecMacFilterAdd", "SecMacDel"): (VLAN,
// MAC address) pairs the switch filters. Read in pages of 128; an Add or a
// Del carries one whole pair, the Del the same bytes as the Add.
#pragma once

#include "protocol/features/VeskSecurityMac.h"

namespace Vesk {

enum : u16 {
    kCmdSecurityMac2FilterGet = 0x0810,
    kCmdSecurityMac2FilterAdd = 0x0811,
    kCmdSecurityMac2FilterDel = 0x0812,
};

// Also the record of the Add and the Del (VLAN ID in host order).
struct TPropertySecurityMac2FilterEntry {
    u32 vlan = 0; // 16 bits on the wire; the pages send 1 to 4094
    TMacAddr mac;
};

struct TPropertySecurityMac2Filter {
    static constexpr u16 kGetCode = kCmdSecurityMac2FilterGet;
    u8 valid = 0;
    std::vector<TPropertySecurityMac2FilterEntry> entries;
};

constexpr auto WireLayout(const TPropertySecurityMac2FilterEntry*)
{
    using E = TPropertySecurityMac2FilterEntry;
    return Wire::Layout<E>(Wire::Be16(&E::vlan), Wire::Mac(&E::mac));
}

class TSessionSecurityMac2FilterGet final
    : public TLayoutListGet<TPropertySecurityMac2Filter, 4, "SecMacFilterGet", kSecurityPageRows, 4> {};
class TSessionSecurityMac2FilterAdd final
    : public TLayoutChange<kCmdSecurityMac2FilterAdd, "SecMacFilterAdd", TPropertySecurityMac2FilterEntry,
                           TSessionSecurityMac2FilterGet> {};
class TSessionSecurityMac2FilterDel final
    : public TLayoutChange<kCmdSecurityMac2FilterDel, "SecMacDel", TPropertySecurityMac2FilterEntry,
                           TSessionSecurityMac2FilterGet> {};
static_assert(TSessionSecurityMac2FilterAdd::kRequestLength == 8);

} // namespace Vesk
