// IGMP snooping in two forms with separate codes. First form ("IgmpGet",
// "IgmpSet"): snooping and the query mode. Second form ("Igmp2Get",
// "Igmp2Set"): also the last member query interval and count. Each form has a
// read-only table of learnt groups ("IgmpTblGet"), paged by 64 records.
#pragma once

#include "protocol/features/VeskFeature.h"

#include <vector>

namespace Vesk {

enum : u16 {
    kCmdIgmpGet = 0x0600,
    kCmdIgmpSet = 0x0601,
    kCmdIgmpTable = 0x0602,
    kCmdIgmp2Get = 0x0603,
    kCmdIgmp2Set = 0x0604,
    kCmdIgmp2Table = 0x0605,
};

// Query modes: 0 "Disable", 1 "Enable", 2 "Auto".
inline constexpr u32 kIgmpQueryModes = 3;

struct TPropertyIgmp {
    static constexpr u16 kGetCode = kCmdIgmpGet;
    u8 valid = 0;
    i32 snooping = 0; // the wire byte as received: 0 "Disable", 1 "Enable"
    i32 queryMode = 0;
};

struct TPropertyIgmp2 {
    static constexpr u16 kGetCode = kCmdIgmp2Get;
    u8 valid = 0;
    u8 snooping = 0; // 1 enabled
    i32 queryMode = 0;
    i32 lastMemberInterval = 0; // tenths of a second
    i32 lastMemberCount = 0;
};

// "IgmpSet": snooping, query mode.
struct TIgmpRecord {
    u8 snooping = 0;
    u8 queryMode = 0;
};

// "Igmp2Set": snooping, query mode, last member query interval and count.
struct TIgmp2Record {
    u8 snooping = 0;
    u8 queryMode = 0;
    u8 lastMemberInterval = 0;
    u8 lastMemberCount = 0;
};

struct TPropertyIgmpTableEntry {
    u32 members = 0; // port mask
    u32 group = 0;   // IPv4, host order
    u16 vlan = 0;
};
using TPropertyIgmp2TableEntry = TPropertyIgmpTableEntry;

inline constexpr std::size_t kIgmpTablePageRows = 64;
inline constexpr std::size_t kIgmpTableRecordSize = 10;

struct TPropertyIgmpTable {
    static constexpr u16 kGetCode = kCmdIgmpTable;
    u8 valid = 0;
    std::vector<TPropertyIgmpTableEntry> entries;
};

struct TPropertyIgmp2Table {
    static constexpr u16 kGetCode = kCmdIgmp2Table;
    u8 valid = 0;
    std::vector<TPropertyIgmp2TableEntry> entries;
};

// A query mode of 3 or more gives 0x1100 and keeps the old mode.
class TSessionIgmpGet final : public TBlockGet<TPropertyIgmp, 2, "IgmpGet"> {
protected:
    u16 Parse(TPropertyIgmp& data, TPayloadReader& reader, TDevice* device) override;
};

constexpr auto WireLayout(const TIgmpRecord*)
{
    return Wire::Layout<TIgmpRecord>(Wire::Byte(&TIgmpRecord::snooping), Wire::Byte(&TIgmpRecord::queryMode));
}
class TSessionIgmpSet final : public TLayoutChange<kCmdIgmpSet, "IgmpSet", TIgmpRecord, TSessionIgmpGet> {};

// A bad query mode gives 0x1100; interval and count are stored all the same.
class TSessionIgmp2Get final : public TBlockGet<TPropertyIgmp2, 4, "Igmp2Get"> {
protected:
    u16 Parse(TPropertyIgmp2& data, TPayloadReader& reader, TDevice* device) override;
};

constexpr auto WireLayout(const TIgmp2Record*)
{
    using R = TIgmp2Record;
    return Wire::Layout<R>(Wire::Byte(&R::snooping), Wire::Byte(&R::queryMode), Wire::Byte(&R::lastMemberInterval),
                           Wire::Byte(&R::lastMemberCount));
}
class TSessionIgmp2Set final : public TLayoutChange<kCmdIgmp2Set, "Igmp2Set", TIgmp2Record, TSessionIgmp2Get> {};

// The group tables of both forms: four leading bytes, then 10-byte records.
template <class T>
class TIgmpTableGet : public TListGet<T, 4, "IgmpTblGet", kIgmpTableRecordSize, kIgmpTablePageRows, 4> {
protected:
    u16 ParseRow(TPropertyIgmpTableEntry& row, TPayloadReader& reader, TDevice*) override
    {
        row.members = reader.BE32();
        row.group = reader.BE32();
        row.vlan = reader.BE16();
        return kStatusOk;
    }
};

class TSessionIgmpTable final : public TIgmpTableGet<TPropertyIgmpTable> {};
class TSessionIgmp2Table final : public TIgmpTableGet<TPropertyIgmp2Table> {};

} // namespace Vesk
