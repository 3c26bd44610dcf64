/*
 * Parses an IPsecGet reply: a 5-byte head, then one big-endian address per secure IP slot.
 */
#include "protocol/features/VeskSecurityIp.h"

namespace Vesk {

// The Set head must be as long as the head read here.
static_assert(HeadSize<TSecurityIpRecord>() == kSecureIpHeadSize);

u16 TSessionSecurityIpGet::ParseLead(TPropertySecurityIp& data, TPayloadReader& reader, TDevice*)
{
    // Stores the flag as 0 or 1.
    data.enabled = reader.Bool() ? 1 : 0;
    data.managementMask = reader.BE32();
    return kStatusOk;
}

u16 TSessionSecurityIpGet::ParseRow(u32& row, TPayloadReader& reader, TDevice*)
{
    row = reader.BE32();
    return kStatusOk;
}

} // namespace Vesk
