#include "app/syslog/SyslogFiles.h"
#include "app/syslog/SyslogStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSaveFile>

#include <charconv>
#include <cmath>
#include <cstdio>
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

// The reference for a markup character (a carriage return too, which a
// reader would otherwise turn into a line feed); null for any other.
const char* Reference(char16_t c)
{
    switch (c) {
    case u'&':
        return "&amp;";
    case u'<':
        return "&lt;";
    case u'>':
        return "&gt;";
    case u'"':
        return "&quot;";
    case u'\r':
        return "&#13;";
    default:
        return nullptr;
    }
}

// Element text: printable ASCII, tabs and line feeds are copied as they are,
// in runs (the common case, without any conversion); anything else goes
// through MessageText.
void AppendText(std::string& out, std::string_view bytes)
{
    const std::size_t start = out.size();
    std::size_t run = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c >= 0x20 && c < 0x7F && c != '&' && c != '<' && c != '>' && c != '"')
            continue;
        if (c == '\t' || c == '\n')
            continue;
        if ((c < 0x20 && c != '\r') || c >= 0x7F) {
            out.resize(start);
            QString escaped;
            for (QChar ch : MessageText(bytes)) {
                if (const char* reference = Reference(ch.unicode()))
                    escaped += QLatin1String(reference);
                else
                    escaped += ch;
            }
            out += escaped.toStdString();
            return;
        }
        out.append(bytes.data() + run, i - run).append(Reference(c));
        run = i + 1;
    }
    out.append(bytes.data() + run, bytes.size() - run);
}

void AppendElement(std::string& out, std::string_view name, std::string_view text)
{
    out.append("    <").append(name).append(">");
    AppendText(out, text);
    out.append("</").append(name).append(">\n");
}

} // namespace

void AppendEntryXml(std::string& out, Vesk::u32 eventId, std::string_view facility, std::string_view severity,
                    Vesk::u32 sender, std::string_view time, std::string_view message)
{
    // Indented one level under Syslog.
    char number[16];
    const auto end = std::to_chars(number, number + sizeof number, eventId).ptr;
    out.append("  <Entry EventId=\"").append(number, end).append("\">\n");
    AppendElement(out, "Facility", facility);
    AppendElement(out, "Severity", severity);
    char address[16];
    const int size = std::snprintf(address, sizeof address, "%u.%u.%u.%u", sender >> 24, (sender >> 16) & 0xFF,
                                   (sender >> 8) & 0xFF, sender & 0xFF);
    AppendElement(out, "Address", std::string_view(address, static_cast<std::size_t>(size)));
    AppendElement(out, "Time", time);
    AppendElement(out, "Message", message);
    out.append("  </Entry>\n");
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

bool WriteSyslogList(const TSyslogList& list, const QString& path, QString* error)
{
    std::string document = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    if (list.empty()) {
        document += "<Syslog/>\n";
    } else {
        document += "<Syslog>\n";
        for (const TSyslogListNode& node : list)
            AppendEntryXml(document, node.eventId, FacilityNameText(node.facility), SeverityNameText(node.severity),
                           node.senderIp, ReceivedTimeText(node.receivedTime).toStdString(), node.message);
        document += "</Syslog>\n";
    }
    QSaveFile file(path);
    bool ok = file.open(QIODevice::WriteOnly);
    if (ok) {
        file.write(document.data(), static_cast<qint64>(document.size()));
        ok = file.commit();
    }
    if (!ok && error)
        *error = file.errorString();
    return ok;
}

QString TSyslogAutoSave::NewPath(double received)
{
    const QDate date = DateOfDayNumber(received);
    const QString day = date.toString(QStringLiteral("yyyyMMdd"));
    const QString base = m_Root + '/' + day + '/' + day + TimeOfDayNumber(received).toString(QStringLiteral("HHmmss"));
    // A file started within the same second as the last one gets a suffix
    // instead of overwriting it; so does one whose name is taken on disk.
    int n = base == m_LastBase ? m_LastSuffix + 1 : 1;
    auto pathOf = [&](int suffix) {
        return suffix == 1 ? base + QStringLiteral(".xls") : base + '-' + QString::number(suffix) + QStringLiteral(".xls");
    };
    while (QFileInfo::exists(pathOf(n)))
        ++n;
    m_LastBase = base;
    m_LastSuffix = n;
    return pathOf(n);
}

void TSyslogAutoSave::HandOver(bool ends)
{
    m_Job.ends = ends;
    m_Writer.Add(m_Job);
}

std::size_t TSyslogAutoSave::Append(const std::vector<TSyslogListNode>& nodes, double received, int threshold)
{
    const qint64 day = static_cast<qint64>(std::floor(received));
    const std::string time = ReceivedTimeText(received).toStdString();
    std::size_t lastStart = std::string::npos;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        // At or past the threshold: a threshold lowered below the current
        // count still ends the file, so it keeps bounding the file's size.
        if (!m_Current.isEmpty() && (m_Count >= threshold || day != m_Day)) {
            HandOver(true);
            m_Current.clear();
            lastStart = i;
        }
        if (m_Current.isEmpty()) {
            m_Current = NewPath(received);
            m_Day = day;
            m_Count = 0;
            m_Job.path = QFile::encodeName(m_Current).toStdString();
        }
        if (m_Job.records.empty())
            m_Job.time = time;
        m_Job.Add(static_cast<Vesk::u32>(++m_Count), nodes[i]);
    }
    // Entries of one call share their received time: a job never mixes two.
    if (!m_Job.records.empty()) {
        const std::string path = m_Job.path;
        HandOver(false);
        m_Job.path = path;
    }
    return lastStart;
}

bool TSyslogAutoSave::Flush(int waitMs)
{
    if (!m_Job.records.empty()) {
        const std::string path = m_Job.path;
        HandOver(false);
        m_Job.path = path;
    }
    return m_Writer.Flush(waitMs);
}

} // namespace Syslog
