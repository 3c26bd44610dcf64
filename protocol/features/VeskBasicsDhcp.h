// The switch's DHCP server: its settings ("DhcpGet", "DhcpSet"), the client
// leases it keeps ("DhcpEntry", paged, 32 rows a page) and one fixed address
// per port ("DhcpPortIpGet", "DhcpPortIpSet").
#pragma once

#include "protocol/features/VeskFeature.h"

#include <vector>

namespace Vesk {

enum : u16 {
    kCmdBasicsDhcpGet = 0x0110,
    kCmdBasicsDhcpSet = 0x0111,
    kCmdBasicsDhcpEntry = 0x0112,
    kCmdBasicsDhcpPortIpGet = 0x0113,
    kCmdBasicsDhcpPortIpSet = 0x0114,
};

// Addresses in host order.
struct TPropertyBasicsDhcp {
    static constexpr u16 kGetCode = kCmdBasicsDhcpGet;
    u8 valid = 0;
    u8 server = 0; // 1 when the DHCP server is on
    u32 startAddress = 0;
    u32 endAddress = 0;
    u32 netmask = 0;
    u32 gateway = 0;
    u32 dns = 0;
    u32 leaseTime = 0; // seconds
};

// "DhcpSet": the same fields as the reply.
struct TBasicsDhcpRecord {
    u8 server = 0;
    u32 startAddress = 0;
    u32 endAddress = 0;
    u32 netmask = 0;
    u32 gateway = 0;
    u32 dns = 0;
    u32 leaseTime = 0;
};

struct TPropertyBasicsDhcpEntryEntry {
    u32 address = 0;
    TMacAddr clientId;
    u32 type = 0;   // 0..4
    u32 status = 0; // 0..3
    u32 lease = 0;  // shown as a signed number
};

struct TPropertyBasicsDhcpEntry {
    static constexpr u16 kGetCode = kCmdBasicsDhcpEntry;
    static constexpr std::size_t kPageRows = 32;
    static constexpr std::size_t kRecordSize = 18;
    static constexpr std::size_t kLeadBytes = 4;
    u8 valid = 0;
    std::vector<TPropertyBasicsDhcpEntryEntry> entries;
};

// One address per port of the model, port 1 first, host order.
struct TPropertyBasicsDhcpPortIp {
    static constexpr u16 kGetCode = kCmdBasicsDhcpPortIpGet;
    u8 valid = 0;
    std::vector<u32> entries;
};

// The settings reply and request share one layout.
template <class T>
constexpr auto DhcpSettingsLayout()
{
    return Wire::Layout<T>(Wire::Flag(&T::server), Wire::Be32(&T::startAddress), Wire::Be32(&T::endAddress),
                           Wire::Be32(&T::netmask), Wire::Be32(&T::gateway), Wire::Be32(&T::dns),
                           Wire::Be32(&T::leaseTime));
}
constexpr auto WireLayout(const TPropertyBasicsDhcp*) { return DhcpSettingsLayout<TPropertyBasicsDhcp>(); }
constexpr auto WireLayout(const TBasicsDhcpRecord*) { return DhcpSettingsLayout<TBasicsDhcpRecord>(); }

class TSessionBasicsDhcpGet final : public TLayoutGet<TPropertyBasicsDhcp, "DhcpGet"> {};
class TSessionBasicsDhcpSet final
    : public TLayoutChange<kCmdBasicsDhcpSet, "DhcpSet", TBasicsDhcpRecord, TSessionBasicsDhcpGet> {};

// A lease with a type of 5 or more or a status of 4 or more refuses the
// whole table with 0x1100.
class TSessionBasicsDhcpEntry final
    : public TListGet<TPropertyBasicsDhcpEntry, 4, "DhcpEntry", TPropertyBasicsDhcpEntry::kRecordSize,
                      TPropertyBasicsDhcpEntry::kPageRows, TPropertyBasicsDhcpEntry::kLeadBytes> {
protected:
    u16 ParseRow(TPropertyBasicsDhcpEntryEntry& row, TPayloadReader& reader, TDevice* device) override;
};

class TSessionBasicsDhcpPortIpGet final
    : public TArrayGet<TPropertyBasicsDhcpPortIp, 1, "DhcpPortIpGet", 4, TModelCount::Ports> {
protected:
    u16 ParseRow(u32& row, TPayloadReader& reader, TDevice* device) override;
};

// SetData(addresses, count): the count must equal the model's port count.
class TSessionBasicsDhcpPortIpSet final
    : public TRowsChange<kCmdBasicsDhcpPortIpSet, "DhcpPortIpSet", u32, 4, TModelCount::Ports, TCountRule::Equal, 0,
                         TSessionBasicsDhcpPortIpGet> {
protected:
    void WriteRow(const u32& row, TPayloadWriter& writer) const override;
};

} // namespace Vesk
