// Syslog XML files: the operator's "Save" and the automatic files by day and
// threshold. Message texts are outside input: every byte sequence is written
// as valid, escaped XML text, and nothing of a message goes into a path.
#pragma once

#include "app/api/SyslogServer.h"
#include "app/syslog/SyslogFileWriter.h"

#include <QDateTime>

#include <string>
#include <string_view>
#include <vector>

namespace Syslog {

// Received date and time as the files and the list show them.
QString ShortDateText(QDate date);
QString LongTimeText(QTime time);
// The date, a blank and the time of a received time (a day number).
QString ReceivedTimeText(double received);

// Message bytes as text: invalid UTF-8 and characters XML cannot hold become
// U+FFFD.
QString MessageText(std::string_view bytes);

// Appends one indented Entry element. `time` is UTF-8; `message` any bytes.
void AppendEntryXml(std::string& out, Vesk::u32 eventId, std::string_view facility, std::string_view severity,
                    Vesk::u32 sender, std::string_view time, std::string_view message);
// A syslog file of the messages in list order, each with its event id,
// written to a temporary file beside `path` and renamed over it; false (and
// `path` untouched) on error.
bool WriteSyslogList(const TSyslogList& list, const QString& path, QString* error = nullptr);

// The automatic files. This side, in the user-interface thread, decides the
// files (threshold, day, name); their writer appends the entries on a thread
// of its own. A file that could not be written stays pending and is retried
// by every later Flush.
class TSyslogAutoSave {
public:
    // The working directory's "syslog" folder unless the tests give another.
    explicit TSyslogAutoSave(QString root = QStringLiteral("syslog")) : m_Root(std::move(root)) {}

    // Files the messages in order, all received at `received`. Returns the
    // position of the first message of the last file started after a
    // current one (threshold reached or a new day: the caller clears its
    // page and keeps the messages from there), or npos when none was.
    std::size_t Append(const std::vector<TSyslogListNode>& nodes, double received, int threshold);
    // Returns once every entry appended was written, or after `waitMs`
    // (negative: no limit); false when one is not written yet or failed.
    bool Flush(int waitMs = -1);
    bool HasPending() const { return !m_Job.records.empty() || m_Writer.HasPending(); }
    // The writer's backlog, for the receive thread to wait on.
    const std::shared_ptr<TSyslogBacklog>& Backlog() const { return m_Writer.Backlog(); }

    QString CurrentPath() const { return m_Current; }
    int CurrentCount() const { return m_Count; }

private:
    QString NewPath(double received);
    // Hands the entries gathered so far to the writer.
    void HandOver(bool ends);

    QString m_Root;
    QString m_Current; // empty: no current file
    int m_Count = 0;   // entries of the current file
    qint64 m_Day = 0;  // of the current file, as a whole day number
    // The last name's base and suffix (1: none), so files started within one
    // second are numbered on without looking at every earlier name again.
    QString m_LastBase;
    int m_LastSuffix = 1;
    TSyslogFileJob m_Job;
    TSyslogFileWriter m_Writer;
};

} // namespace Syslog
