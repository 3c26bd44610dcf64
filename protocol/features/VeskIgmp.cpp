#include "VeskIgmp.h"

namespace Vesk {
namespace {

constexpr auto kIgmpRequest =
    Wire::Layout<TIgmpRecord>(Wire::Byte(&TIgmpRecord::snooping), Wire::Byte(&TIgmpRecord::queryMode));
static_assert(kIgmpRequest.Size() == 2);

using R2 = TIgmp2Record;
constexpr auto kIgmp2Request = Wire::Layout<R2>(Wire::Byte(&R2::snooping), Wire::Byte(&R2::queryMode),
                                                Wire::Byte(&R2::lastMemberInterval), Wire::Byte(&R2::lastMemberCount));
static_assert(kIgmp2Request.Size() == 4);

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

void TSessionIgmpSet::Write(const TIgmpRecord& record, TPayloadWriter& writer) const { kIgmpRequest.Write(record, writer); }

u16 TSessionIgmp2Get::Parse(TPropertyIgmp2& data, TPayloadReader& reader, TDevice*)
{
    data.snooping = reader.Bool() ? 1 : 0;
    const u16 status = TakeQueryMode(data.queryMode, reader.U8());
    data.lastMemberInterval = reader.U8();
    data.lastMemberCount = reader.U8();
    return status;
}

void TSessionIgmp2Set::Write(const TIgmp2Record& record, TPayloadWriter& writer) const
{
    kIgmp2Request.Write(record, writer);
}

} // namespace Vesk
