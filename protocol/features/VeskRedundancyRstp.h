// Rapid spanning tree: the settings with one row per port ("RstpGet",
// "RstpSet") and the read-only view of the root bridge and of every port's
// operating values ("RstpInfoGet").
#pragma once

#include "protocol/features/VeskHeadRows.h"

#include <vector>

namespace Vesk {

enum : u16 {
    kCmdRedundancyRstpGet = 0x0302,
    kCmdRedundancyRstpSet = 0x0303,
    kCmdRedundancyRstpInfoGet = 0x0304,
};

// Point-to-point values of admin P2P and oper P2P.
enum : u32 {
    kRstpP2PFalse = 0,
    kRstpP2PTrue = 1,
    kRstpP2PAuto = 2,
};

struct TPropertyRedundancyRstpEntry {
    u32 pathCost = 0;
    u32 priority = 0;
    u32 adminP2P = 0;
    u8 adminEdge = 0;
    u8 adminNonStp = 0;
};

// Times in seconds; one row per port of the model, in port order.
struct TPropertyRedundancyRstp {
    static constexpr u16 kGetCode = kCmdRedundancyRstpGet;
    u8 valid = 0;
    u8 enabled = 0;
    u32 bridgePriority = 0;
    u32 maxAge = 0;
    u32 helloTime = 0;
    u32 forwardDelay = 0;
    std::vector<TPropertyRedundancyRstpEntry> entries;
};

// Port states and roles of the information rows.
enum : u32 {
    kRstpStateDisabled = 0,
    kRstpStateDiscarding = 1,
    kRstpStateLearning = 2,
    kRstpStateForwarding = 3,
    kRstpStateNonStp = 4,
};
enum : u32 {
    kRstpRoleDisabled = 0,
    kRstpRoleRoot = 1,
    kRstpRoleDesignated = 2,
    kRstpRoleAlternated = 3,
    kRstpRoleBackup = 4,
    kRstpRoleNonStp = 5,
    kRstpRoleUnknown = 6,
};
// Root port value of a switch that is the root bridge itself.
inline constexpr u32 kRstpThisIsRoot = 255;

struct TPropertyRedundancyRstpInfoEntry {
    u32 pathCost = 0;
    u32 priority = 0;
    u32 operP2P = 0;
    u8 operEdge = 0;
    u8 stpNeighbour = 0;
    u32 state = 0;
    u32 role = 0;
};

struct TPropertyRedundancyRstpInfo {
    static constexpr u16 kGetCode = kCmdRedundancyRstpInfoGet;
    u8 valid = 0;
    u8 enabled = 0;
    u8 rootBridgeId[8]{}; // as received
    u32 rootPriority = 0;
    u32 rootPort = 0; // port index, or kRstpThisIsRoot
    u32 rootPathCost = 0;
    u32 maxAge = 0;
    u32 helloTime = 0;
    u32 forwardDelay = 0;
    std::vector<TPropertyRedundancyRstpInfoEntry> entries;
};

// "RstpSet": the bridge settings, then one TRedundancyRstpPortRecord per port
// of the model. Integers in host order; on/off values as 0 or 1.
struct TRedundancyRstpRecord {
    u8 enabled = 0;
    u16 bridgePriority = 0;
    u8 maxAge = 0;
    u8 helloTime = 0;
    u8 forwardDelay = 0;
};

struct TRedundancyRstpPortRecord {
    u32 pathCost = 0;
    u8 priority = 0;
    u8 adminP2P = 0;
    u8 adminEdge = 0;
    u8 adminNonStp = 0;
};

template <class T>
constexpr auto RstpBridgeLayout()
{
    return Wire::Layout<T>(Wire::Flag(&T::enabled), Wire::Be16(&T::bridgePriority), Wire::Byte(&T::maxAge),
                           Wire::Byte(&T::helloTime), Wire::Byte(&T::forwardDelay));
}
template <class T>
constexpr auto RstpPortLayout()
{
    return Wire::Layout<T>(Wire::Be32(&T::pathCost), Wire::Byte(&T::priority), Wire::Byte(&T::adminP2P),
                           Wire::Flag(&T::adminEdge), Wire::Flag(&T::adminNonStp));
}
constexpr auto WireLayout(const TRedundancyRstpRecord*) { return RstpBridgeLayout<TRedundancyRstpRecord>(); }

inline constexpr std::size_t kRstpHeadSize = 6;
inline constexpr std::size_t kRstpPortSize = 8;
inline constexpr std::size_t kRstpInfoHeadSize = 19;
inline constexpr std::size_t kRstpInfoPortSize = 10;

// Both Gets refuse with 0x1100 a reply whose whole rows are none or not one
// per port of the model; values are not range-checked.
class TSessionRedundancyRstpGet final
    : public TArrayGet<TPropertyRedundancyRstp, kRstpHeadSize, "RstpGet", kRstpPortSize, TModelCount::Ports,
                       kRstpHeadSize> {
protected:
    u16 ParseLead(TPropertyRedundancyRstp& data, TPayloadReader& reader, TDevice* device) override;
    u16 ParseRow(TPropertyRedundancyRstpEntry& row, TPayloadReader& reader, TDevice* device) override;
};

class TSessionRedundancyRstpInfoGet final
    : public TArrayGet<TPropertyRedundancyRstpInfo, kRstpInfoHeadSize, "RstpInfoGet", kRstpInfoPortSize,
                       TModelCount::Ports, kRstpInfoHeadSize> {
protected:
    u16 ParseLead(TPropertyRedundancyRstpInfo& data, TPayloadReader& reader, TDevice* device) override;
    u16 ParseRow(TPropertyRedundancyRstpInfoEntry& row, TPayloadReader& reader, TDevice* device) override;
};

// SetData(bridge, ports, count): the count must equal the model's port count.
class TSessionRedundancyRstpSet final
    : public THeadRowsChange<kCmdRedundancyRstpSet, "RstpSet", TRedundancyRstpRecord, TRedundancyRstpPortRecord,
                             kRstpPortSize, TModelCount::Ports, TCountRule::Equal, TSessionRedundancyRstpGet> {
protected:
    void WriteRow(const TRedundancyRstpPortRecord& row, TPayloadWriter& writer) const override;
};

} // namespace Vesk
