// SNMPv3 access ("SnmpAccessGet", "SnmpAccessAdd", "SnmpAccessDel"): what a
// group may read, write and be notified of, per context prefix and security
// level. Read whole in one reply; an Add or a Del carries one record. Its two
// integers travel little-endian.
#pragma once

#include "protocol/features/VeskSnmpGroup.h"

namespace Vesk {

enum : u16 {
    kCmdSnmpAccessGet = 0x070F,
    kCmdSnmpAccessAdd = 0x0710,
    kCmdSnmpAccessDel = 0x0711,
};

enum : u32 {
    kSnmpNoAuthNoPriv = 0,
    kSnmpAuthNoPriv = 1,
    kSnmpAuthPriv = 3,
    kSnmpMatchExact = 1,
    kSnmpMatchPrefix = 2,
};

// Also the record of the Add and the Del (integers in host order).
struct TPropertySnmpAccessEntry {
    std::string groupName;
    std::string contextPrefix;
    u32 securityLevel = 0;
    u32 contextMatch = 0;
    std::string readView;
    std::string writeView;
    std::string notifyView;
};

struct TPropertySnmpAccess {
    static constexpr u16 kGetCode = kCmdSnmpAccessGet;
    u8 valid = 0;
    std::vector<TPropertySnmpAccessEntry> entries;
};

constexpr auto WireLayout(const TPropertySnmpAccessEntry*)
{
    using E = TPropertySnmpAccessEntry;
    return Wire::Layout<E>(Wire::TermText(&E::groupName, kSnmpNameWidth),
                           Wire::TermText(&E::contextPrefix, kSnmpNameWidth), Wire::Le32(&E::securityLevel),
                           Wire::Le32(&E::contextMatch), Wire::TermText(&E::readView, kSnmpNameWidth),
                           Wire::TermText(&E::writeView, kSnmpNameWidth), Wire::TermText(&E::notifyView, kSnmpNameWidth));
}

class TSessionSnmpAccessGet final : public TLayoutListGet<TPropertySnmpAccess, 1, "SnmpAccessGet"> {};
class TSessionSnmpAccessAdd final
    : public TLayoutChange<kCmdSnmpAccessAdd, "SnmpAccessAdd", TPropertySnmpAccessEntry, TSessionSnmpAccessGet> {};
class TSessionSnmpAccessDel final
    : public TLayoutChange<kCmdSnmpAccessDel, "SnmpAccessDel", TPropertySnmpAccessEntry, TSessionSnmpAccessGet> {};
static_assert(TSessionSnmpAccessAdd::kRequestLength == 173);

} // namespace Vesk
