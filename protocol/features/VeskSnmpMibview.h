// SNMPv3 MIB views ("SnmpMibviewGet", "SnmpMibviewAdd", "SnmpMibviewDel"):
// OID subtrees included in or excluded from a named view. Read whole in one
// reply; an Add or a Del carries one record, whose type travels little-endian.
#pragma once

#include "protocol/features/VeskSnmpGroup.h"

namespace Vesk {

enum : u16 {
    kCmdSnmpMibviewGet = 0x0712,
    kCmdSnmpMibviewAdd = 0x0713,
    kCmdSnmpMibviewDel = 0x0714,
};

enum : u32 {
    kMibviewExcluded = 0,
    kMibviewIncluded = 1,
};

// Also the record of the Add and the Del (type in host order).
struct TPropertySnmpMibviewEntry {
    std::string viewName;
    std::string subtree; // OID in dotted text
    u32 type = 0;
};

struct TPropertySnmpMibview {
    static constexpr u16 kGetCode = kCmdSnmpMibviewGet;
    u8 valid = 0;
    std::vector<TPropertySnmpMibviewEntry> entries;
};

constexpr auto WireLayout(const TPropertySnmpMibviewEntry*)
{
    using E = TPropertySnmpMibviewEntry;
    return Wire::Layout<E>(Wire::TermText(&E::viewName, kSnmpNameWidth), Wire::TermText(&E::subtree, kSnmpNameWidth),
                           Wire::Le32(&E::type));
}

class TSessionSnmpMibviewGet final : public TLayoutListGet<TPropertySnmpMibview, 1, "SnmpMibviewGet"> {};
class TSessionSnmpMibviewAdd final
    : public TLayoutChange<kCmdSnmpMibviewAdd, "SnmpMibviewAdd", TPropertySnmpMibviewEntry, TSessionSnmpMibviewGet> {};
class TSessionSnmpMibviewDel final
    : public TLayoutChange<kCmdSnmpMibviewDel, "SnmpMibviewDel", TPropertySnmpMibviewEntry, TSessionSnmpMibviewGet> {};
static_assert(TSessionSnmpMibviewAdd::kRequestLength == 70);

} // namespace Vesk
