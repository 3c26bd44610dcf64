/*
 * Turns syslog messages into the XML files the program saves. The text helpers format a received
 * time and make message text fit for XML, and EntryXml renders one Entry fragment. WriteSyslogFile
 * wraps a list of fragments in a Syslog document and replaces the file in one commit.
 * TSyslogAutoSave keeps the fragments of each file path in m_Files, with m_Current the file being
 * filled and m_Day its date. Append adds to that file and starts a new one at a threshold or on a
 * new day; Flush writes every changed file whole.
 */
#include "SyslogFiles.h"
#include "SyslogStore.h"

#include "VeskAddress.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSaveFile>
#include <QXmlStreamWriter>

namespace Syslog {

QString ShortDateText(const QDateTime& t) { return QLocale::system().toString(t.date(), QLocale::ShortFormat); }

QString LongTimeText(const QDateTime& t)
{
    // The long form without the time zone: every row and entry would carry
    // the same zone name.
    static const QString format = [] {
        QString f = QLocale::system().timeFormat(QLocale::LongFormat);
        // Drops each run of the zone letter t together with the spaces before it, so "h:mm:ss AP
        // t" becomes "h:mm:ss AP"; the format is worked out once, on the first call.
        f.remove(QRegularExpression(QStringLiteral("\\s*\\bt+\\b")));
        return f.trimmed();
    }();
    return QLocale::system().toString(t.time(), format);
}

QString MessageText(std::string_view bytes)
{
    // fromUtf8 has already replaced bad byte sequences. The loop below replaces with U+FFFD each
    // UTF-16 unit that XML cannot hold, such as the control character 0x01 or an unpaired
    // surrogate.
    QString text = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    // XML 1.0 allows tab, LF, CR, U+0020..U+D7FF, U+E000..U+FFFD and the
    // supplementary planes (as valid surrogate pairs).
    for (qsizetype i = 0; i < text.size(); ++i) {
        char16_t c = text[i].unicode();
        // A valid pair is kept whole and its second half skipped; a lone surrogate falls through
        // and, lying in D800..DFFF, is replaced.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode())) {
            ++i;
            continue;
        }
        bool ok = c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD);
        if (!ok)
            text[i] = QChar(QChar::ReplacementCharacter);
    }
    return text;
}

QByteArray EntryXml(Vesk::u32 eventId, const TSyslogEntryTexts& texts)
{
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(2);
    // Written as a fragment at the document element's depth.
    xml.writeStartElement(QStringLiteral("Entry"));
    xml.writeAttribute(QStringLiteral("EventId"), QString::number(eventId));
    xml.writeTextElement(QStringLiteral("Facility"), texts.facility);
    xml.writeTextElement(QStringLiteral("Severity"), texts.severity);
    xml.writeTextElement(QStringLiteral("Address"), texts.address);
    xml.writeTextElement(QStringLiteral("Time"), texts.time);
    xml.writeTextElement(QStringLiteral("Message"), texts.message);
    xml.writeEndElement();
    // Indent the fragment one level under Syslog.
    out.replace("\n", "\n  ");
    // trimmed drops whitespace the writer left at either end, so every fragment starts two spaces
    // in, has its children four spaces in, and ends with exactly one newline.
    return "  " + out.trimmed() + "\n";
}

bool WriteSyslogFile(const QString& path, const std::vector<QByteArray>& entries, QString* error)
{
    // QSaveFile writes to a temporary file and only commit replaces path, so on failure the old
    // file stays as it was.
    QSaveFile file(path);
    bool ok = file.open(QIODevice::WriteOnly);
    if (ok) {
        file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
        // An empty list still gives a well-formed document with an empty Syslog element.
        if (entries.empty())
            file.write("<Syslog/>\n");
        else {
            file.write("<Syslog>\n");
            for (const QByteArray& entry : entries)
                file.write(entry);
            file.write("</Syslog>\n");
        }
        ok = file.commit();
    }
    // error is optional; errorString describes whichever step failed, open or commit.
    if (!ok && error)
        *error = file.errorString();
    return ok;
}

