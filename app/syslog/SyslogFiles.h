// Syslog XML files: the operator's "Save" and the automatic files by day and
// threshold. Message texts are outside input: every byte sequence is written
// as valid, escaped XML text, and nothing of a message goes into a path.
#pragma once

#include "app/api/SyslogServer.h"

#include <QByteArray>
#include <QDateTime>

#include <map>
#include <vector>

namespace Syslog {

// The texts of one Entry element.
struct TSyslogEntryTexts {
    QString facility;
    QString severity;
    QString address;
    QString time; // date, a blank, time
    QString message;
};

// Received date and time as the files and the list show them.
QString ShortDateText(QDate date);
QString LongTimeText(QTime time);
// The date, a blank and the time of a received time (a day number).
QString ReceivedTimeText(double received);

// Message bytes as text: invalid UTF-8 and characters XML cannot hold become
// U+FFFD.
QString MessageText(std::string_view bytes);

// One indented Entry element.
QByteArray EntryXml(Vesk::u32 eventId, const TSyslogEntryTexts& texts);
// Writes a Syslog document of the given entries to a temporary file beside
// `path` and renames it over `path`; false (and `path` untouched) on error.
bool WriteSyslogFile(const QString& path, const std::vector<QByteArray>& entries, QString* error = nullptr);

TSyslogEntryTexts EntryTextsOf(const TSyslogListNode& node);
// A syslog file of the messages in list order, each with its event id.
bool WriteSyslogList(const TSyslogList& list, const QString& path, QString* error = nullptr);

// The automatic files. Entries of the current file are kept in memory, so a
// file is rewritten from memory, never re-read; a file that could not be
// written stays pending and is retried by every later Flush.
class TSyslogAutoSave {
public:
    // The working directory's "syslog" folder unless the tests give another.
    explicit TSyslogAutoSave(QString root = QStringLiteral("syslog")) : m_Root(std::move(root)) {}

    // True when the message starts a new file after a current one (threshold
    // reached or a new day): the caller then clears its page. The entry is
    // only queued; Flush writes.
    bool Append(const TSyslogEntryTexts& texts, double received, int threshold);
    // Writes every file with unwritten entries; false when one failed.
    bool Flush();
    bool HasPending() const;

    QString CurrentPath() const { return m_Current; }
    int CurrentCount() const;

private:
    struct TFile {
        std::vector<QByteArray> entries;
        bool dirty = false;
    };
    QString NewPath(double received) const;

    QString m_Root;
    QString m_Current; // empty: no current file
    TFile* m_CurrentFile = nullptr;
    qint64 m_Day = 0;  // of the current file, as a whole day number
    std::map<QString, TFile> m_Files;
};

} // namespace Syslog
