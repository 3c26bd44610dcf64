#include "app/syslog/SyslogStore.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>

namespace Syslog {
namespace {

// Reads a decimal number the way the classic C conversion does: leading
// blanks, an optional sign, digits up to the first non-digit, no digits = 0.
// Saturates instead of overflowing, so any length of digits is harmless.
long long ReadNumber(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = value > LLONG_MAX / 20 ? LLONG_MAX / 20 : value * 10 + (text[i] - '0');
    return negative ? -value : value;
}

// A two-character field (or one character): false when negative.
bool ReadField(std::string_view text, std::size_t& pos, std::size_t width, int& out)
{
    if (pos + width > text.size())
        return false;
    long long value = ReadNumber(text.substr(pos, width));
    if (value < 0)
        return false;
    out = static_cast<int>(value);
    pos += width;
    return true;
}

bool Expect(std::string_view text, std::size_t& pos, char c)
{
    if (pos >= text.size() || text[pos] != c)
        return false;
    ++pos;
    return true;
}

constexpr std::array<const char*, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Everything after the priority value; false on any mismatch.
bool ParseHeader(std::string_view text, std::size_t pos, double now, TSyslogListNode& node, int& parsedMonth)
{
    if (pos + 3 > text.size())
        return false;
    int month = -1;
    for (std::size_t m = 0; m < kMonths.size(); ++m)
        if (text.compare(pos, 3, kMonths[m]) == 0)
            month = static_cast<int>(m);
    if (month < 0)
        return false;
    pos += 3;
    int day = 0, hour = 0, minute = 0, second = 0;
    if (!Expect(text, pos, ' '))
        return false;
    bool padded = pos < text.size() && text[pos] == ' ';
    if (padded)
        ++pos;
    if (!ReadField(text, pos, padded ? 1 : 2, day) || !Expect(text, pos, ' ') || !ReadField(text, pos, 2, hour) ||
        !Expect(text, pos, ':') || !ReadField(text, pos, 2, minute) || !Expect(text, pos, ':') ||
        !ReadField(text, pos, 2, second) || !Expect(text, pos, ' '))
        return false;
    std::size_t blank = text.find(' ', pos);
    if (blank == std::string_view::npos)
        return false;
    // Out-of-range fields roll over (day 0 is the last of the month before,
    // hour 25 the next day); the year is the one of `now`.
    const QDate first(DateOfDayNumber(now).year(), month + 1, 1);
    node.headerTime = static_cast<double>(first.toJulianDay() - kDayZeroJulian + day - 1) +
                      (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
    node.host.assign(text.substr(pos, blank - pos));
    node.message.assign(text.substr(blank + 1));
    parsedMonth = month;
    return true;
}

} // namespace

bool ParseSyslogText(std::string_view text, double now, TSyslogListNode& node, int* month)
{
    int parsedMonth = -1;
    node.facility = 17;
    node.severity = 8;
    bool ok = false;
    if (!text.empty() && text[0] == '<') {
        std::size_t close = text.find('>', 1);
        long long pri = ReadNumber(text.substr(1, close == std::string_view::npos ? text.size() : close - 1));
        if (pri >= 0 && close != std::string_view::npos) {
            long long facility = pri / 8;
            node.facility = facility > INT_MAX ? INT_MAX : static_cast<Vesk::i32>(facility);
            node.severity = static_cast<Vesk::i32>(pri % 8);
            ok = ParseHeader(text, close + 1, now, node, parsedMonth);
        }
    }
    if (!ok) {
        if (node.facility >= 17) {
            node.facility = 16;
            node.severity = 3;
        }
        node.headerTime = now;
        node.message.assign(text);
    }
    if (month)
        *month = parsedMonth;
    return ok;
}

const char* FacilityNameText(Vesk::i32 facility)
{
    static const char* const names[] = {"kernel messages",
                                        "user-level messages",
                                        "mail system",
                                        "system daemons",
                                        "security/authorization messages",
                                        "messages generated internally by syslogd",
                                        "line printer subsystem",
                                        "network news subsystem",
                                        "UUCP subsystem",
                                        "clock daemon",
                                        "security/authorization messages",
                                        "FTP daemon",
                                        "NTP subsystem",
                                        "log audit",
                                        "log alert",
                                        "clock daemon"};
    if (facility >= 0 && facility < 16)
        return names[facility];
    return "local use";
}

const char* SeverityNameText(Vesk::i32 severity)
{
    static const char* const names[] = {"Emergency", "Alert",  "Critical",      "Error",
                                        "Warning",   "Notice", "Informational", "Debug"};
    return severity >= 0 && severity < 8 ? names[severity] : "";
}

QString FacilityName(Vesk::i32 facility) { return QString::fromLatin1(FacilityNameText(facility)); }

QString SeverityName(Vesk::i32 severity) { return QString::fromLatin1(SeverityNameText(severity)); }

int SeverityImage(Vesk::i32 severity)
{
    if (severity == 4)
        return 1;
    if (severity >= 5 && severity <= 7)
        return 2;
    return 0;
}

TSyslogListNode& TSyslogStore::Store(TSyslogListNode&& node)
{
    if (m_Count == m_Blocks.size() * kBlock)
        m_Blocks.emplace_back().reserve(kBlock);
    const std::size_t position = m_Count++;
    TSyslogListNode& stored = m_Blocks.back().emplace_back(std::move(node));
    stored.eventId = ++m_Counter;
    stored.read = false;
    m_BySender[stored.senderIp].push_back(static_cast<Vesk::u32>(position));
    return stored;
}

const TSyslogListNode& TSyslogStore::Add(TSyslogListNode node) { return Store(std::move(node)); }

void TSyslogStore::Add(std::vector<TSyslogListNode>& nodes, std::size_t first,
                       std::vector<const TSyslogListNode*>& added)
{
    added.reserve(added.size() + (nodes.size() - std::min(first, nodes.size())));
    for (std::size_t i = first; i < nodes.size(); ++i)
        added.push_back(&Store(std::move(nodes[i])));
}

std::size_t TSyslogStore::Count(Vesk::u32 sender) const
{
    auto it = m_BySender.find(sender);
    return it == m_BySender.end() ? 0 : it->second.size();
}

void TSyslogStore::Clear()
{
    m_Blocks.clear();
    m_BySender.clear();
    m_Count = 0;
    m_Counter = 0;
}

void TSyslogStore::Get(Vesk::u32 sender, TSyslogList& out, bool markRead)
{
    auto visit = [&](const std::vector<Vesk::u32>& positions) {
        for (Vesk::u32 position : positions) {
            TSyslogListNode& node = At(position);
            if (markRead)
                node.read = true;
            out.push_back(node);
        }
    };
    if (sender == 0) {
        for (const auto& [address, positions] : m_BySender)
            visit(positions);
    } else if (auto it = m_BySender.find(sender); it != m_BySender.end()) {
        visit(it->second);
    }
}

} // namespace Syslog
