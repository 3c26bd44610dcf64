// Fast recovery ("RedundancyFastRecoveryGet", "RedundancyFastRecoverySet"):
// an on/off switch and one priority per port.
#pragma once

#include "protocol/features/VeskHeadRows.h"

#include <vector>

namespace Vesk {

enum : u16 {
    kCmdRedundancyFastRecoveryGet = 0x0305,
    kCmdRedundancyFastRecoverySet = 0x0306,
};

// One priority per port of the model: 0 for none, else at most the port count.
struct TPropertyRedundancyFastRecovery {
    static constexpr u16 kGetCode = kCmdRedundancyFastRecoveryGet;
    u8 valid = 0;
    u8 active = 0;
    std::vector<u32> entries;
};

// "RedundancyFastRecoverySet": the active byte as sent, then one priority
// byte per port. The page refuses a priority two ports share.
struct TRedundancyFastRecoveryRecord {
    u8 active = 0;
};
constexpr auto WireLayout(const TRedundancyFastRecoveryRecord*)
{
    return Wire::Layout<TRedundancyFastRecoveryRecord>(Wire::Byte(&TRedundancyFastRecoveryRecord::active));
}

// 0x1100: not one priority per port; 0x1101: a priority above the port count.
class TSessionRedundancyFastRecoveryGet final
    : public TArrayGet<TPropertyRedundancyFastRecovery, 1, "RedundancyFastRecoveryGet", 1, TModelCount::Ports, 1> {
protected:
    u16 ParseLead(TPropertyRedundancyFastRecovery& data, TPayloadReader& reader, TDevice* device) override;
    u16 ParseRow(u32& row, TPayloadReader& reader, TDevice* device) override;
};

class TSessionRedundancyFastRecoverySet final
    : public THeadRowsChange<kCmdRedundancyFastRecoverySet, "RedundancyFastRecoverySet", TRedundancyFastRecoveryRecord,
                             u8, 1, TModelCount::Ports, TCountRule::Equal, TSessionRedundancyFastRecoveryGet> {
protected:
    void WriteRow(const u8& row, TPayloadWriter& writer) const override { writer.U8(row); }
};

} // namespace Vesk
