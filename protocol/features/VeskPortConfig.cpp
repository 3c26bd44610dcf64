/*
 * Parses the port configuration reply into a property sized for every port and trunk group, then
 * checks each row's codes against the model. The set side only writes rows in their five-byte
 * layout.
 */
#include "protocol/features/VeskPortConfig.h"

#include <algorithm>

namespace Vesk {
namespace {

using E = TPropertyPortConfigEntry;
constexpr auto kConfigRecord =
    Wire::Layout<E>(Wire::Byte(&E::port), Wire::Byte(&E::mediaType), Wire::Flag(&E::state), Wire::Byte(&E::speed),
                    Wire::Byte(&E::flowControl), Wire::Flag(&E::security));
static_assert(kConfigRecord.Size() == TPropertyPortConfig::kRecordSize);

using R = TPortConfigRow;
constexpr auto kConfigSetRow = Wire::Layout<R>(Wire::Byte(&R::port), Wire::Byte(&R::state), Wire::Byte(&R::speed),
                                               Wire::Byte(&R::flowControl), Wire::Byte(&R::security));
static_assert(kConfigSetRow.Size() == 5);

// Models of type 3 or 4 accept flow-control codes 0 and 1 only, and all others accept 0 to 2.
u32 FlowControlLimit(TDevice* device)
{
    const i32 pageSet = device->GetModelType();
    return pageSet == 3 || pageSet == 4 ? 2 : kFlowControlCodes;
}

} // namespace

u16 TSessionPortConfigGet::Parse(TPropertyPortConfig& data, TPayloadReader& reader, TDevice* device)
{
    using P = TPropertyPortConfig;
    const std::size_t size = reader.Size();
    // Only whole 6-byte records after the 4 lead bytes count: a 22-byte reply holds 3 rows, a
    // 27-byte one still 3, and one of 4 bytes or less none.
    const std::size_t rows = size > P::kLeadBytes ? (size - P::kLeadBytes) / P::kRecordSize : 0;
    const i32 room = device->GetPortAndTrunkNum();
    if (rows == 0 || room <= 0 || rows > static_cast<std::size_t>(room))
        return kStatusBadCount;
    // A resize zeroes every held row.
    if (data.entries.size() != static_cast<std::size_t>(room)) {
        data.entries.assign(static_cast<std::size_t>(room), E{});
        data.count = std::min(data.count, room); // never more rows than held
    }
    const u32 flowLimit = FlowControlLimit(device);
    reader.Seek(P::kLeadBytes);
    // A bad row returns with the rows before it already overwritten, and count changes only once
    // every row passes.
    for (std::size_t i = 0; i < rows; ++i) {
        E& row = data.entries[i];
        kConfigRecord.Read(row, reader);
        if (static_cast<u32>(row.speed) >= kPortSpeedCodes || static_cast<u32>(row.flowControl) >= flowLimit ||
            static_cast<u32>(row.mediaType) >= kPortMediaTypes || row.port >= room)
            return kStatusBadValue;
    }
    data.count = static_cast<i32>(rows);
    return kStatusOk;
}

void TSessionPortConfigSet::WriteRow(const TPortConfigRow& row, TPayloadWriter& writer) const
{
    kConfigSetRow.Write(row, writer);
}

} // namespace Vesk
