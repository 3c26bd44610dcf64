// What the pages see of the syslog receiver: the stored messages of one
// sender, and a viewer that shows a list of them.
#pragma once

#include "VeskTypes.h"

#include <QString>

#include <functional>
#include <list>
#include <string>

namespace Syslog {

struct TSyslogListNode {
    Vesk::i32 facility = 0;
    Vesk::i32 severity = 0;
    double headerTime = 0;   // date and time from the message header
    std::string host;
    std::string message;
    Vesk::u32 eventId = 0;
    double receivedTime = 0; // the PC's local date and time at arrival
    Vesk::u32 senderIp = 0;  // host order
    bool read = false;
};
using TSyslogList = std::list<TSyslogListNode>;

class TSyslogServer {
public:
    // Appends copies of the stored messages of the sender (0: of everyone) in
    // storage order; with markRead the stored ones count as read from now on.
    virtual void GetMessages(Vesk::u32 senderIp, TSyslogList& out, bool markRead) = 0;

protected:
    ~TSyslogServer() = default;
};

// The message viewer, installed by the syslog subsystem: shows a copy of the
// messages under the caption without waiting. Without one nothing is shown.
using TSyslogViewer = std::function<void(const QString& caption, const TSyslogList& messages)>;
void SetSyslogViewer(TSyslogViewer viewer);
const TSyslogViewer& GetSyslogViewer();

} // namespace Syslog
