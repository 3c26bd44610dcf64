// SNMPv3 groups ("SnmpGroupGet", "SnmpGroupAdd", "SnmpGroupDel"): security
// name to group, read whole in one reply; an Add or a Del carries one record.
#pragma once

#include "protocol/features/VeskFeatureKit.h"

#include <string>

namespace Vesk {

enum : u16 {
    kCmdSnmpGroupGet = 0x070C,
    kCmdSnmpGroupAdd = 0x070D,
    kCmdSnmpGroupDel = 0x070E,
};

// Width of the names of the group, access and MIB view records: read up to
// 33 characters, written with at most 32 and a NUL.
inline constexpr std::size_t kSnmpNameWidth = 33;

// Also the record of the Add and the Del.
struct TPropertySnmpGroupEntry {
    std::string securityName;
    std::string groupName;
};

struct TPropertySnmpGroup {
    static constexpr u16 kGetCode = kCmdSnmpGroupGet;
    u8 valid = 0;
    std::vector<TPropertySnmpGroupEntry> entries;
};

constexpr auto WireLayout(const TPropertySnmpGroupEntry*)
{
    using E = TPropertySnmpGroupEntry;
    return Wire::Layout<E>(Wire::TermText(&E::securityName, kSnmpNameWidth), Wire::TermText(&E::groupName, kSnmpNameWidth));
}

// The switch ends its group reply with one byte more than the records: the
// rows are (length - 1) / 66, so a reply of exactly 66 bytes holds none.
class TSessionSnmpGroupGet final : public TLayoutListGet<TPropertySnmpGroup, 1, "SnmpGroupGet"> {
protected:
    int OnResponse(TDevice* device, const TVeskHeader& header, const u8* payload) override
    {
        TVeskHeader trimmed = header;
        trimmed.length = static_cast<u16>(header.length - 1); // the reply minimum is 1 byte
        return TLayoutListGet::OnResponse(device, trimmed, payload);
    }
};

class TSessionSnmpGroupAdd final
    : public TLayoutChange<kCmdSnmpGroupAdd, "SnmpGroupAdd", TPropertySnmpGroupEntry, TSessionSnmpGroupGet> {};
class TSessionSnmpGroupDel final
    : public TLayoutChange<kCmdSnmpGroupDel, "SnmpGroupDel", TPropertySnmpGroupEntry, TSessionSnmpGroupGet> {};
static_assert(TSessionSnmpGroupAdd::kRequestLength == 66);

} // namespace Vesk
