// The link status of every port ("PortStatusGet"): media type, link, state,
// speed and duplex, flow control. Read only.
#pragma once

#include "protocol/features/VeskFeature.h"

#include <vector>

namespace Vesk {

enum : u16 {
    kCmdPortStatusGet = 0x0203,
};

// Media types 0..9 (0 "N/A"); speed and duplex codes 0..7 (0 "Auto
// Negotiation", 1 "1G Full" ... 6 "10 Half").
inline constexpr u32 kPortMediaTypes = 10;
inline constexpr u32 kPortSpeedCodes = 8;

struct TPropertyPortStatusEntry {
    i32 mediaType = 0;
    u8 link = 0;  // 1 up
    u8 state = 0; // 1 enabled
    i32 speed = 0;
    u8 flowControl = 0; // 1 active
};

struct TPropertyPortStatus {
    static constexpr u16 kGetCode = kCmdPortStatusGet;
    static constexpr std::size_t kRecordSize = 5;
    u8 valid = 0;
    std::vector<TPropertyPortStatusEntry> entries; // one per port
};

// A media type or speed code out of range stops the walk with 0x1101.
class TSessionPortStatusGet final
    : public TArrayGet<TPropertyPortStatus, 1, "PortStatusGet", TPropertyPortStatus::kRecordSize, TModelCount::Ports> {
protected:
    u16 ParseRow(TPropertyPortStatusEntry& row, TPayloadReader& reader, TDevice* device) override;
};

} // namespace Vesk
