/*
 * Checks each per-port 802.1X mode of an 8021xPortGet reply.
 */
#include "protocol/features/VeskSecurity8021x.h"

namespace Vesk {

static_assert(TSessionSecurity8021xGet::kMinReply == 86 && TSessionSecurity8021xSet::kRequestLength == 86);

u16 TSessionSecurity8021xPortGet::ParseRow(u32& row, TPayloadReader& reader, TDevice*)
{
    const u32 mode = reader.U8();
    // Modes 0 to 3 pass; the first above k8021xDisable stops the parse here.
    if (mode > k8021xDisable)
        return kStatusBadCount;
    row = mode;
    return kStatusOk;
}

} // namespace Vesk
