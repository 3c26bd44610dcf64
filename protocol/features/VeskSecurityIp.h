// IP security ("IPsecGet", "IPsecSet"): the addresses allowed to manage the
// switch, in as many slots as the model has secure IPs, and the management
// interfaces they apply to.
#pragma once

#include "protocol/features/VeskHeadRows.h"

#include <vector>

namespace Vesk {

enum : u16 {
    kCmdSecurityIpGet = 0x0800,
    kCmdSecurityIpSet = 0x0801,
};

// Bits of the management mask.
enum : u32 {
    kSecureIpWeb = 1,
    kSecureIpTelnet = 2,
    kSecureIpSnmp = 4,
};

// One address per slot of the model, host order; 0 marks an empty slot.
struct TPropertySecurityIp {
    static constexpr u16 kGetCode = kCmdSecurityIpGet;
    u8 valid = 0;
    u8 enabled = 0;
    u32 managementMask = 0;
    std::vector<u32> entries;
};

// "IPsecSet": the enabled byte as sent (1 or 0), the mask in host order;
// then one address per slot.
struct TSecurityIpRecord {
    u8 enabled = 0;
    u32 managementMask = 0;
};
constexpr auto WireLayout(const TSecurityIpRecord*)
{
    using R = TSecurityIpRecord;
    return Wire::Layout<R>(Wire::Byte(&R::enabled), Wire::Be32(&R::managementMask));
}

inline constexpr std::size_t kSecureIpHeadSize = 5;

// 0x1100 when the reply holds no slot or not one per secure IP of the model;
// the property then keeps its previous values.
class TSessionSecurityIpGet final
    : public TArrayGet<TPropertySecurityIp, kSecureIpHeadSize, "IPsecGet", 4, TModelCount::SecureIps,
                       kSecureIpHeadSize> {
protected:
    u16 ParseLead(TPropertySecurityIp& data, TPayloadReader& reader, TDevice* device) override;
    u16 ParseRow(u32& row, TPayloadReader& reader, TDevice* device) override;
};

// SetData(head, addresses, count): the count must equal the model's secure
// IP count, so a model without secure IPs is never written.
class TSessionSecurityIpSet final
    : public THeadRowsChange<kCmdSecurityIpSet, "IPsecSet", TSecurityIpRecord, u32, 4, TModelCount::SecureIps,
                             TCountRule::Equal, TSessionSecurityIpGet> {
protected:
    void WriteRow(const u32& row, TPayloadWriter& writer) const override { writer.BE32(row); }
};

} // namespace Vesk
