/*
 * Parses syslog texts into list nodes and keeps the parsed nodes in arrival order. ParseSyslogText
 * reads the priority value and hands the rest to ParseHeader; when either fails, the node falls
 * back to a default priority and takes the whole text as its message. TSyslogStore::Add numbers
 * each node through Number, which also records the node's arrival position under its sender. At
 * maps a position back to a node with a binary search over the block starts. Get reads nodes
 * through those per-sender positions. Clear discards every block, so nodes returned earlier must
 * no longer be used after it.
 */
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
    // The field must lie wholly inside the text. A leading blank is skipped and reading stops at a
    // non-digit, so " 5" and "5x" both give 5. A field with no digits, such as "ab", gives 0 and
    // is accepted.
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
    // The month names are distinct, so at most one of them matches the three characters.
    for (std::size_t m = 0; m < kMonths.size(); ++m)
        if (text.compare(pos, 3, kMonths[m]) == 0)
            month = static_cast<int>(m);
    if (month < 0)
        return false;
    pos += 3;
    int day = 0, hour = 0, minute = 0, second = 0;
    if (!Expect(text, pos, ' '))
        return false;
    // A day below 10 must be padded with a blank, as in "Jan  5". With "Jan 5 10:00:00", the
    // two-character field "5 " reads 5, and then the expected blank meets "1", so the header
    // fails.
    bool padded = pos < text.size() && text[pos] == ' ';
    if (padded)
        ++pos;
    if (!ReadField(text, pos, padded ? 1 : 2, day) || !Expect(text, pos, ' ') || !ReadField(text, pos, 2, hour) ||
        !Expect(text, pos, ':') || !ReadField(text, pos, 2, minute) || !Expect(text, pos, ':') ||
        !ReadField(text, pos, 2, second) || !Expect(text, pos, ' '))
        return false;
    // The host runs up to the next blank and the message is everything after that blank. A header
    // with no blank after the host fails.
    std::size_t blank = text.find(' ', pos);
    if (blank == std::string_view::npos)
        return false;
    // Out-of-range fields roll over (day 0 is the last of the month before,
    // hour 25 the next day); the year is the one of `now`.
    const QDate first(DateOfDayNumber(now).year(), month + 1, 1);
    // This is the day number of the first of the month, plus day - 1, plus the time of day as a
    // fraction of a day. For example, day 3 at 12:00:00 is the first's day number + 2.5.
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
    // 17 and 8 lie outside every range a parsed priority can give a severity, and 17 marks "no
    // priority read" for the fallback below.
    node.facility = 17;
    node.severity = 8;
    bool ok = false;
    if (!text.empty() && text[0] == '<') {
        std::size_t close = text.find('>', 1);
        // Without a '>', the number is still read but discarded by the check below.
        long long pri = ReadNumber(text.substr(1, close == std::string_view::npos ? text.size() : close - 1));
        if (pri >= 0 && close != std::string_view::npos) {
            long long facility = pri / 8;
            // For example, "<34>" gives facility 4 and severity 2. A huge priority value is
            // clamped to INT_MAX and so falls back below.
            node.facility = facility > INT_MAX ? INT_MAX : static_cast<Vesk::i32>(facility);
            node.severity = static_cast<Vesk::i32>(pri % 8);
            ok = ParseHeader(text, close + 1, now, node, parsedMonth);
        }
    }
    if (!ok) {
        // A valid priority of facility 16 or less is kept even when the header fails. The host is
        // not assigned on failure, so it keeps whatever the node already held.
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
    // Facilities 16 and above, and negative ones, all share "local use".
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

void TSyslogStore::Number(TSyslogListNode& node)
{
    // Pre-increment makes the first event id 1. m_Count++ is the node's position in arrival order,
    // the index At resolves later.
    node.eventId = ++m_Counter;
    node.read = false;
    m_BySender[node.senderIp].push_back(static_cast<Vesk::u32>(m_Count++));
}

TSyslogListNode& TSyslogStore::At(std::size_t position)
{
    // upper_bound finds the first block starting after the position, so the block before it holds
    // the position. For example, with starts {0, 1024, 1300}, position 1100 is block 1, index 76.
    // The position must be below m_Count.
    const std::size_t block =
        static_cast<std::size_t>(std::upper_bound(m_Starts.begin(), m_Starts.end(), position) - m_Starts.begin()) - 1;
    return m_Blocks[block][position - m_Starts[block]];
}

const TSyslogListNode& TSyslogStore::Add(TSyslogListNode node)
{
    // With a count of 1, below kAdoptFrom, the node is moved into a block rather than adopted.
    std::vector<TSyslogListNode> one;
    one.push_back(std::move(node));
    std::vector<const TSyslogListNode*> added;
    Add(one, 0, added);
    return *added.front();
}

void TSyslogStore::Add(std::vector<TSyslogListNode>& nodes, std::size_t first,
                       std::vector<const TSyslogListNode*>& added)
{
    // A `first` past the end clamps to an empty range, which adds nothing.
    first = std::min(first, nodes.size());
    const std::size_t count = nodes.size() - first;
    if (count == 0)
        return;
    // No reserve of `added` to its exact new size: it would copy all of it
    // for every batch instead of growing it geometrically.
    if (count >= kAdoptFrom) {
        // An adopted vector may have spare capacity. Later small batches can fill it but never
        // grow it past that capacity, so the addresses of its nodes stay valid.
        nodes.erase(nodes.begin(), nodes.begin() + static_cast<std::ptrdiff_t>(first));
        m_Starts.push_back(m_Count);
        m_Blocks.push_back(std::move(nodes));
        nodes = {};
        for (TSyslogListNode& node : m_Blocks.back()) {
            Number(node);
            added.push_back(&node);
        }
        return;
    }
    for (std::size_t i = first; i < nodes.size(); ++i) {
        // A new block is opened only when the last one is at capacity. emplace_back therefore
        // never reallocates, which keeps the pointers already in `added` valid.
        if (m_Blocks.empty() || m_Blocks.back().size() == m_Blocks.back().capacity()) {
            m_Starts.push_back(m_Count);
            m_Blocks.emplace_back().reserve(kBlock);
        }
        TSyslogListNode& node = m_Blocks.back().emplace_back(std::move(nodes[i]));
        Number(node);
        added.push_back(&node);
    }
}

std::size_t TSyslogStore::Count(Vesk::u32 sender) const
{
    auto it = m_BySender.find(sender);
    return it == m_BySender.end() ? 0 : it->second.size();
}

void TSyslogStore::Clear()
{
    // Event ids restart from 1 after this.
    m_Blocks.clear();
    m_Starts.clear();
    m_BySender.clear();
    m_Count = 0;
    m_Counter = 0;
}

void TSyslogStore::Get(Vesk::u32 sender, TSyslogList& out, bool markRead)
{
    auto visit = [&](const std::deque<Vesk::u32>& positions) {
        for (Vesk::u32 position : positions) {
            TSyslogListNode& node = At(position);
            // The stored node is marked before it is appended, so what `out` receives already
            // shows the node as read.
            if (markRead)
                node.read = true;
            out.push_back(node);
        }
    };
    // Sender 0 selects every sender, in ascending address order.
    if (sender == 0) {
        for (const auto& [address, positions] : m_BySender)
            visit(positions);
    } else if (auto it = m_BySender.find(sender); it != m_BySender.end()) {
        visit(it->second);
    }
}

} // namespace Syslog
