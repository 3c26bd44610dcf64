/*
 * Collects the datagrams of one read round in a single byte buffer, with an item per datagram
 * giving its sender, size and offset, and turns them into list nodes. Parse must run before
 * Finish: it records the parsing time and each header's month beside its node, and Finish then
 * sets the received time and moves header times to the year of the received time.
 */
#include "app/syslog/SyslogBatch.h"

#include "app/syslog/SyslogStore.h"

#include "protocol/VeskAddress.h"

#include <algorithm>

namespace Syslog {

void TSyslogDatagrams::Add(Vesk::u32 sender, const char* bytes, std::size_t size)
{
    if (m_Items.empty()) {
        // Room for a typical read round at once, instead of growing by steps.
        m_Items.reserve(1024);
        // At least 64 KiB, or the first datagram's size when that is larger.
        m_Bytes.reserve(std::max<std::size_t>(size, 64u << 10));
    }
    // The offset is the buffer's length before the append, which is where Text(i) finds this
    // datagram.
    m_Items.push_back({sender, static_cast<Vesk::u32>(size), m_Bytes.size()});
    m_Bytes.append(bytes, size);
}

bool TSyslogDatagrams::AppendIfRoom(const TSyslogDatagrams& other)
{
    // Only reserved room counts, so appending never reallocates; on false neither buffer has
    // changed.
    if (m_Bytes.capacity() - m_Bytes.size() < other.m_Bytes.size() ||
        m_Items.capacity() - m_Items.size() < other.m_Items.size())
        return false;
    const std::size_t base = m_Bytes.size();
    for (const TItem& item : other.m_Items)
        m_Items.push_back({item.sender, item.size, base + item.offset});
    m_Bytes.append(other.m_Bytes);
    return true;
}

void TSyslogDatagrams::Truncate(std::size_t count)
{
    if (count >= m_Items.size())
        return;
    // The first dropped datagram's offset is exactly where the kept bytes end.
    m_Bytes.resize(m_Items[count].offset);
    m_Items.resize(count);
}

void TSyslogDatagrams::Clear()
{
    m_Bytes.clear();
    m_Items.clear();
}

void TSyslogBatch::Reserve(std::size_t messages)
{
    m_Nodes.reserve(messages);
    m_Months.reserve(messages);
}

void TSyslogBatch::Parse(const TSyslogDatagrams& datagrams, double now)
{
    m_ParsedAt = now;
    m_Nodes.reserve(m_Nodes.size() + datagrams.Count());
    m_Months.reserve(m_Months.size() + datagrams.Count());
    for (std::size_t i = 0; i < datagrams.Count(); ++i) {
        TSyslogListNode& node = m_Nodes.emplace_back();
        int month = -1;
        if (!ParseSyslogText(datagrams.Text(i), now, node, &month))
            node.host = Vesk::IpToString(datagrams.Item(i).sender);
        node.senderIp = datagrams.Item(i).sender;
        // m_Months stays parallel to m_Nodes, one entry per node.
        m_Months.push_back(static_cast<signed char>(month));
    }
}

void TSyslogBatch::Finish(double received)
{
    const int year = DateOfDayNumber(received).year();
    const int parsedYear = DateOfDayNumber(m_ParsedAt).year();
    for (std::size_t i = 0; i < m_Nodes.size(); ++i) {
        TSyslogListNode& node = m_Nodes[i];
        node.receivedTime = received;
        const int month = m_Months[i];
        // The month is 0-based; with month 2, year 2024 and parsedYear 2023, the header moves by
        // 366 days.
        if (month < 0)
            node.headerTime = received;
        else if (year != parsedYear)
            node.headerTime += static_cast<double>(QDate(year, month + 1, 1).toJulianDay() -
                                                   QDate(parsedYear, month + 1, 1).toJulianDay());
    }
}

void TSyslogBatch::Clear()
{
    m_Nodes.clear();
    m_Months.clear();
    dropped = 0;
    socketDropped = 0;
}

} // namespace Syslog
