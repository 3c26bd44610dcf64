// CRing ("CRingGet", "CRingSet"): the first-form ring settings extended by
// four central rings, a mask of the ports that may be ring ports and the
// state of every port.
#pragma once

#include "protocol/features/VeskHeadRows.h"
#include "protocol/features/VeskRedundancyRing.h"

#include <vector>

namespace Vesk {

enum : u16 {
    kCmdRedundancyCRingGet = 0x030A,
    kCmdRedundancyCRingSet = 0x030B,
};

inline constexpr std::size_t kCentralRings = 4;

// The ring settings, then the central rings; bit i of the mask stands for
// port index i.
struct TPropertyRedundancyCRing : TRingSettings {
    static constexpr u16 kGetCode = kCmdRedundancyCRingGet;
    u8 centralRingEnabled[kCentralRings]{};
    u32 centralRingFirstPort[kCentralRings]{};
    u32 centralRingSecondPort[kCentralRings]{};
    // Bytes 21 to 24: no page shows or sets them; kept and sent as given.
    u8 byte21Flag = 0;
    u32 byte22Value = 0;
    u32 byte23Value = 0;
    u32 byte24Value = 0;
    u32 ringPortMask = 0;
    std::vector<u32> entries; // per port: kRingPortLinkDown, ...Forwarding, ...Blocking
};

// "CRingSet": everything before the port states, one byte per field, the
// ring port mask as its four wire bytes (the page sends zeros there and in
// bytes 21 to 24); then one state byte per port (the page sends zeros).
struct TRedundancyCRingRecord : TRingRecord {
    u8 centralRingEnabled[kCentralRings]{};
    u8 centralRingFirstPort[kCentralRings]{};
    u8 centralRingSecondPort[kCentralRings]{};
    u8 byte21Flag = 0;
    u8 byte22Value = 0;
    u8 byte23Value = 0;
    u8 byte24Value = 0;
    u8 ringPortMask[4]{};
};

// Both forms of the head: the ring settings, the central rings, bytes 21 to
// 24, then the ring port mask in the form's own field.
template <class T, class Mask>
constexpr auto CRingLayout(Mask mask)
{
    return RingLayout<T>(Wire::FlagArray(&T::centralRingEnabled), Wire::ByteArray(&T::centralRingFirstPort),
                         Wire::ByteArray(&T::centralRingSecondPort), Wire::Flag(&T::byte21Flag),
                         Wire::Byte(&T::byte22Value), Wire::Byte(&T::byte23Value), Wire::Byte(&T::byte24Value), mask);
}
constexpr auto WireLayout(const TPropertyRedundancyCRing*)
{
    return CRingLayout<TPropertyRedundancyCRing>(Wire::Be32(&TPropertyRedundancyCRing::ringPortMask));
}
constexpr auto WireLayout(const TRedundancyCRingRecord*)
{
    return CRingLayout<TRedundancyCRingRecord>(Wire::Bytes(&TRedundancyCRingRecord::ringPortMask));
}

inline constexpr std::size_t kCRingHeadSize = 29;

// 0x1100 unless there is one state byte per port of the model.
class TSessionRedundancyCRingGet final
    : public TArrayGet<TPropertyRedundancyCRing, kCRingHeadSize, "CRingGet", 1, TModelCount::Ports, kCRingHeadSize> {
protected:
    u16 ParseLead(TPropertyRedundancyCRing& data, TPayloadReader& reader, TDevice* device) override;
    u16 ParseRow(u32& row, TPayloadReader& reader, TDevice* device) override;
};

class TSessionRedundancyCRingSet final
    : public THeadRowsChange<kCmdRedundancyCRingSet, "CRingSet", TRedundancyCRingRecord, u8, 1, TModelCount::Ports,
                             TCountRule::Equal, TSessionRedundancyCRingGet> {
protected:
    void WriteRow(const u8& row, TPayloadWriter& writer) const override { writer.U8(row); }
};

} // namespace Vesk
