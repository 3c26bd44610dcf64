/*
 * Implements byte-record tables and their paged replies. A row matches a key when the key's bytes
 * appear at a given offset. Add refuses duplicate keys, and Remove deletes every matching row.
 * ReplyPages concatenates the rows and uses up the one-shot page fault. It answers a faulted page
 * itself and otherwise hands the bytes to TSimReplySink::Pages. Small helpers read fixed-width
 * text, build port masks and take a request payload as one record.
 */
#include "tests/sim/SimTables.h"

#include <algorithm>
#include <utility>

namespace VeskSim {

namespace {

bool Holds(const TSimRecord& row, const u8* key, std::size_t size, std::size_t offset)
{
    // A row too short to hold the key at that offset never matches.
    return row.size() >= offset + size && std::equal(key, key + size, row.begin() + static_cast<std::ptrdiff_t>(offset));
}

} // namespace

std::size_t TSimTable::Find(const u8* key, std::size_t size, std::size_t offset) const
{
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (Holds(rows[i], key, size, offset))
            return i;
    return npos;
}

bool TSimTable::Add(const TSimRecord& record, std::size_t keyOffset, std::size_t keySize)
{
    // Only the key bytes decide a duplicate, so a record that differs elsewhere is still refused.
    // A record too short to contain its key is refused too.
    if (record.size() < keyOffset + keySize || Find(record.data() + keyOffset, keySize, keyOffset) != npos)
        return false;
    rows.push_back(record);
    return true;
}

bool TSimTable::Remove(const u8* key, std::size_t size, std::size_t offset)
{
    const std::size_t before = rows.size();
    std::erase_if(rows, [&](const TSimRecord& row) { return Holds(row, key, size, offset); });
    return rows.size() != before;
}

void ReplyPages(TSimReplySink& out, TSimTable& table, const std::vector<u8>& lead, std::size_t pageRows)
{
    ReplyPages(out, table.rows, table.fault, lead, pageRows);
}

void ReplyPages(TSimReplySink& out, const std::vector<TSimRecord>& rows, TSimPageFault& fault,
                const std::vector<u8>& lead, std::size_t pageRows)
{
    // The fault is cleared before anything is sent, so it affects exactly one Get, even when that
    // Get never reaches its page.
    const TSimPageFault armed = std::exchange(fault, TSimPageFault{});
    std::vector<u8> records;
    for (const TSimRecord& r : rows)
        records.insert(records.end(), r.begin(), r.end());
    // Pages are cut by the first row's size. With no rows, a size of 1 keeps Pages from seeing
    // zero and sending nothing, so the lead-only ending page still goes out.
    const std::size_t recordSize = rows.empty() ? 1 : rows.front().size();
    if (pageRows == 0) {
        std::vector<u8> payload(lead);
        payload.insert(payload.end(), records.begin(), records.end());
        out.Ok(payload);
        return;
    }
    // A fault on a page the table reaches: the full pages before it, then
    // the refusal instead of the rest.
    if (armed.Armed() && armed.page <= rows.size() / pageRows) {
        const std::size_t before = armed.page * pageRows * recordSize;
        for (std::size_t at = 0; at < before; at += pageRows * recordSize) {
            std::vector<u8> page(lead);
            page.insert(page.end(), records.begin() + static_cast<std::ptrdiff_t>(at),
                        records.begin() + static_cast<std::ptrdiff_t>(at + pageRows * recordSize));
            out.Ok(page);
        }
        // The refusal holds zero bytes as long as the lead, and at least four.
        out.Reply(armed.status, std::vector<u8>(std::max<std::size_t>(lead.size(), 4), 0));
        return;
    }
    out.Pages(records, recordSize, pageRows, lead);
}

std::string SimText(const u8* field, std::size_t width)
{
    // The text ends at the first NUL, or at `width` when the field has none.
    const u8* end = std::find(field, field + width, u8(0));
    return std::string(reinterpret_cast<const char*>(field), static_cast<std::size_t>(end - field));
}

// Ports of 32 or more get the full mask, which avoids shifting by 32. Example: 3 ports give 0b111.
u32 SimPortMask(i32 ports) { return ports >= 32 ? 0xFFFFFFFFu : ports <= 0 ? 0 : (1u << ports) - 1; }

bool TakeRecord(const TSimRequest& request, std::size_t size, TSimRecord& record)
{
    if (request.size < size)
        return false;
    // A longer payload is cut to `size` bytes.
    record.assign(request.payload, request.payload + size);
    return true;
}

} // namespace VeskSim
