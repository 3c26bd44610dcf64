/*
 * Reads the DHCP lease rows and the per-port fixed addresses, and writes the port addresses. A
 * lease row is a 4-byte address, a 6-byte MAC, a 16-bit type, a 16-bit status and a 4-byte lease:
 * 18 bytes. Its type and status are range-checked.
 */
#include "protocol/features/VeskBasicsDhcp.h"

namespace Vesk {
namespace {

// One flag byte and six 4-byte words: 1 + 6 × 4 = 25.
static_assert(DhcpSettingsLayout<TBasicsDhcpRecord>().Size() == 25);

using E = TPropertyBasicsDhcpEntryEntry;
constexpr auto kLeaseRecord = Wire::Layout<E>(Wire::Be32(&E::address), Wire::Mac(&E::clientId), Wire::Be16(&E::type),
                                              Wire::Be16(&E::status), Wire::Be32(&E::lease));
static_assert(kLeaseRecord.Size() == TPropertyBasicsDhcpEntry::kRecordSize);

constexpr u32 kLeaseTypes = 5;
constexpr u32 kLeaseStates = 4;

} // namespace

u16 TSessionBasicsDhcpEntry::ParseRow(TPropertyBasicsDhcpEntryEntry& row, TPayloadReader& reader, TDevice*)
{
    kLeaseRecord.Read(row, reader);
    // Example: type 5 or status 4 returns kStatusBadCount.
    return row.type < kLeaseTypes && row.status < kLeaseStates ? kStatusOk : kStatusBadCount;
}

u16 TSessionBasicsDhcpPortIpGet::ParseRow(u32& row, TPayloadReader& reader, TDevice*)
{
    row = reader.BE32();
    return kStatusOk;
}

void TSessionBasicsDhcpPortIpSet::WriteRow(const u32& row, TPayloadWriter& writer) const { writer.BE32(row); }

} // namespace Vesk
