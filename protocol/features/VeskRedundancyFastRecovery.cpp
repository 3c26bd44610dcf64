/*
 * Parses the fast recovery reply: the active byte, then one priority byte per port.
 */
#include "protocol/features/VeskRedundancyFastRecovery.h"

namespace Vesk {

u16 TSessionRedundancyFastRecoveryGet::ParseLead(TPropertyRedundancyFastRecovery& data, TPayloadReader& reader,
                                                 TDevice*)
{
    data.active = reader.Bool() ? 1 : 0;
    return kStatusOk;
}

u16 TSessionRedundancyFastRecoveryGet::ParseRow(u32& row, TPayloadReader& reader, TDevice* device)
{
    const u32 priority = reader.U8();
    // On 8 ports priorities 0..8 pass and 9 fails; row is written only on success.
    if (priority > static_cast<u32>(ModelCount(device, TModelCount::Ports)))
        return kStatusBadValue;
    row = priority;
    return kStatusOk;
}

} // namespace Vesk
