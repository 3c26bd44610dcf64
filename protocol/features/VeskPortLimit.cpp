/*
 * Maps the rate limit rows of both forms to and from their records. Only the first form's frame
 * type is checked, and the same layout serves its read and its write.
 */
#include "protocol/features/VeskPortLimit.h"

namespace Vesk {
namespace {

using E = TPropertyPortLimitEntry;
// Nine bytes: a frame type byte, then ingress and egress as big-endian u32.
constexpr auto kLimitRecord =
    Wire::Layout<E>(Wire::Byte(&E::frameType), Wire::Be32(&E::ingress), Wire::Be32(&E::egress));
static_assert(kLimitRecord.Size() == TPropertyPortLimit::kRecordSize);

// The second form's rates are never byte-swapped: low byte first both ways.
template <class T>
constexpr auto Limit2Record()
{
    return Wire::Layout<T>(Wire::Le16(&T::inRate), Wire::Le16(&T::outRate));
}
static_assert(Limit2Record<TPortLimit2Row>().Size() == TPropertyPortLimit2::kRecordSize);

} // namespace

u16 TSessionPortLimitGet::ParseRow(TPropertyPortLimitEntry& row, TPayloadReader& reader, TDevice*)
{
    kLimitRecord.Read(row, reader);
    // A frame type of 4 or more gives 0x1101.
    return static_cast<u32>(row.frameType) < kLimitFrameTypes ? kStatusOk : kStatusBadValue;
}

void TSessionPortLimitSet::WriteRow(const TPropertyPortLimitEntry& row, TPayloadWriter& writer) const
{
    kLimitRecord.Write(row, writer);
}

u16 TSessionPortLimit2Get::ParseRow(TPropertyPortLimit2Entry& row, TPayloadReader& reader, TDevice*)
{
    // The second form takes every value, and its 16-bit wire values widen to u32 in the property.
    Limit2Record<TPropertyPortLimit2Entry>().Read(row, reader);
    return kStatusOk;
}

void TSessionPortLimit2Set::WriteRow(const TPortLimit2Row& row, TPayloadWriter& writer) const
{
    Limit2Record<TPortLimit2Row>().Write(row, writer);
}

} // namespace Vesk
