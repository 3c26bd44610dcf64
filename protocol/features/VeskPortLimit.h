// Per-port rate limits in the two forms the models use. First form
// ("PortLimitGet", "PortLimitSet"): ingress frame type and ingress and egress
// rates in kbps, big-endian. Second form ("PortLimit2Get", "PortLimit2Set"):
// an in and an out rate of 16 bits each that travel low byte first.
#pragma once

#include "protocol/features/VeskFeature.h"

#include <vector>

namespace Vesk {

enum : u16 {
    kCmdPortLimitGet = 0x0204,
    kCmdPortLimitSet = 0x0205,
    kCmdPortLimit2Get = 0x0209,
    kCmdPortLimit2Set = 0x020A,
};

// Frame types: 0 "All", 1 "Broadcast/Multicast/Flooded Unicast",
// 2 "Broadcast/Multicast", 3 "Broadcast Only".
inline constexpr u32 kLimitFrameTypes = 4;

// Also the row of "PortLimitSet" (rates in host order). A rate of 0 means no limit.
struct TPropertyPortLimitEntry {
    i32 frameType = 0;
    u32 ingress = 0; // kbps
    u32 egress = 0;  // kbps
};

struct TPropertyPortLimit {
    static constexpr u16 kGetCode = kCmdPortLimitGet;
    static constexpr std::size_t kRecordSize = 9;
    u8 valid = 0;
    std::vector<TPropertyPortLimitEntry> entries; // one per port
};

struct TPropertyPortLimit2Entry {
    u32 inRate = 0;
    u32 outRate = 0;
};

struct TPropertyPortLimit2 {
    static constexpr u16 kGetCode = kCmdPortLimit2Get;
    static constexpr std::size_t kRecordSize = 4;
    u8 valid = 0;
    std::vector<TPropertyPortLimit2Entry> entries; // one per port
};

// One row of "PortLimit2Set", host order.
struct TPortLimit2Row {
    u16 inRate = 0;
    u16 outRate = 0;
};

class TSessionPortLimitGet final
    : public TArrayGet<TPropertyPortLimit, 1, "PortLimitGet", TPropertyPortLimit::kRecordSize, TModelCount::Ports> {
protected:
    u16 ParseRow(TPropertyPortLimitEntry& row, TPayloadReader& reader, TDevice* device) override;
};

class TSessionPortLimitSet final
    : public TRowsChange<kCmdPortLimitSet, "PortLimitSet", TPropertyPortLimitEntry, TPropertyPortLimit::kRecordSize,
                         TModelCount::Ports, TCountRule::Equal, 0, TSessionPortLimitGet> {
protected:
    void WriteRow(const TPropertyPortLimitEntry& row, TPayloadWriter& writer) const override;
};

class TSessionPortLimit2Get final
    : public TArrayGet<TPropertyPortLimit2, 1, "PortLimit2Get", TPropertyPortLimit2::kRecordSize, TModelCount::Ports> {
protected:
    u16 ParseRow(TPropertyPortLimit2Entry& row, TPayloadReader& reader, TDevice* device) override;
};

class TSessionPortLimit2Set final
    : public TRowsChange<kCmdPortLimit2Set, "PortLimit2Set", TPortLimit2Row, TPropertyPortLimit2::kRecordSize,
                         TModelCount::Ports, TCountRule::Equal, 0, TSessionPortLimit2Get> {
protected:
    void WriteRow(const TPortLimit2Row& row, TPayloadWriter& writer) const override;
};

} // namespace Vesk
