// Event selection ("EventGet", "EventSet"): which system events and which
// port link changes the switch sends to the syslog server and by e-mail.
#pragma once

#include "protocol/features/VeskFeature.h"

namespace Vesk {

enum : u16 {
    kCmdWarningEventGet = 0x0906,
    kCmdWarningEventSet = 0x0907,
};

// Six masks: bit i of a system mask is system event i (0 to 3, the Event
// Settings page's rows); bit p of a link mask is port p, counted from 0.
struct TWarningEventRecord {
    u32 syslogSystem = 0;
    u32 syslogLinkUp = 0;
    u32 syslogLinkDown = 0;
    u32 mailSystem = 0;
    u32 mailLinkUp = 0;
    u32 mailLinkDown = 0;
};

struct TPropertyWarningEvent {
    static constexpr u16 kGetCode = kCmdWarningEventGet;
    u8 valid = 0;
    u32 syslogSystem = 0;
    u32 syslogLinkUp = 0;
    u32 syslogLinkDown = 0;
    u32 mailSystem = 0;
    u32 mailLinkUp = 0;
    u32 mailLinkDown = 0;
};

template <class T>
constexpr auto WarningEventLayout()
{
    return Wire::Layout<T>(Wire::Be32(&T::syslogSystem), Wire::Be32(&T::syslogLinkUp), Wire::Be32(&T::syslogLinkDown),
                           Wire::Be32(&T::mailSystem), Wire::Be32(&T::mailLinkUp), Wire::Be32(&T::mailLinkDown));
}
constexpr auto WireLayout(const TPropertyWarningEvent*) { return WarningEventLayout<TPropertyWarningEvent>(); }
constexpr auto WireLayout(const TWarningEventRecord*) { return WarningEventLayout<TWarningEventRecord>(); }

class TSessionWarningEventGet final : public TLayoutGet<TPropertyWarningEvent, "EventGet"> {};
class TSessionWarningEventSet final
    : public TLayoutChange<kCmdWarningEventSet, "EventSet", TWarningEventRecord, TSessionWarningEventGet> {};
static_assert(TSessionWarningEventGet::kMinReply == 24 && TSessionWarningEventSet::kRequestLength == 24);

} // namespace Vesk
