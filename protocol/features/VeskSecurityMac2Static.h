// Static MAC addresses ("SecMacStaticGet", "SecMacStaticAdd", "SecMacDel"):
// (port, VLAN, MAC address) entries fixed in the switch's address table.
// Read in pages of 128; an Add or a Del carries one whole entry. The port is
// not compared with the device model.
#pragma once

#include "protocol/features/VeskSecurityMac.h"

namespace Vesk {

enum : u16 {
    kCmdSecurityMac2StaticGet = 0x0813,
    kCmdSecurityMac2StaticAdd = 0x0814,
    kCmdSecurityMac2StaticDel = 0x0815,
};

// Also the record of the Add and the Del (integers in host order).
struct TPropertySecurityMac2StaticEntry {
    u32 port = 0; // index counted from 0, one byte on the wire
    u32 vlan = 0; // 16 bits on the wire
    TMacAddr mac;
};

struct TPropertySecurityMac2Static {
    static constexpr u16 kGetCode = kCmdSecurityMac2StaticGet;
    u8 valid = 0;
    std::vector<TPropertySecurityMac2StaticEntry> entries;
};

constexpr auto WireLayout(const TPropertySecurityMac2StaticEntry*)
{
    using E = TPropertySecurityMac2StaticEntry;
    return Wire::Layout<E>(Wire::Byte(&E::port), Wire::Be16(&E::vlan), Wire::Mac(&E::mac));
}

class TSessionSecurityMac2StaticGet final
    : public TLayoutListGet<TPropertySecurityMac2Static, 4, "SecMacStaticGet", kSecurityPageRows, 4> {};
class TSessionSecurityMac2StaticAdd final
    : public TLayoutChange<kCmdSecurityMac2StaticAdd, "SecMacStaticAdd", TPropertySecurityMac2StaticEntry,
                           TSessionSecurityMac2StaticGet> {};
class TSessionSecurityMac2StaticDel final
    : public TLayoutChange<kCmdSecurityMac2StaticDel, "SecMacDel", TPropertySecurityMac2StaticEntry,
                           TSessionSecurityMac2StaticGet> {};
static_assert(TSessionSecurityMac2StaticAdd::kRequestLength == 9);

} // namespace Vesk
