/*
 * Parses the CRing reply: the head through the property's wire layout, then one state byte per
 * port.
 */
#include "protocol/features/VeskRedundancyCRing.h"

namespace Vesk {

// Reply and request heads must both be 29 bytes.
static_assert(HeadSize<TPropertyRedundancyCRing>() == kCRingHeadSize);
static_assert(HeadSize<TRedundancyCRingRecord>() == kCRingHeadSize);

u16 TSessionRedundancyCRingGet::ParseLead(TPropertyRedundancyCRing& data, TPayloadReader& reader, TDevice*)
{
    return ReadLayout(WireLayout(&data), data, reader);
}

u16 TSessionRedundancyCRingGet::ParseRow(u32& row, TPayloadReader& reader, TDevice*)
{
    return ReadByteRow(row, reader);
}

} // namespace Vesk
