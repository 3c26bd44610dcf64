// The per-port configuration ("PortConfigGet", "PortConfigSet"): state,
// speed and duplex, flow control and security of every port and trunk group.
// The media type is read only.
#pragma once

#include "protocol/features/VeskPortStatus.h"

#include <vector>

namespace Vesk {

enum : u16 {
    kCmdPortConfigGet = 0x0201,
    kCmdPortConfigSet = 0x0202,
};

// Flow control codes: 0 "Disable", 1 "Symmetric", 2 "Asymmetric" (models of
// page-set type 3 and 4 know only the first two).
inline constexpr u32 kFlowControlCodes = 3;

struct TPropertyPortConfigEntry {
    i32 port = 0; // index into the port name list
    i32 mediaType = 0;
    u8 state = 0; // 1 enabled
    i32 speed = 0;
    i32 flowControl = 0;
    u8 security = 0; // 1 enabled
};

struct TPropertyPortConfig {
    static constexpr u16 kGetCode = kCmdPortConfigGet;
    static constexpr std::size_t kLeadBytes = 4;
    static constexpr std::size_t kRecordSize = 6;
    u8 valid = 0;
    i32 count = 0;                                 // rows of the last good reply
    std::vector<TPropertyPortConfigEntry> entries; // room for ports plus trunk groups
};

// One row of "PortConfigSet", as it travels.
struct TPortConfigRow {
    u8 port = 0;
    u8 state = 0; // 1 enabled
    u8 speed = 0;
    u8 flowControl = 0;
    u8 security = 0; // 1 enabled
};

// The reply may hold fewer rows than ports plus trunk groups; more than
// that (no room in the property) is refused with 0x1100.
class TSessionPortConfigGet final : public TBlockGet<TPropertyPortConfig, 4, "PortConfigGet"> {
protected:
    u16 Parse(TPropertyPortConfig& data, TPayloadReader& reader, TDevice* device) override;
};

// Sends 1 to ports-plus-trunk-groups rows (fewer than all is allowed).
class TSessionPortConfigSet final
    : public TRowsChange<kCmdPortConfigSet, "PortConfigSet", TPortConfigRow, 5, TModelCount::PortsAndTrunks,
                         TCountRule::AtMost, TPropertyPortConfig::kLeadBytes, TSessionPortConfigGet> {
protected:
    void WriteRow(const TPortConfigRow& row, TPayloadWriter& writer) const override;
};

} // namespace Vesk
