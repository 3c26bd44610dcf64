// The MAC address table ("MacTableGet", paged by 128 records) and its clear
// ("MacTableClear"). The table is held ordered by port index, the records of
// one port in reply order, with the counts of dynamic and static addresses.
#pragma once

#include "VeskFeature.h"

#include <map>

namespace Vesk {

enum : u16 {
    kCmdMonitorMacGet = 0x0A00,
    kCmdMonitorMacClear = 0x0A01,
};

struct TPropertyMonitorMacEntry {
    TMacAddr mac;
    u8 isStatic = 0; // 1 "Static", 0 "Dynamic"
};

struct TPropertyMonitorMac {
    static constexpr u16 kGetCode = kCmdMonitorMacGet;
    static constexpr std::size_t kPageRows = 128;
    static constexpr std::size_t kRecordSize = 8;
    static constexpr std::size_t kLeadBytes = 4;
    u8 valid = 0;
    i32 dynamicCount = 0;
    i32 staticCount = 0;
    std::multimap<i32, TPropertyMonitorMacEntry> entries; // by port index

    void Clear()
    {
        dynamicCount = 0;
        staticCount = 0;
        entries.clear();
    }
};

// The request empties the table. A record whose port index is not below the
// model's ports plus trunk groups empties it again (earlier pages too) and
// gives 0x1100.
class TSessionMonitorMacGet final
    : public TSessionGeneral<kCmdMonitorMacGet, 4, TPropertyMonitorMac::kLeadBytes> {
public:
    const char* GetName() const override { return "MacTableGet"; }

protected:
    bool BuildPayload(TDevice* device, u8* payload) override;
    int OnResponse(TDevice* device, const TVeskHeader& header, const u8* payload) override;
};

class TSessionMonitorMacClear final
    : public TChangeSession<kCmdMonitorMacClear, 4, "MacTableClear", TSessionMonitorMacGet> {};

} // namespace Vesk