TSyslogEntryTexts EntryTextsOf(const TSyslogListNode& node)
{
    // The stored received time is a day number; it is turned back into local date and time for the
    // Time text.
    const QDateTime received = FromDayNumber(node.receivedTime);
    return {FacilityName(node.facility), SeverityName(node.severity),
            QString::fromStdString(Vesk::IpToString(node.senderIp)),
            ShortDateText(received) + ' ' + LongTimeText(received), MessageText(node.message)};
}

bool WriteSyslogList(const TSyslogList& list, const QString& path, QString* error)
{
    std::vector<QByteArray> entries;
    entries.reserve(list.size());
    for (const TSyslogListNode& node : list)
        entries.push_back(EntryXml(node.eventId, EntryTextsOf(node)));
    return WriteSyslogFile(path, entries, error);
}

QString TSyslogAutoSave::NewPath(const QDateTime& received) const
{
    // Files go under m_Root in one folder per day, named after the second of the file's first
    // entry: root/yyyyMMdd/yyyyMMddHHmmss.xls.
    QString day = received.toString(QStringLiteral("yyyyMMdd"));
    QString base = m_Root + '/' + day + '/' + received.toString(QStringLiteral("yyyyMMddHHmmss"));
    // A file started within the same second as the last one gets a suffix
    // instead of overwriting it.
    QString path = base + QStringLiteral(".xls");
    // Paths still held in m_Files, perhaps not yet written, count as taken just like files on
    // disk, so the names tried after base.xls are base-2.xls, then base-3.xls.
    for (int n = 2; m_Files.count(path) != 0 || QFileInfo::exists(path); ++n)
        path = base + '-' + QString::number(n) + QStringLiteral(".xls");
    return path;
}

int TSyslogAutoSave::CurrentCount() const
{
    auto it = m_Files.find(m_Current);
    // 0 when no file is current or the current one has left m_Files.
    return it == m_Files.end() ? 0 : static_cast<int>(it->second.entries.size());
}

bool TSyslogAutoSave::Append(const TSyslogEntryTexts& texts, const QDateTime& received, int threshold)
{
    QString day = received.toString(QStringLiteral("yyyyMMdd"));
    bool rolled = false;
    // At or past the threshold: a threshold lowered below the current count
    // still ends the file, so it keeps bounding the file's size.
    if (!m_Current.isEmpty() && (CurrentCount() >= threshold || day != m_Day)) {
        // rolled tells the caller that the previous file is finished.
        rolled = true;
        auto it = m_Files.find(m_Current);
        // A finished file with unsaved entries stays in m_Files until Flush writes it; one already
        // written is dropped now.
        if (it != m_Files.end() && !it->second.dirty)
            m_Files.erase(it);
        m_Current.clear();
    }
    if (m_Current.isEmpty()) {
        m_Current = NewPath(received);
        m_Day = day;
        // The empty record is created at once, so a later NewPath within the same second sees this
        // path as taken.
        m_Files[m_Current];
    }
    TFile& file = m_Files[m_Current];
    // Event ids count from 1 within each file: the third entry of a file gets 3.
    file.entries.push_back(EntryXml(static_cast<Vesk::u32>(file.entries.size() + 1), texts));
    file.dirty = true;
    return rolled;
}

bool TSyslogAutoSave::Flush()
{
    bool ok = true;
    for (auto it = m_Files.begin(); it != m_Files.end();) {
        TFile& file = it->second;
        if (file.dirty) {
            QDir().mkpath(QFileInfo(it->first).path());
            // Every entry of the file is rewritten on each write; a failed write leaves the file
            // dirty, so the next Flush tries it again.
            file.dirty = !WriteSyslogFile(it->first, file.entries);
            ok = ok && !file.dirty;
        }
        // Finished files leave memory once written.
        if (!file.dirty && it->first != m_Current)
            it = m_Files.erase(it);
        else
            ++it;
    }
    // False when any write in this pass failed; the other files are still written.
    return ok;
}

bool TSyslogAutoSave::HasPending() const
{
    // True while any file, current or finished, has entries not yet written.
    for (const auto& [path, file] : m_Files)
        if (file.dirty)
            return true;
    return false;
}

} // namespace Syslog
