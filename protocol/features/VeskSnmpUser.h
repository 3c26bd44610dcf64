// SNMPv3 users ("SnmpUserGet", "SnmpUserAdd", "SnmpUserDel"): read whole in
// one reply of 34-byte rows; an Add or a Del carries the user's name and both
// passwords, which the switch never returns and which are wiped from the
// session once the request is sent.
#pragma once

#include "protocol/features/VeskFeatureKit.h"

#include <string>

namespace Vesk {

enum : u16 {
    kCmdSnmpUserGet = 0x0704,
    kCmdSnmpUserAdd = 0x0705,
    kCmdSnmpUserDel = 0x0706,
};

struct TPropertySnmpUserEntry {
    std::string name; // at most 32 characters
    u8 authentication = 0; // 0 or 1
    u8 privacy = 0;        // 0 or 1
};

struct TPropertySnmpUser {
    static constexpr u16 kGetCode = kCmdSnmpUserGet;
    u8 valid = 0;
    std::vector<TPropertySnmpUserEntry> entries;
};

// The Add and Del record: texts of at most 32 characters; an empty password
// is sent as 32 NULs.
struct TSnmpUserRecord {
    std::string name;
    std::string authPassword;
    std::string privPassword;
};

constexpr auto WireLayout(const TPropertySnmpUserEntry*)
{
    using E = TPropertySnmpUserEntry;
    return Wire::Layout<E>(Wire::Text(&E::name, 32), Wire::Flag(&E::authentication), Wire::Flag(&E::privacy));
}
constexpr auto WireLayout(const TSnmpUserRecord*)
{
    using R = TSnmpUserRecord;
    return Wire::Layout<R>(Wire::Text(&R::name, 32), Wire::Text(&R::authPassword, 32), Wire::Text(&R::privPassword, 32));
}

class TSessionSnmpUserGet final : public TLayoutListGet<TPropertySnmpUser, 1, "SnmpUserGet"> {};

template <u16 N, TCommandName Name>
class TSnmpUserChange : public TCredentialChange<TLayoutChange<N, Name, TSnmpUserRecord, TSessionSnmpUserGet>> {
public:
    ~TSnmpUserChange() override { TSnmpUserChange::WipeCredentials(); }

protected:
    void WipeCredentials() override
    {
        WipeSecret(this->m_Record.authPassword);
        WipeSecret(this->m_Record.privPassword);
    }
};

class TSessionSnmpUserAdd final : public TSnmpUserChange<kCmdSnmpUserAdd, "SnmpUserAdd"> {};
class TSessionSnmpUserDel final : public TSnmpUserChange<kCmdSnmpUserDel, "SnmpUserDel"> {};
static_assert(TSessionSnmpUserAdd::kRequestLength == 96);

} // namespace Vesk
