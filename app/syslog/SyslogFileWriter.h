// The writer of the automatic syslog files: a thread of its own formats the
// entries handed to it and appends them to their files in large writes, so
// neither the formatting nor the disk holds up the window.
//
// A file is made whole in a temporary file beside it and renamed into place,
// so it never appears half-made. Later entries are appended in place of the
// closing tag, in one write with a new closing tag; a write that fails is
// undone (the file cut back to its earlier entries and its closing tag), so
// what was written before is never damaged, and the entries stay pending for
// the next attempt.
#pragma once

#include "app/api/SyslogServer.h"

#include <condition_variable>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace Syslog {

// Entries for one file, all received at the same time (one time text).
struct TSyslogFileJob {
    // Each entry: this head, then the message bytes.
    struct THead {
        Vesk::u32 eventId;
        Vesk::i32 facility;
        Vesk::i32 severity;
        Vesk::u32 sender;
        Vesk::u32 size;
    };

    std::string path; // in the local file-name encoding
    std::string time; // the Time element's text, UTF-8
    std::string records;
    std::size_t entries = 0;
    bool ends = false; // the file takes no more entries after these

    // Entry number `eventId` of the file, from the stored message.
    void Add(Vesk::u32 eventId, const TSyslogListNode& node);
    // Calls fn(eventId, facility, severity, sender, message) for each entry.
    template <class Fn>
    void ForEach(Fn&& fn) const;
};

// The unformatted entries handed to a writer and not taken up yet, shared
// with whoever feeds it from another thread: the receive thread waits here
// while the writer is behind (and the socket queue fills and drops, counted),
// so the window itself never waits for the disk.
class TSyslogBacklog {
public:
    void Add(std::size_t bytes);
    void Remove(std::size_t bytes);
    std::size_t Bytes() const;
    // Waits up to `waitMs` for the backlog to fall below `limit`; true when
    // it is below (or the writer is gone).
    bool WaitForRoom(std::size_t limit, int waitMs);
    // The writer is gone: nobody waits any more.
    void Release();

private:
    mutable std::mutex m_Lock;
    std::condition_variable m_Room;
    std::size_t m_Bytes = 0;
    bool m_Released = false;
};

class TSyslogFileWriter {
public:
    // Unformatted entries the writer should hold at most: a feeder waits on
    // the backlog above it (Add itself never waits). A few of the window's
    // batches: enough to keep the writer busy, while a flood waits in the
    // socket queue's bound instead of in memory here as well.
    static constexpr std::size_t kInputLimit = 2u << 20;
    // A file's formatted entries are written once they reach this size (and
    // on every Flush, and when the file ends).
    static constexpr std::size_t kWriteChunk = 1u << 20;

    TSyslogFileWriter();
    ~TSyslogFileWriter();
    TSyslogFileWriter(const TSyslogFileWriter&) = delete;
    TSyslogFileWriter& operator=(const TSyslogFileWriter&) = delete;

    // Takes the job (left empty, with a spare buffer for its records).
    void Add(TSyslogFileJob& job);
    // Returns once everything added before was written or failed to be, or
    // after `waitMs` (negative: no limit); false when some entries are not
    // written (they stay pending and a later flush writes them).
    bool Flush(int waitMs = -1);
    // Some entries handed over are not written yet.
    bool HasPending() const;
    const std::shared_ptr<TSyslogBacklog>& Backlog() const { return m_Backlog; }

private:
    struct TFile {
        std::string out; // formatted entries not written yet
        std::size_t outEntries = 0;
        int fd = -1;
        long long size = 0; // bytes in the file, with its closing tag
        bool ends = false;
    };
    void Run();
    // Writes what the file holds; false on failure.
    bool Write(const std::string& path, TFile& file);
    bool Create(const std::string& path, TFile& file);
    bool Append(TFile& file);

    // Syncing waits on the disk: a thread of its own does it, so the writing
    // (and whoever waits for a flush) never waits for it. It takes over the
    // descriptors it is given and closes them.
    void SyncAndClose(int fd);
    void RunSync();

    std::mutex m_SyncLock;
    std::condition_variable m_SyncWake;
    std::vector<int> m_ToSync;
    bool m_SyncStop = false;
    std::thread m_SyncThread;

    mutable std::mutex m_Lock;
    std::condition_variable m_Wake;
    std::condition_variable m_Done;
    std::vector<TSyslogFileJob> m_Jobs;
    // Record buffers the writer is done with, handed back with the next
    // Add: memory touched before is much cheaper than fresh memory.
    std::vector<std::string> m_SpareRecords;
    static constexpr std::size_t kSpareRecords = 4;
    std::shared_ptr<TSyslogBacklog> m_Backlog = std::make_shared<TSyslogBacklog>();
    std::size_t m_Added = 0;   // entries handed over
    std::size_t m_Written = 0; // entries written
    unsigned long long m_FlushRequested = 0;
    unsigned long long m_FlushDone = 0;
    bool m_Failed = false; // the last attempt left entries unwritten
    bool m_Stop = false;
    std::map<std::string, TFile> m_Files; // writer thread only
    std::thread m_Thread;
};

template <class Fn>
void TSyslogFileJob::ForEach(Fn&& fn) const
{
    std::size_t pos = 0;
    while (pos + sizeof(THead) <= records.size()) {
        THead head;
        std::memcpy(&head, records.data() + pos, sizeof head);
        pos += sizeof head;
        fn(head.eventId, head.facility, head.severity, head.sender, std::string_view(records.data() + pos, head.size));
        pos += head.size;
    }
}

} // namespace Syslog
