// What the pages see of the syslog receiver: the stored messages of one
// sender, their names and files, and a viewer that shows a list of them.
#pragma once

#include "protocol/VeskTypes.h"

#include <QDateTime>
#include <QString>

#include <cmath>
#include <functional>
#include <list>
#include <string>
#include <string_view>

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

// The times above count days from 30 Dec 1899 (the whole part: the local
// calendar date) and the fraction of the day (the local time of day), to the
// millisecond.
constexpr qint64 kDayZeroJulian = 2415019; // 30 Dec 1899
constexpr double kMsecsPerDay = 86400000.0;
inline double ToDayNumber(const QDateTime& at)
{
    return static_cast<double>(at.date().toJulianDay() - kDayZeroJulian) +
           at.time().msecsSinceStartOfDay() / kMsecsPerDay;
}
// The calendar date and the time of day of a day number, without time-zone
// work (a received time is already local).
inline QDate DateOfDayNumber(double days)
{
    const qint64 msecs = std::llround(days * kMsecsPerDay);
    return QDate::fromJulianDay(static_cast<qint64>(std::floor(static_cast<double>(msecs) / kMsecsPerDay)) +
                                kDayZeroJulian);
}
inline QTime TimeOfDayNumber(double days)
{
    const qint64 msecs = std::llround(days * kMsecsPerDay);
    const qint64 perDay = static_cast<qint64>(kMsecsPerDay);
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(((msecs % perDay) + perDay) % perDay));
}
inline QDateTime FromDayNumber(double days) { return QDateTime(DateOfDayNumber(days), TimeOfDayNumber(days)); }

class TSyslogServer {
public:
    // Forgets every stored message; the next one is numbered 1 again.
    virtual void Clear() = 0;
    // True when the whole header parsed; fills facility, severity, header
    // time, message and (on success only) host.
    virtual bool ParseMessage(std::string_view text, TSyslogListNode& node) = 0;
    // Parses, numbers, stores and lists one received datagram's text.
    virtual void AddMessage(Vesk::u32 senderIp, std::string_view text) = 0;
    virtual std::size_t GetMessageCount(Vesk::u32 senderIp) = 0;
    virtual QString GetFacilityName(Vesk::i32 facility) = 0;
    // Empty for 8 and above.
    virtual QString GetSeverityName(Vesk::i32 severity) = 0;
    // Appends copies of the stored messages of the sender (0: of everyone) in
    // storage order; with markRead the stored ones count as read from now on.
    virtual void GetMessages(Vesk::u32 senderIp, TSyslogList& out, bool markRead) = 0;
    // Writes the list as a syslog file; false (and the file untouched) when it
    // cannot be written.
    virtual bool SaveToXml(const TSyslogList& list, const QString& fileName) = 0;

protected:
    ~TSyslogServer() = default;
};

// The message viewer, installed by the syslog subsystem: shows a copy of the
// messages under the caption without waiting. Without one nothing is shown.
using TSyslogViewer = std::function<void(const QString& caption, const TSyslogList& messages)>;
void SetSyslogViewer(TSyslogViewer viewer);
const TSyslogViewer& GetSyslogViewer();

} // namespace Syslog
