/*
 * Parses the trunk group replies of both forms and writes their set rows. Each reply holds one
 * fixed-size record per trunk group of the model, and the second form has one more at the end.
 * Every group's member mask must stay within the model's ports and share no port with an earlier
 * group. The second form's set session sends only when it holds that same count of rows.
 */
#include "protocol/features/VeskPortTrunk.h"

namespace Vesk {
namespace {

using E1 = TPropertyPortTrunkEntry;
constexpr auto kTrunkRecord = Wire::Layout<E1>(Wire::Be32(&E1::members), Wire::Flag(&E1::type));
static_assert(kTrunkRecord.Size() == TPropertyPortTrunk::kRecordSize);

// Only the member mask is big-endian; every u16 travels low byte first.
using E2 = TPropertyPortTrunk2Entry;
constexpr std::size_t kTrunkMacWidth = 13;
constexpr auto kTrunk2Record = Wire::Layout<E2>(
    Wire::Be32(&E2::members), Wire::Flag(&E2::type), Wire::Byte(&E2::workPorts), Wire::Le16(&E2::actorGroupPriority),
    Wire::Le16(&E2::partnerGroupPriority), Wire::Text(&E2::actorMac, kTrunkMacWidth),
    Wire::Text(&E2::partnerMac, kTrunkMacWidth), Wire::ByteArray(&E2::actorPorts), Wire::ByteArray(&E2::partnerPorts),
    Wire::Le16Array(&E2::actorKeys), Wire::Le16Array(&E2::partnerKeys), Wire::Le16Array(&E2::actorPortPriorities),
    Wire::Le16Array(&E2::partnerPortPriorities), Wire::FlagArray(&E2::selected));
static_assert(kTrunk2Record.Size() == TPropertyPortTrunk2::kRecordSize);

// A request carries members, type and work ports; the rest of the record is zero.
constexpr auto kTrunk2Request =
    Wire::Layout<E2>(Wire::Be32(&E2::members), Wire::Byte(&E2::type), Wire::Byte(&E2::workPorts));

// Reads one record per group (plus `extraRows` unchecked trailing records)
// and checks every group mask against the model's ports and the earlier groups.
template <class Entry, class Layout>
u16 ParseTrunks(std::vector<Entry>& rows, TPayloadReader& reader, TDevice* device, std::size_t recordSize,
                std::size_t extraRows, const Layout& layout)
{
    // With 4 groups, a first-form reply of 20 bytes gives 4 records, while a second-form reply
    // needs 5 records.
    const std::size_t count = reader.Size() / recordSize;
    const i32 groups = device->GetTrunkGroupNum();
    if (count == 0 || groups < 0 || count != static_cast<std::size_t>(groups) + extraRows)
        return kStatusBadCount;
    if (rows.size() != count)
        rows.assign(count, Entry{});
    const i32 ports = device->GetPortNum();
    // Marks the bits at and above the port count: 8 ports give 0xFFFFFF00, 32 or more give none
    // (avoiding a 32-bit shift), and zero or fewer give all.
    const u32 outside = ports >= 32 ? 0 : ports <= 0 ? 0xFFFFFFFFu : ~((1u << ports) - 1);
    u32 taken = 0;
    for (std::size_t i = 0; i < count; ++i) {
        Entry row{};
        // Each record is read from its own offset, so the layout must fill exactly recordSize
        // bytes.
        reader.Seek(i * recordSize);
        layout.Read(row, reader);
        if (i < count - extraRows) {
            if (row.members & outside)
                return kStatusBadValue;
            // A port in two groups gives kStatusBadOther, but a port beyond the model gives
            // kStatusBadValue first.
            if (row.members & taken)
                return kStatusBadOther;
            taken |= row.members;
        }
        rows[i] = row;
    }
    return kStatusOk;
}

} // namespace

u16 TSessionPortTrunkGet::Parse(TPropertyPortTrunk& data, TPayloadReader& reader, TDevice* device)
{
    return ParseTrunks(data.entries, reader, device, TPropertyPortTrunk::kRecordSize, 0, kTrunkRecord);
}

u16 TSessionPortTrunkGet2::Parse(TPropertyPortTrunk2& data, TPayloadReader& reader, TDevice* device)
{
    return ParseTrunks(data.entries, reader, device, TPropertyPortTrunk2::kRecordSize, 1, kTrunk2Record);
}

void TSessionPortTrunkSet::WriteRow(const TPropertyPortTrunkEntry& row, TPayloadWriter& writer) const
{
    kTrunkRecord.Write(row, writer);
}

bool TSessionPortTrunkSet2::Send(TDevice* device)
{
    const i32 groups = device->GetTrunkGroupNum();
    // The row count must equal the groups plus the trailing record. Otherwise nothing is sent and
    // Send fails.
    if (groups < 0 || m_Rows.size() != static_cast<std::size_t>(groups) + 1)
        return false;
    return TRowsChange::Send(device);
}

void TSessionPortTrunkSet2::WriteRow(const TPropertyPortTrunk2Entry& row, TPayloadWriter& writer) const
{
    kTrunk2Request.Write(row, writer);
}

} // namespace Vesk
