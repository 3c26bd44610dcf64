// Trunk groups and LACP, two forms under the same codes and property key.
// First form ("TrunkGet", "TrunkSet"): a member mask and a type per group.
// Second form ("TrunkGet2", "TrunkSet2"): an 80-byte record per group with
// the LACP actor and partner details, then one LACP activity record whose
// mask marks the ports that run LACP in active mode. Groups may not share a
// port; the activity record is exempt from the checks.
#pragma once

#include "protocol/features/VeskFeature.h"

#include <string>
#include <vector>

namespace Vesk {

enum : u16 {
    kCmdPortTrunkGet = 0x0206,
    kCmdPortTrunkSet = 0x0207,
};

// Also the row of "TrunkSet" (mask in host order).
struct TPropertyPortTrunkEntry {
    u32 members = 0; // port mask; 0 = no members
    u8 type = 0;     // 0 "Static", 1 "802.3ad LACP"
};

struct TPropertyPortTrunk {
    static constexpr u16 kGetCode = kCmdPortTrunkGet;
    static constexpr std::size_t kRecordSize = 5;
    u8 valid = 0;
    std::vector<TPropertyPortTrunkEntry> entries; // one per trunk group
};

// Also the row of "TrunkSet2", of which only members, type and work ports
// are sent. Per member slot: a port of 0 marks an empty slot.
struct TPropertyPortTrunk2Entry {
    static constexpr std::size_t kSlots = 4;
    u32 members = 0;
    u8 type = 0;      // 0 static, 1 802.3ad LACP
    u8 workPorts = 0; // member ports that carry traffic
    u16 actorGroupPriority = 0;
    u16 partnerGroupPriority = 0; // 0: the group has no partner
    std::string actorMac;         // as text, at most 12 characters
    std::string partnerMac;
    u8 actorPorts[kSlots] = {};
    u8 partnerPorts[kSlots] = {};
    u16 actorKeys[kSlots] = {};
    u16 partnerKeys[kSlots] = {};
    u16 actorPortPriorities[kSlots] = {};
    u16 partnerPortPriorities[kSlots] = {};
    u8 selected[kSlots] = {}; // 1 selected, 0 standby
};

struct TPropertyPortTrunk2 {
    static constexpr u16 kGetCode = kCmdPortTrunkGet;
    static constexpr std::size_t kRecordSize = 80;
    u8 valid = 0;
    std::vector<TPropertyPortTrunk2Entry> entries; // the groups, then the LACP activity row
};

// 0x1100 a record count other than the model's trunk groups; 0x1101 a member
// beyond the model's ports; 0x1102 two groups sharing a port.
class TSessionPortTrunkGet final : public TBlockGet<TPropertyPortTrunk, 1, "TrunkGet"> {
protected:
    u16 Parse(TPropertyPortTrunk& data, TPayloadReader& reader, TDevice* device) override;
};

class TSessionPortTrunkGet2 final : public TBlockGet<TPropertyPortTrunk2, 1, "TrunkGet2"> {
protected:
    u16 Parse(TPropertyPortTrunk2& data, TPayloadReader& reader, TDevice* device) override;
};

class TSessionPortTrunkSet final
    : public TRowsChange<kCmdPortTrunkSet, "TrunkSet", TPropertyPortTrunkEntry, TPropertyPortTrunk::kRecordSize,
                         TModelCount::TrunkGroups, TCountRule::Equal, 0, TSessionPortTrunkGet> {
protected:
    void WriteRow(const TPropertyPortTrunkEntry& row, TPayloadWriter& writer) const override;
};

// Needs one row per trunk group plus the activity row.
class TSessionPortTrunkSet2 final
    : public TRowsChange<kCmdPortTrunkSet, "TrunkSet2", TPropertyPortTrunk2Entry, TPropertyPortTrunk2::kRecordSize,
                         TModelCount::TrunkGroups, TCountRule::NonEmpty, 0, TSessionPortTrunkGet2> {
public:
    bool Send(TDevice* device) override;

protected:
    void WriteRow(const TPropertyPortTrunk2Entry& row, TPayloadWriter& writer) const override;
};

} // namespace Vesk
