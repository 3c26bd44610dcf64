// Power over Ethernet: the switch's power budget and supply settings
// ("POEGet", "POESet") and the PoE port table ("POETableGet",
// "POETableSet"), whose row count the switch decides.
#pragma once

#include "protocol/features/VeskFeature.h"

#include <vector>

namespace Vesk {

enum : u16 {
    kCmdPOEGet = 0x0C00,
    kCmdPOESet = 0x0C01,
    kCmdPOETableGet = 0x0C02,
    kCmdPOETableSet = 0x0C03,
};

struct TPropertyPOE {
    static constexpr u16 kGetCode = kCmdPOEGet;
    u8 valid = 0;
    u16 maxPowerAvailable = 0;  // watts
    u16 actualConsumption = 0;  // watts
    u16 systemPowerLimit = 0;   // watts
    u16 mainSupplyVoltage = 0;  // volts
    u8 firmwareMajor = 0;
    u8 firmwareMinor = 0;
    u8 portKnockoffDisabled = 0;
    u8 acDisconnect = 0;
    u8 capacitiveDetection = 0;
    u8 start = 0; // shown, never written
};
constexpr auto WireLayout(const TPropertyPOE*)
{
    using P = TPropertyPOE;
    return Wire::Layout<P>(Wire::Be16(&P::maxPowerAvailable), Wire::Be16(&P::actualConsumption),
                           Wire::Be16(&P::systemPowerLimit), Wire::Be16(&P::mainSupplyVoltage),
                           Wire::Byte(&P::firmwareMajor), Wire::Byte(&P::firmwareMinor),
                           Wire::Flag(&P::portKnockoffDisabled), Wire::Flag(&P::acDisconnect),
                           Wire::Flag(&P::capacitiveDetection), Wire::Flag(&P::start));
}

// "POESet": the limit in host order, the on/off bytes as sent.
struct TPOERecord {
    u16 systemPowerLimit = 0;
    u8 portKnockoffDisabled = 0;
    u8 acDisconnect = 0;
    u8 capacitiveDetection = 0;
};
constexpr auto WireLayout(const TPOERecord*)
{
    using R = TPOERecord;
    return Wire::Layout<R>(Wire::Be16(&R::systemPowerLimit), Wire::Byte(&R::portKnockoffDisabled),
                           Wire::Byte(&R::acDisconnect), Wire::Byte(&R::capacitiveDetection));
}

enum : u32 {
    kPoePriorityCritical = 0,
    kPoePriorityHigh = 1,
    kPoePriorityLow = 2,
};

struct TPropertyPOETableEntry {
    u32 enableState = 0;
    u32 powerLimitFromClass = 0;
    u32 legacy = 0;
    u8 priority = 0;
    u16 powerLimit = 0; // milliwatts
    u8 mode = 0;        // the port's PoE status code
    u16 current = 0;    // milliamperes
    u16 voltage = 0;    // tenths of a volt
    u16 power = 0;      // milliwatts
    u8 determinedClass = 0;
    u8 portOffset = 0; // row r is port portOffset + r + 1
};

// The rows are as many as the switch sent; the row count is entries.size().
struct TPropertyPOETable {
    static constexpr u16 kGetCode = kCmdPOETableGet;
    u8 valid = 0;
    std::vector<TPropertyPOETableEntry> entries;
};

// "POETableSet" row: the settings of one table row, the limit in host order.
struct TPOETableRecord {
    u8 enableState = 0;
    u8 powerLimitFromClass = 0;
    u8 legacy = 0;
    u8 priority = 0;
    u16 powerLimit = 0;
};

inline constexpr std::size_t kPoeRowSize = 15;
inline constexpr std::size_t kPoeSetRowSize = 6;

class TSessionPOEGet final : public TLayoutGet<TPropertyPOE, "POEGet"> {};
class TSessionPOESet final : public TLayoutChange<kCmdPOESet, "POESet", TPOERecord, TSessionPOEGet> {};

// Any number of whole rows but none (0x1100); not compared with the model.
class TSessionPOETableGet final
    : public TArrayGet<TPropertyPOETable, 1, "POETableGet", kPoeRowSize, TModelCount::Ports, 0, TCountRule::NonEmpty> {
protected:
    u16 ParseRow(TPropertyPOETableEntry& row, TPayloadReader& reader, TDevice* device) override;
};

// Any number of rows but none is sent, whatever the model's port count.
class TSessionPOETableSet final
    : public TRowsChange<kCmdPOETableSet, "POETableSet", TPOETableRecord, kPoeSetRowSize, TModelCount::Ports,
                         TCountRule::NonEmpty, 0, TSessionPOETableGet> {
protected:
    void WriteRow(const TPOETableRecord& row, TPayloadWriter& writer) const override;
};

} // namespace Vesk
