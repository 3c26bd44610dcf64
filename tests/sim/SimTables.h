// Tables a simulated switch keeps as wire records, and their paged replies:
// the shared part of the list features (MAC lists, port security, multicast
// filters, SNMP tables, VLAN tables).
#pragma once

#include "tests/sim/SimSwitch.h"

#include <cstddef>
#include <limits>
#include <string>
#include <vector>

namespace VeskSim {

// The status a switch answers a change it refuses (an entry that exists
// already, one that is not there, a value out of range).
inline constexpr u16 kSimRefused = 1;

using Vesk::u64;
using TSimRecord = std::vector<u8>;

// One fault of a paged reply: the page with this index (0 is the first) is
// answered with `status` and zero bytes as long as a page's lead (at least
// four), and no page follows it.
struct TSimPageFault {
    std::size_t page = std::numeric_limits<std::size_t>::max();
    u16 status = 0;
    bool Armed() const { return page != std::numeric_limits<std::size_t>::max(); }
};

struct TSimTable {
    std::vector<TSimRecord> rows; // in the order the switch reports them
    TSimPageFault fault;          // used by the next Get, then cleared

    // Index of the first row holding `key` at `offset`, or npos.
    std::size_t Find(const u8* key, std::size_t size, std::size_t offset = 0) const;
    // Appends the record unless a row holds the same key; false when one did.
    bool Add(const TSimRecord& record, std::size_t keyOffset, std::size_t keySize);
    bool Add(const TSimRecord& record) { return Add(record, 0, record.size()); }
    // Removes every row holding the key; false when none did.
    bool Remove(const u8* key, std::size_t size, std::size_t offset = 0);

    static constexpr std::size_t npos = std::numeric_limits<std::size_t>::max();
};

// Answers a Get with the rows in pages: each page is `lead`, then up to
// pageRows records (all of them when pageRows is 0). A full page is followed
// by another, so a table of a whole multiple of pageRows ends with an empty
// page. The table's page fault is applied and cleared.
void ReplyPages(TSimReplySink& out, TSimTable& table, const std::vector<u8>& lead, std::size_t pageRows);
// The same over records built for this reply (a table kept in another form).
void ReplyPages(TSimReplySink& out, const std::vector<TSimRecord>& rows, TSimPageFault& fault,
                const std::vector<u8>& lead, std::size_t pageRows);

// A fixed-width NUL-padded text of a request.
std::string SimText(const u8* field, std::size_t width);
// The mask of a model's ports (bit p: port index p).
u32 SimPortMask(i32 ports);
inline bool SimVlanInRange(u32 vlan) { return vlan >= 1 && vlan <= 4094; }

// The request's payload as a record of `size` bytes; false when shorter.
bool TakeRecord(const TSimRequest& request, std::size_t size, TSimRecord& record);

// Handlers of a list feature whose table is the member `table` of the
// switch state S.

// Get: the rows in pages, each page led by `leadSize` zero bytes.
template <class S>
THandler SimListGet(TSimTable S::*table, std::size_t pageRows, std::size_t leadSize = 4)
{
    return [=](TSimSwitch& sw, const TSimRequest&, TSimReplySink& out) {
        ReplyPages(out, sw.State<S>().*table, std::vector<u8>(leadSize, 0), pageRows);
    };
}

using TSimRecordCheck = bool (*)(const TSimSwitch&, const TSimRecord&);

// Add: the request is one record of `size` bytes, appended unless it is
// short, `accept` refuses it, or a row holds its key (by default the whole
// record).
template <class S>
THandler SimListAdd(TSimTable S::*table, std::size_t size, TSimRecordCheck accept = nullptr, std::size_t keyOffset = 0,
                    std::size_t keySize = 0)
{
    return [=](TSimSwitch& sw, const TSimRequest& request, TSimReplySink& out) {
        TSimRecord record;
        const bool ok = TakeRecord(request, size, record) && (!accept || accept(sw, record)) &&
                        (sw.State<S>().*table).Add(record, keyOffset, keySize ? keySize : size);
        out.Ack(ok ? 0 : kSimRefused);
    };
}

// Del: the request's first keySize bytes name the rows to remove, matched
// at rowOffset of each row; refused when no row matches.
template <class S>
THandler SimListDel(TSimTable S::*table, std::size_t keySize, std::size_t rowOffset = 0)
{
    return [=](TSimSwitch& sw, const TSimRequest& request, TSimReplySink& out) {
        const bool ok = request.size >= keySize && (sw.State<S>().*table).Remove(request.payload, keySize, rowOffset);
        out.Ack(ok ? 0 : kSimRefused);
    };
}

} // namespace VeskSim
