// The system event log ("EvnTblGet", paged by 5 entries) and its clear
// ("EvnTblClear").
#pragma once

#include "protocol/features/VeskFeature.h"

#include <string>
#include <vector>

namespace Vesk {

enum : u16 {
    kCmdMonitorEventGet = 0x0A06,
    kCmdMonitorEventClear = 0x0A07,
};

// One log line: two fixed-width texts, each read up to its first NUL or the full 128 bytes.
struct TPropertyMonitorEventEntry {
    static constexpr std::size_t kTextWidth = 128;
    std::string first;
    std::string second;
};

struct TPropertyMonitorEvent {
    static constexpr u16 kGetCode = kCmdMonitorEventGet;
    static constexpr std::size_t kPageRows = 5;
    // Both texts back to back make a 256-byte record, so a full page is 4 lead bytes plus 5
    // records, 1284 bytes.
    static constexpr std::size_t kRecordSize = 2 * TPropertyMonitorEventEntry::kTextWidth;
    static constexpr std::size_t kLeadBytes = 4;
    u8 valid = 0;
    std::vector<TPropertyMonitorEventEntry> entries;
};

class TSessionMonitorEventGet final
    : public TListGet<TPropertyMonitorEvent, 4, "EvnTblGet", TPropertyMonitorEvent::kRecordSize,
                      TPropertyMonitorEvent::kPageRows, TPropertyMonitorEvent::kLeadBytes> {
protected:
    // The texts are read in order, first then second; no row is refused, so every record on the
    // page is kept.
    u16 ParseRow(TPropertyMonitorEventEntry& row, TPayloadReader& reader, TDevice*) override
    {
        row.first = reader.Text(TPropertyMonitorEventEntry::kTextWidth);
        row.second = reader.Text(TPropertyMonitorEventEntry::kTextWidth);
        return kStatusOk;
    }
};

class TSessionMonitorEventClear final
    : public TChangeSession<kCmdMonitorEventClear, 4, "EvnTblClear", TSessionMonitorEventGet> {};

} // namespace Vesk
