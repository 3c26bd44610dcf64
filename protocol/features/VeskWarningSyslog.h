// Remote syslog ("SyslogGet", "SyslogSet"): the syslog mode and the server.
#pragma once

#include "protocol/features/VeskFeature.h"

namespace Vesk {

enum : u16 {
    kCmdWarningSyslogGet = 0x0902,
    kCmdWarningSyslogSet = 0x0903,
};

// Modes as the Syslog Settings page names them; 4 is accepted and kept
// although no page offers it.
enum : u32 {
    kSyslogDisable = 0,
    kSyslogClientOnly = 1,
    kSyslogServerOnly = 2,
    kSyslogBoth = 3,
    kSyslogModeLimit = 4,
};

struct TPropertyWarningSyslog {
    static constexpr u16 kGetCode = kCmdWarningSyslogGet;
    u8 valid = 0;
    u32 mode = 0;
    u32 server = 0; // host order
};

struct TWarningSyslogRecord {
    u8 mode = 0;
    u32 server = 0; // host order
};

constexpr auto WireLayout(const TPropertyWarningSyslog*)
{
    using P = TPropertyWarningSyslog;
    return Wire::Layout<P>(Wire::Byte(&P::mode), Wire::Be32(&P::server));
}
constexpr auto WireLayout(const TWarningSyslogRecord*)
{
    using R = TWarningSyslogRecord;
    return Wire::Layout<R>(Wire::Byte(&R::mode), Wire::Be32(&R::server));
}

// A mode above 4 is refused with 0x1100 and the earlier mode and address stay.
class TSessionWarningSyslogGet final : public TBlockGet<TPropertyWarningSyslog, 5, "SyslogGet"> {
protected:
    u16 Parse(TPropertyWarningSyslog& data, TPayloadReader& reader, TDevice*) override
    {
        TPropertyWarningSyslog read;
        WireLayout(&read).Read(read, reader);
        if (read.mode > kSyslogModeLimit)
            return kStatusBadCount;
        data.mode = read.mode;
        data.server = read.server;
        return kStatusOk;
    }
};

class TSessionWarningSyslogSet final
    : public TLayoutChange<kCmdWarningSyslogSet, "SyslogSet", TWarningSyslogRecord, TSessionWarningSyslogGet> {};
static_assert(TSessionWarningSyslogSet::kRequestLength == 5);

} // namespace Vesk
