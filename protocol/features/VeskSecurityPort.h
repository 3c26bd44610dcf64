// Port security ("SecurityPortGet", "SecurityPortAdd", "SecurityPortDel"):
// MAC addresses bound to ports. Read in pages of 128; an entry whose port is
// not a port or trunk group of the model drops the whole table (0x1100). The
// Add carries port and address, the Del the address alone.
#pragma once

#include "protocol/features/VeskSecurityMac.h"

namespace Vesk {

enum : u16 {
    kCmdSecurityPortGet = 0x0802,
    kCmdSecurityPortAdd = 0x0803,
    kCmdSecurityPortDel = 0x0804,
};

// Also the record of the Add.
struct TPropertySecurityPortEntry {
    u32 port = 0; // index over the model's ports and then its trunk groups; one byte on the wire
    TMacAddr mac;
};

struct TPropertySecurityPort {
    static constexpr u16 kGetCode = kCmdSecurityPortGet;
    u8 valid = 0;
    std::vector<TPropertySecurityPortEntry> entries;
};

constexpr auto WireLayout(const TPropertySecurityPortEntry*)
{
    using E = TPropertySecurityPortEntry;
    return Wire::Layout<E>(Wire::Byte(&E::port), Wire::Mac(&E::mac));
}

class TSessionSecurityPortGet final
    : public TLayoutListGet<TPropertySecurityPort, 4, "SecurityPortGet", kSecurityPageRows, 4> {
protected:
    u16 Check(const TPropertySecurityPortEntry& row, TDevice* device) override
    {
        return row.port < static_cast<u32>(ModelCount(device, TModelCount::PortsAndTrunks)) ? kStatusOk
                                                                                              : kStatusBadCount;
    }
};

class TSessionSecurityPortAdd final
    : public TLayoutChange<kCmdSecurityPortAdd, "SecurityPortAdd", TPropertySecurityPortEntry, TSessionSecurityPortGet> {};
class TSessionSecurityPortDel final : public TMacChange<kCmdSecurityPortDel, "SecurityPortDel", TSessionSecurityPortGet> {};
static_assert(TSessionSecurityPortAdd::kRequestLength == 7 && TSessionSecurityPortDel::kRequestLength == 6);

} // namespace Vesk
