// Tarnspan ("TarnspanGet", "TarnspanSet"): the switch's spanning-tree
// variant: a root setting, per-port on/off and membership masks and the
// state of every port.
#pragma once

#include "protocol/features/VeskHeadRows.h"

#include <vector>

namespace Vesk {

enum : u16 {
    kCmdRedundancyTarnspanGet = 0x0308,
    kCmdRedundancyTarnspanSet = 0x0309,
};

enum : u32 {
    kTarnspanRootDisable = 0,
    kTarnspanRootEnable = 1,
    kTarnspanRootBackup = 2,
};
enum : u32 {
    kTarnspanPortInactive = 0,
    kTarnspanPortLinkDown = 1,
    kTarnspanPortForwarding = 2,
    kTarnspanPortBlocking = 3,
};

// Bit i of a mask stands for port index i; a port mask of 0 means every
// port takes part.
struct TPropertyRedundancyTarnspan {
    static constexpr u16 kGetCode = kCmdRedundancyTarnspanGet;
    u8 valid = 0;
    u8 root = 0; // as received
    u32 portEnableMask = 0;
    u32 portMask = 0;
    std::vector<u32> entries; // per port state
};

// "TarnspanSet": the enable mask in host order; the port mask as its four
// wire bytes, sent as given (the page sends zeros); then one state byte per
// port (the page sends zeros).
struct TRedundancyTarnspanRecord {
    u8 root = 0;
    u32 portEnableMask = 0;
    u8 portMask[4]{};
};
constexpr auto WireLayout(const TRedundancyTarnspanRecord*)
{
    using R = TRedundancyTarnspanRecord;
    return Wire::Layout<R>(Wire::Byte(&R::root), Wire::Be32(&R::portEnableMask), Wire::Bytes(&R::portMask));
}

inline constexpr std::size_t kTarnspanHeadSize = 9;

// 0x1100 unless there is one state byte per port of the model.
class TSessionRedundancyTarnspanGet final
    : public TArrayGet<TPropertyRedundancyTarnspan, kTarnspanHeadSize, "TarnspanGet", 1, TModelCount::Ports,
                       kTarnspanHeadSize> {
protected:
    u16 ParseLead(TPropertyRedundancyTarnspan& data, TPayloadReader& reader, TDevice* device) override;
    u16 ParseRow(u32& row, TPayloadReader& reader, TDevice* device) override;
};

class TSessionRedundancyTarnspanSet final
    : public THeadRowsChange<kCmdRedundancyTarnspanSet, "TarnspanSet", TRedundancyTarnspanRecord, u8, 1,
                             TModelCount::Ports, TCountRule::Equal, TSessionRedundancyTarnspanGet> {
protected:
    void WriteRow(const u8& row, TPayloadWriter& writer) const override { writer.U8(row); }
};

} // namespace Vesk
