// The syslog message store and the header parser. The store keeps messages by
// sender address (ascending), each sender's in arrival order, and numbers
// them; it knows nothing of the list view or the files.
#pragma once

#include "app/api/SyslogServer.h"

#include <deque>
#include <map>
#include <vector>

namespace Syslog {

// Parses "<PRI>Mmm dd hh:mm:ss host message". Fills facility, severity,
// header time, message and (on success only) host. On failure the header time
// is `now` and the message the whole text; a priority value that gave a
// facility above 16, or none at all, becomes facility 16, severity 3.
// `now` is a day number (see SyslogServer.h). `month` (when given) receives
// the header's month, 0 for January, or -1 when the header did not parse.
bool ParseSyslogText(std::string_view text, double now, TSyslogListNode& node, int* month = nullptr);

QString FacilityName(Vesk::i32 facility);
QString SeverityName(Vesk::i32 severity);
// The same names as Latin-1 text, for the files.
const char* FacilityNameText(Vesk::i32 facility);
const char* SeverityNameText(Vesk::i32 severity);
// Row image by severity: 0 for 0..3 (and unknown), 1 for 4, 2 for 5..7.
int SeverityImage(Vesk::i32 severity);

class TSyslogStore {
public:
    // Numbers and stores the message; returns the stored node, which stays
    // where it is until Clear.
    const TSyslogListNode& Add(TSyslogListNode node);
    // Numbers and stores nodes[first..] in order and appends the stored ones
    // to `added`. A large batch is taken over whole (its vector becomes a
    // block of the store, `nodes` is left empty): the nodes were written by
    // the thread that parsed them, so storing them touches no fresh memory
    // here. A small one is moved into a block of the store.
    void Add(std::vector<TSyslogListNode>& nodes, std::size_t first, std::vector<const TSyslogListNode*>& added);
    void Clear();
    std::size_t Count() const { return m_Count; }
    std::size_t Count(Vesk::u32 sender) const;
    // By ascending sender address, each sender's in arrival order.
    void Get(Vesk::u32 sender, TSyslogList& out, bool markRead);

private:
    // Below this many nodes a batch is moved into a block of the store
    // instead of becoming a block itself.
    static constexpr std::size_t kAdoptFrom = 256;
    static constexpr std::size_t kBlock = 1024;
    TSyslogListNode& At(std::size_t position);
    // Numbers the node at the end of the last block and notes its position.
    void Number(TSyslogListNode& node);

    // Nodes live in blocks in arrival order; a block is never grown beyond
    // what it reserved, so its nodes stay put until Clear. Each sender keeps
    // the positions of its messages in a deque: growing never copies them
    // into fresh memory.
    std::vector<std::vector<TSyslogListNode>> m_Blocks;
    std::vector<std::size_t> m_Starts; // position of each block's first node
    std::size_t m_Count = 0;
    std::map<Vesk::u32, std::deque<Vesk::u32>> m_BySender;
    Vesk::u32 m_Counter = 0;
};

} // namespace Syslog
