/*
 * Parsers for the replies of the two IGMP Get forms. Each reads its fixed bytes in order and
 * passes the query-mode byte through TakeQueryMode. That function refuses a value of
 * kIgmpQueryModes or more with kStatusBadCount and keeps the old mode.
 */
#include "protocol/features/VeskIgmp.h"

namespace Vesk {
namespace {

// Each Set record field is one wire byte, so a layout edit that changes these sizes stops the
// build.
static_assert(WireLayout(static_cast<const TIgmpRecord*>(nullptr)).Size() == 2);
static_assert(WireLayout(static_cast<const TIgmp2Record*>(nullptr)).Size() == 4);

// The query mode is taken only when it is in range.
u16 TakeQueryMode(i32& mode, u8 wire)
{
    if (wire >= kIgmpQueryModes)
        return kStatusBadCount;
    mode = wire;
    return kStatusOk;
}

} // namespace

u16 TSessionIgmpGet::Parse(TPropertyIgmp& data, TPayloadReader& reader, TDevice*)
{
    data.snooping = reader.U8();
    return TakeQueryMode(data.queryMode, reader.U8());
}

u16 TSessionIgmp2Get::Parse(TPropertyIgmp2& data, TPayloadReader& reader, TDevice*)
{
    // Unlike the first form, any nonzero snooping byte is stored as 1.
    data.snooping = reader.Bool() ? 1 : 0;
    // The status is held until the last two bytes are read, so a mode of 5 still returns 0x1100
    // with fresh interval and count.
    const u16 status = TakeQueryMode(data.queryMode, reader.U8());
    data.lastMemberInterval = reader.U8();
    data.lastMemberCount = reader.U8();
    return status;
}

} // namespace Vesk
