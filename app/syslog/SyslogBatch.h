// What passes from the syslog socket to the page: the datagrams of one read
// round in one buffer, and the messages parsed from them off the
// user-interface thread, so the page takes a whole batch at once.
#pragma once

#include "app/api/SyslogServer.h"
#include "app/syslog/SyslogFileWriter.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Syslog {

// Datagram texts one after another in one buffer: one allocation per round
// instead of one per datagram.
class TSyslogDatagrams {
public:
    struct TItem {
        Vesk::u32 sender; // IPv4, host order
        Vesk::u32 size;
        std::size_t offset;
    };
    // What one datagram costs beyond its text (its item), for the bound of
    // the receive queue.
    static constexpr std::size_t kItemCost = sizeof(TItem);

    void Add(Vesk::u32 sender, const char* bytes, std::size_t size);
    // Appends every datagram of `other` when they fit in the room this
    // buffer has reserved already; false, and nothing appended, otherwise.
    bool AppendIfRoom(const TSyslogDatagrams& other);
    // Keeps the first `count` datagrams only.
    void Truncate(std::size_t count);
    void Clear();
    std::size_t Count() const { return m_Items.size(); }
    bool Empty() const { return m_Items.empty(); }
    const TItem& Item(std::size_t i) const { return m_Items[i]; }
    std::string_view Text(std::size_t i) const { return {m_Bytes.data() + m_Items[i].offset, m_Items[i].size}; }
    // Bytes held for the datagrams.
    std::size_t Cost() const { return m_Bytes.size() + m_Items.size() * kItemCost; }
    static std::size_t Cost(std::size_t textSize) { return textSize + kItemCost; }

private:
    std::string m_Bytes;
    std::vector<TItem> m_Items;
};

// Parsed messages on their way to the page. The header times are made with
// the parsing thread's clock; Finish re-bases them on the page's clock.
class TSyslogBatch {
public:
    // Parses every datagram (`now`: the day number of the parsing time);
    // an unparsed header gets the sender's dotted address as host.
    void Parse(const TSyslogDatagrams& datagrams, double now);
    // Room for that many messages in all, so parsing several buffers does
    // not grow the nodes step by step.
    void Reserve(std::size_t messages);
    // Sets the received time of every message, and the header time of the
    // unparsed ones, to `received`; a parsed header takes the year of
    // `received` as ParseSyslogText would have.
    void Finish(double received);

    std::vector<TSyslogListNode>& Nodes() { return m_Nodes; }
    std::size_t Size() const { return m_Nodes.size(); }
    void Clear();

    // Datagrams the receive queue dropped so far, and those the system
    // dropped at the socket (running totals).
    Vesk::u64 dropped = 0;
    Vesk::u64 socketDropped = 0;
    // Set by the page when it files the messages: the receive thread waits
    // on it before the next batch while the writer is behind.
    std::shared_ptr<TSyslogBacklog> backlog;

private:
    std::vector<TSyslogListNode> m_Nodes;
    std::vector<signed char> m_Months; // of each parsed header; -1: unparsed
    double m_ParsedAt = 0;
};

} // namespace Syslog

namespace Syslog {

// A page that takes parsed batches whole (one list insertion per batch);
// the receive thread hands batches to a syslog server that is one.
class TSyslogBatchSink {
public:
    virtual void AddBatch(TSyslogBatch& batch) = 0;

protected:
    ~TSyslogBatchSink() = default;
};

} // namespace Syslog
