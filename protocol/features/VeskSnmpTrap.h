// SNMP trap receivers ("SnmpTrapGet", "SnmpTrapAdd", "SnmpTrapDel"): read
// whole in one reply; an Add carries one receiver, a Del its server address.
#pragma once

#include "protocol/features/VeskFeatureKit.h"

#include <string>

namespace Vesk {

enum : u16 {
    kCmdSnmpTrapGet = 0x0707,
    kCmdSnmpTrapAdd = 0x0708,
    kCmdSnmpTrapDel = 0x0709,
};

enum : u32 {
    kTrapV1 = 0,
    kTrapV2c = 1,
};

// Also the record of the Add.
struct TPropertySnmpTrapEntry {
    u32 server = 0; // host order; never 0 in the list
    std::string community; // at most 32 characters; never empty in the list
    u32 version = 0;       // kTrapV1 or kTrapV2c
};

struct TPropertySnmpTrap {
    static constexpr u16 kGetCode = kCmdSnmpTrapGet;
    u8 valid = 0;
    std::vector<TPropertySnmpTrapEntry> entries;
};

constexpr auto WireLayout(const TPropertySnmpTrapEntry*)
{
    using E = TPropertySnmpTrapEntry;
    return Wire::Layout<E>(Wire::Be32(&E::server), Wire::Text(&E::community, 32), Wire::Byte(&E::version));
}

// A record without address, without community or with another version is
// left out without a word; the list never fails.
class TSessionSnmpTrapGet final : public TLayoutListGet<TPropertySnmpTrap, 4, "SnmpTrapGet", 0, 4> {
protected:
    u16 Check(const TPropertySnmpTrapEntry& row, TDevice*) override
    {
        if (row.server == 0 || row.community.empty() || row.version > kTrapV2c)
            return kRowDropped;
        return kStatusOk;
    }
};

// The community is a credential of the switch's agent: wiped once sent.
class TSessionSnmpTrapAdd final
    : public TCredentialChange<
          TLayoutChange<kCmdSnmpTrapAdd, "SnmpTrapAdd", TPropertySnmpTrapEntry, TSessionSnmpTrapGet>> {
public:
    ~TSessionSnmpTrapAdd() override { WipeCredentials(); }

protected:
    void WipeCredentials() override { WipeSecret(m_Record.community); }
};
// SetData(server): the receiver's address in host order.
class TSessionSnmpTrapDel final : public TWordChange<kCmdSnmpTrapDel, "SnmpTrapDel", TSessionSnmpTrapGet> {};
static_assert(TSessionSnmpTrapAdd::kRequestLength == 37);

} // namespace Vesk
