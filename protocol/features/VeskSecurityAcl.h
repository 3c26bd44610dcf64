// The access control list ("SecurityAclGet", paged by 32 rules; one rule
// per "SecurityAclAdd" and "SecurityAclDel"). A rule is identified on the
// switch by its whole record, so the Del carries the rule as the Get gave it.
#pragma once

#include "protocol/features/VeskFeature.h"

#include <vector>

namespace Vesk {

enum : u16 {
    kCmdSecurityAclGet = 0x0816,
    kCmdSecurityAclAdd = 0x0817,
    kCmdSecurityAclDel = 0x0818,
};

enum : u32 {
    kAclEtherAny = 0,
    kAclEtherIpv4 = 0x0800,
    kAclEtherArp = 0x0806,
    kAclEtherIpx = 0x8137,
};
enum : u32 {
    kAclL4Icmp = 1,
    kAclL4Igmp = 2,
    kAclL4Tcp = 6,
    kAclL4Udp = 17,
    kAclL4Any = 255,
};

// One rule; addresses in host order. Also the record of the Add and the
// Del, where permit and fragment check are sent as stored (1 or 0).
struct TPropertySecurityAclEntry {
    u32 groupId = 0;
    u8 permit = 0;
    u32 port = 0;   // 0: any port
    u32 vlanId = 0; // 0: any VLAN
    u32 etherType = 0;
    u8 fragmentCheck = 0;
    u32 sourceIp = 0;
    u32 sourceMask = 0;
    u32 destinationIp = 0;
    u32 destinationMask = 0;
    u32 l4Protocol = 0;
    u32 l4Port = 0; // TCP or UDP port, 0: any
};

struct TPropertySecurityAcl {
    static constexpr u16 kGetCode = kCmdSecurityAclGet;
    static constexpr std::size_t kPageRows = 32;
    static constexpr std::size_t kRecordSize = 28;
    static constexpr std::size_t kLeadBytes = 4;
    u8 valid = 0;
    std::vector<TPropertySecurityAclEntry> entries;
};

constexpr auto WireLayout(const TPropertySecurityAclEntry*)
{
    using E = TPropertySecurityAclEntry;
    // Byte 24 is reserved: skipped on receipt, sent as 0.
    return Wire::Layout<E>(Wire::Byte(&E::groupId), Wire::Flag(&E::permit), Wire::Byte(&E::port),
                           Wire::Flag(&E::fragmentCheck), Wire::Be16(&E::vlanId), Wire::Be16(&E::etherType),
                           Wire::Be32(&E::sourceIp), Wire::Be32(&E::sourceMask), Wire::Be32(&E::destinationIp),
                           Wire::Be32(&E::destinationMask), Wire::Skip(1), Wire::Byte(&E::l4Protocol),
                           Wire::Be16(&E::l4Port));
}

// Every record is taken; there is no validation code.
class TSessionSecurityAclGet final
    : public TListGet<TPropertySecurityAcl, 4, "SecurityAclGet", TPropertySecurityAcl::kRecordSize,
                      TPropertySecurityAcl::kPageRows, TPropertySecurityAcl::kLeadBytes> {
protected:
    u16 ParseRow(TPropertySecurityAclEntry& row, TPayloadReader& reader, TDevice* device) override;
};

class TSessionSecurityAclAdd final
    : public TLayoutChange<kCmdSecurityAclAdd, "SecurityAclAdd", TPropertySecurityAclEntry, TSessionSecurityAclGet> {};
class TSessionSecurityAclDel final
    : public TLayoutChange<kCmdSecurityAclDel, "SecurityAclDel", TPropertySecurityAclEntry, TSessionSecurityAclGet> {};

} // namespace Vesk
