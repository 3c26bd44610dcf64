/*
 * Reads SecurityAclGet rules through the 28-byte layout the Add and Del also send.
 */
#include "protocol/features/VeskSecurityAcl.h"

#include "protocol/features/VeskHeadRows.h"

namespace Vesk {

// Keeps the Add request one rule record long.
static_assert(TSessionSecurityAclAdd::kRequestLength == TPropertySecurityAcl::kRecordSize);

u16 TSessionSecurityAclGet::ParseRow(TPropertySecurityAclEntry& row, TPayloadReader& reader, TDevice*)
{
    return ReadLayout(WireLayout(&row), row, reader);
}

} // namespace Vesk
