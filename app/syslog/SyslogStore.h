// The syslog message store and the header parser. The store keeps messages by
// sender address (ascending), each sender's in arrival order, and numbers
// them; it knows nothing of the list view or the files.
#pragma once

#include "app/api/SyslogServer.h"

#include <map>

namespace Syslog {

// Parses "<PRI>Mmm dd hh:mm:ss host message". Fills facility, severity,
// header time, message and (on success only) host. On failure the header time
// is `now` and the message the whole text; a priority value that gave a
// facility above 16, or none at all, becomes facility 16, severity 3.
// `now` is a day number (see SyslogServer.h).
bool ParseSyslogText(std::string_view text, double now, TSyslogListNode& node);

QString FacilityName(Vesk::i32 facility);
QString SeverityName(Vesk::i32 severity);
// Row image by severity: 0 for 0..3 (and unknown), 1 for 4, 2 for 5..7.
int SeverityImage(Vesk::i32 severity);

class TSyslogStore {
public:
    // Numbers and stores the message; returns the stored node, which stays
    // where it is until Clear.
    const TSyslogListNode& Add(TSyslogListNode node);
    void Clear();
    std::size_t Count() const { return m_Messages.size(); }
    std::size_t Count(Vesk::u32 sender) const { return m_Messages.count(sender); }
    void Get(Vesk::u32 sender, TSyslogList& out, bool markRead);

private:
    std::multimap<Vesk::u32, TSyslogListNode> m_Messages;
    Vesk::u32 m_Counter = 0;
};

} // namespace Syslog
