#include "app/syslog/SyslogFiles.h"
#include "app/syslog/SyslogStore.h"

#include "protocol/VeskAddress.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSaveFile>

#include <cmath>
#include <limits>

namespace Syslog {

QString ShortDateText(QDate date) { return QLocale::system().toString(date, QLocale::ShortFormat); }

QString LongTimeText(QTime time)
{
    // The long form without the time zone: every row and entry would carry
    // the same zone name.
    static const QString format = [] {
        QString f = QLocale::system().timeFormat(QLocale::LongFormat);
        f.remove(QRegularExpression(QStringLiteral("\\s*\\bt+\\b")));
        return f.trimmed();
    }();
    return QLocale::system().toString(time, format);
}

QString MessageText(std::string_view bytes)
{
    QString text = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    // XML 1.0 allows tab, LF, CR, U+0020..U+D7FF, U+E000..U+FFFD and the
    // supplementary planes (as valid surrogate pairs).
    for (qsizetype i = 0; i < text.size(); ++i) {
        char16_t c = text[i].unicode();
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

namespace {

// Element text with the markup characters as references; a carriage return
// too, which a reader would otherwise turn into a line feed.
void AppendText(QString& out, const QString& text)
{
    for (QChar c : text) {
        const char* reference = c == u'&'    ? "&amp;"
                                : c == u'<'  ? "&lt;"
                                : c == u'>'  ? "&gt;"
                                : c == u'"'  ? "&quot;"
                                : c == u'\r' ? "&#13;"
                                              : nullptr;
        if (reference)
            out += QLatin1String(reference);
        else
            out += c;
    }
}

void AppendElement(QString& out, const char* name, const QString& text)
{
    out += QLatin1String("    <") + QLatin1String(name) + '>';
    AppendText(out, text);
    out += QLatin1String("</") + QLatin1String(name) + QLatin1String(">\n");
}

} // namespace

QByteArray EntryXml(Vesk::u32 eventId, const TSyslogEntryTexts& texts)
{
    // Indented one level under Syslog. The texts hold only characters XML
    // allows (MessageText makes sure of that for the message).
    QString out;
    out.reserve(160 + texts.message.size());
    out += QLatin1String("  <Entry EventId=\"") + QString::number(eventId) + QLatin1String("\">\n");
    AppendElement(out, "Facility", texts.facility);
    AppendElement(out, "Severity", texts.severity);
    AppendElement(out, "Address", texts.address);
    AppendElement(out, "Time", texts.time);
    AppendElement(out, "Message", texts.message);
    out += QLatin1String("  </Entry>\n");
    return out.toUtf8();
}

bool WriteSyslogFile(const QString& path, const std::vector<QByteArray>& entries, QString* error)
{
    QSaveFile file(path);
    bool ok = file.open(QIODevice::WriteOnly);
    if (ok) {
        file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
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
    if (!ok && error)
        *error = file.errorString();
    return ok;
}

QString ReceivedTimeText(double received)
{
    // Messages of one second share the text, so a burst formats it once.
    // Used from the user-interface thread only.
    static qint64 cachedSecond = std::numeric_limits<qint64>::min();
    static QString cached;
    const qint64 second = static_cast<qint64>(std::floor(received * 86400.0));
    if (second != cachedSecond) {
        cached = ShortDateText(DateOfDayNumber(received)) + ' ' + LongTimeText(TimeOfDayNumber(received));
        cachedSecond = second;
    }
    return cached;
}

TSyslogEntryTexts EntryTextsOf(const TSyslogListNode& node)
{
    return {FacilityName(node.facility), SeverityName(node.severity),
            QString::fromStdString(Vesk::IpToString(node.senderIp)), ReceivedTimeText(node.receivedTime),
            MessageText(node.message)};
}

bool WriteSyslogList(const TSyslogList& list, const QString& path, QString* error)
{
    std::vector<QByteArray> entries;
    entries.reserve(list.size());
    for (const TSyslogListNode& node : list)
        entries.push_back(EntryXml(node.eventId, EntryTextsOf(node)));
    return WriteSyslogFile(path, entries, error);
}

QString TSyslogAutoSave::NewPath(double received) const
{
    const QDate date = DateOfDayNumber(received);
    const QString day = date.toString(QStringLiteral("yyyyMMdd"));
    const QString base = m_Root + '/' + day + '/' + day + TimeOfDayNumber(received).toString(QStringLiteral("HHmmss"));
    // A file started within the same second as the last one gets a suffix
    // instead of overwriting it.
    QString path = base + QStringLiteral(".xls");
    for (int n = 2; m_Files.count(path) != 0 || QFileInfo::exists(path); ++n)
        path = base + '-' + QString::number(n) + QStringLiteral(".xls");
    return path;
}

int TSyslogAutoSave::CurrentCount() const
{
    return m_CurrentFile ? static_cast<int>(m_CurrentFile->entries.size()) : 0;
}

bool TSyslogAutoSave::Append(const TSyslogEntryTexts& texts, double received, int threshold)
{
    const qint64 day = static_cast<qint64>(std::floor(received));
    bool rolled = false;
    // At or past the threshold: a threshold lowered below the current count
    // still ends the file, so it keeps bounding the file's size.
    if (m_CurrentFile && (CurrentCount() >= threshold || day != m_Day)) {
        rolled = true;
        auto it = m_Files.find(m_Current);
        if (!it->second.dirty)
            m_Files.erase(it);
        m_Current.clear();
        m_CurrentFile = nullptr;
    }
    if (!m_CurrentFile) {
        m_Current = NewPath(received);
        m_Day = day;
        m_CurrentFile = &m_Files[m_Current];
    }
    m_CurrentFile->entries.push_back(EntryXml(static_cast<Vesk::u32>(m_CurrentFile->entries.size() + 1), texts));
    m_CurrentFile->dirty = true;
    return rolled;
}

bool TSyslogAutoSave::Flush()
{
    bool ok = true;
    for (auto it = m_Files.begin(); it != m_Files.end();) {
        TFile& file = it->second;
        if (file.dirty) {
            QDir().mkpath(QFileInfo(it->first).path());
            file.dirty = !WriteSyslogFile(it->first, file.entries);
            ok = ok && !file.dirty;
        }
        // Finished files leave memory once written.
        if (!file.dirty && it->first != m_Current)
            it = m_Files.erase(it);
        else
            ++it;
    }
    return ok;
}

bool TSyslogAutoSave::HasPending() const
{
    for (const auto& [path, file] : m_Files)
        if (file.dirty)
            return true;
    return false;
}

} // namespace Syslog
