/*
 * Reads one port status row from its five-byte record and checks its two codes.
 */
#include "protocol/features/VeskPortStatus.h"

namespace Vesk {
namespace {

using E = TPropertyPortStatusEntry;
// One byte each: media type, link flag, state flag, speed code, flow-control flag.
constexpr auto kStatusRecord = Wire::Layout<E>(Wire::Byte(&E::mediaType), Wire::Flag(&E::link), Wire::Flag(&E::state),
                                               Wire::Byte(&E::speed), Wire::Flag(&E::flowControl));
static_assert(kStatusRecord.Size() == TPropertyPortStatus::kRecordSize);

} // namespace

u16 TSessionPortStatusGet::ParseRow(TPropertyPortStatusEntry& row, TPayloadReader& reader, TDevice*)
{
    kStatusRecord.Read(row, reader);
    // Both codes come from single bytes, so only the upper bound can fail.
    const bool inRange = static_cast<u32>(row.mediaType) < kPortMediaTypes && static_cast<u32>(row.speed) < kPortSpeedCodes;
    return inRange ? kStatusOk : kStatusBadValue;
}

} // namespace Vesk
