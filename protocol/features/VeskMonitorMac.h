// The MAC address table ("MacTableGet", paged by 128 records) and its clear
// ("MacTableClear"). The table is held ordered by port index, the records of
// one port in reply order, with the counts of dynamic and static addresses.
#pragma once

#include "protocol/features/VeskFeature.h"

#include <map>
#include <vector>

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
// gives 0x1100. The pages are gathered per port and the table is built once
// the last page is in (or, still marked not valid, when the device falls
// silent), every record appended at the end of the ordered map: the read
// takes time linear in the table's size, however the device orders the
// records.
class TSessionMonitorMacGet final
    : public TSessionGeneral<kCmdMonitorMacGet, 4, TPropertyMonitorMac::kLeadBytes> {
public:
    const char* GetName() const override { return "MacTableGet"; }

protected:
    bool BuildPayload(TDevice* device, u8* payload) override;
    int OnResponse(TDevice* device, const TVeskHeader& header, const u8* payload) override;
    void OnTimeout() override;

private:
    void Fail(TDevice* device, TPropertyMonitorMac& data, u16 status);
    // Replaces the table and its counts by the records gathered so far.
    void Store(TPropertyMonitorMac& data);

    // The records read so far, by port index, each port's in reply order.
    std::vector<std::vector<TPropertyMonitorMacEntry>> m_ByPort;
};

class TSessionMonitorMacClear final
    : public TChangeSession<kCmdMonitorMacClear, 4, "MacTableClear", TSessionMonitorMacGet> {};

} // namespace Vesk
