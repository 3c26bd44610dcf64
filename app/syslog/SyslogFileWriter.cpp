#include "app/syslog/SyslogFileWriter.h"

#include "app/syslog/SyslogFiles.h"
#include "app/syslog/SyslogStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <chrono>
#include <filesystem>

namespace Syslog {

namespace {

constexpr std::string_view kHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Syslog>\n";
constexpr std::string_view kTail = "</Syslog>\n";

// Writes all of it at the offset; false on any failure or short write.
bool WriteAt(int fd, std::string_view bytes, long long offset)
{
    while (!bytes.empty()) {
        const ssize_t n = ::pwrite(fd, bytes.data(), bytes.size(), static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
        offset += n;
    }
    return true;
}

} // namespace

void TSyslogFileJob::Add(Vesk::u32 eventId, const TSyslogListNode& node)
{
    const THead head{eventId, node.facility, node.severity, node.senderIp, static_cast<Vesk::u32>(node.message.size())};
    records.append(reinterpret_cast<const char*>(&head), sizeof head);
    records.append(node.message);
    ++entries;
}

void TSyslogBacklog::Add(std::size_t bytes)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Bytes += bytes;
}

void TSyslogBacklog::Remove(std::size_t bytes)
{
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        m_Bytes -= std::min(bytes, m_Bytes);
    }
    m_Room.notify_all();
}

std::size_t TSyslogBacklog::Bytes() const
{
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Bytes;
}

bool TSyslogBacklog::WaitForRoom(std::size_t limit, int waitMs)
{
    std::unique_lock<std::mutex> lock(m_Lock);
    return m_Room.wait_for(lock, std::chrono::milliseconds(waitMs), [&] { return m_Released || m_Bytes < limit; });
}

void TSyslogBacklog::Release()
{
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        m_Released = true;
    }
    m_Room.notify_all();
}

TSyslogFileWriter::TSyslogFileWriter()
{
    m_SyncThread = std::thread([this] { RunSync(); });
    m_Thread = std::thread([this] { Run(); });
}

void TSyslogFileWriter::SyncAndClose(int fd)
{
    {
        std::lock_guard<std::mutex> lock(m_SyncLock);
        m_ToSync.push_back(fd);
    }
    m_SyncWake.notify_one();
}

void TSyslogFileWriter::RunSync()
{
    std::vector<int> fds;
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(m_SyncLock);
            m_SyncWake.wait(lock, [this] { return m_SyncStop || !m_ToSync.empty(); });
            if (m_ToSync.empty())
                return;
            fds.swap(m_ToSync);
        }
        for (int fd : fds) {
            ::fdatasync(fd);
            ::close(fd);
        }
        fds.clear();
    }
}

TSyslogFileWriter::~TSyslogFileWriter()
{
    Flush();
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        m_Stop = true;
    }
    m_Wake.notify_all();
    m_Thread.join();
    m_Backlog->Release();
    for (auto& [path, file] : m_Files)
        if (file.fd >= 0)
            SyncAndClose(file.fd);
    {
        std::lock_guard<std::mutex> lock(m_SyncLock);
        m_SyncStop = true;
    }
    m_SyncWake.notify_one();
    m_SyncThread.join();
}

void TSyslogFileWriter::Add(TSyslogFileJob& job)
{
    if (job.entries == 0 && !job.ends)
        return;
    std::string spare;
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        m_Backlog->Add(job.records.size());
        m_Added += job.entries;
        m_Jobs.push_back(std::move(job));
        if (!m_SpareRecords.empty()) {
            spare = std::move(m_SpareRecords.back());
            m_SpareRecords.pop_back();
        }
    }
    m_Wake.notify_one();
    job = {};
    job.records = std::move(spare);
}

bool TSyslogFileWriter::Flush(int waitMs)
{
    std::unique_lock<std::mutex> lock(m_Lock);
    if (m_Stop)
        return !m_Failed && m_Added == m_Written;
    const unsigned long long ticket = ++m_FlushRequested;
    m_Wake.notify_one();
    const auto done = [&] { return m_FlushDone >= ticket; };
    if (waitMs < 0)
        m_Done.wait(lock, done);
    else if (!m_Done.wait_for(lock, std::chrono::milliseconds(waitMs), done))
        return false;
    return !m_Failed && m_Added == m_Written;
}

bool TSyslogFileWriter::HasPending() const
{
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Added != m_Written;
}

void TSyslogFileWriter::Run()
{
    std::vector<TSyslogFileJob> jobs;
    for (;;) {
        unsigned long long flushing = 0;
        {
            std::unique_lock<std::mutex> lock(m_Lock);
            m_Wake.wait(lock, [this] { return m_Stop || !m_Jobs.empty() || m_FlushRequested > m_FlushDone; });
            if (m_Stop && m_Jobs.empty())
                return;
            jobs.swap(m_Jobs);
            if (m_FlushRequested > m_FlushDone)
                flushing = m_FlushRequested;
        }
        std::size_t written = 0;
        bool failed = false;
        std::vector<int> toSync, toClose;
        // Writes what the file holds; counts and notes what the disk took.
        auto write = [&](const std::string& path, TFile& file) {
            const std::size_t entries = file.outEntries;
            const bool fresh = file.fd < 0;
            if (Write(path, file))
                written += entries;
            else
                failed = true;
            if (fresh && file.fd >= 0)
                toSync.push_back(file.fd);
        };
        for (TSyslogFileJob& job : jobs) {
            const auto where = m_Files.try_emplace(job.path).first;
            TFile& file = where->second;
            // Large pieces go out as they fill, entry by entry, so what
            // waits in memory stays small however much was handed over at once.
            job.ForEach(
                [&](Vesk::u32 id, Vesk::i32 facility, Vesk::i32 severity, Vesk::u32 sender, std::string_view message) {
                    AppendEntryXml(file.out, id, FacilityNameText(facility), SeverityNameText(severity), sender,
                                   job.time, message);
                    ++file.outEntries;
                    if (file.out.size() >= kWriteChunk)
                        write(where->first, file);
                });
            file.ends = file.ends || job.ends;
            // Job by job, so a feeder held back by the bound goes on soon.
            m_Backlog->Remove(job.records.size());
            job.records.clear();
            std::lock_guard<std::mutex> lock(m_Lock);
            if (m_SpareRecords.size() < kSpareRecords && job.records.capacity() > 0)
                m_SpareRecords.push_back(std::move(job.records));
        }
        jobs.clear();

        for (auto it = m_Files.begin(); it != m_Files.end();) {
            TFile& file = it->second;
            if (flushing || file.ends || file.out.size() >= kWriteChunk)
                write(it->first, file);
            if (file.ends && file.out.empty() && file.fd >= 0) {
                toClose.push_back(file.fd);
                it = m_Files.erase(it);
            } else {
                ++it;
            }
        }
        {
            std::lock_guard<std::mutex> lock(m_Lock);
            m_Written += written;
            if (flushing) {
                m_Failed = failed;
                m_FlushDone = flushing;
            }
        }
        m_Done.notify_all();
        // The data is in the files already (a new file whole under its
        // name); syncing only makes it durable, apart from the writing. An
        // open file is synced with every flush and when it is new, a
        // finished one before it is closed.
        if (flushing)
            for (auto& [path, file] : m_Files)
                if (file.fd >= 0)
                    toSync.push_back(file.fd);
        for (int fd : toSync) {
            const int copy = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
            if (copy >= 0)
                SyncAndClose(copy);
        }
        for (int fd : toClose)
            SyncAndClose(fd);
    }
}

bool TSyslogFileWriter::Write(const std::string& path, TFile& file)
{
    if (file.fd >= 0 && file.out.empty())
        return true;
    const bool ok = file.fd < 0 ? Create(path, file) : Append(file);
    if (ok) {
        file.out.clear();
        file.outEntries = 0;
    }
    return ok;
}

bool TSyslogFileWriter::Create(const std::string& path, TFile& file)
{
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    // The whole first part under a temporary name beside it, then renamed:
    // the file never appears half-made.
    const std::string temp = path + "." + std::to_string(::getpid()) + ".tmp";
    ::unlink(temp.c_str());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    // In three writes, without a copy of the entries.
    const long long size = static_cast<long long>(kHead.size() + file.out.size() + kTail.size());
    if (!WriteAt(fd, kHead, 0) || !WriteAt(fd, file.out, static_cast<long long>(kHead.size())) ||
        !WriteAt(fd, kTail, size - static_cast<long long>(kTail.size())) || ::rename(temp.c_str(), path.c_str()) != 0) {
        ::close(fd);
        ::unlink(temp.c_str());
        return false;
    }
    file.fd = fd;
    file.size = size;
    return true;
}

bool TSyslogFileWriter::Append(TFile& file)
{
    // The new entries and a new closing tag, over the old closing tag.
    const long long at = file.size - static_cast<long long>(kTail.size());
    file.out.append(kTail);
    const bool ok = WriteAt(file.fd, file.out, at);
    file.out.resize(file.out.size() - kTail.size());
    if (ok) {
        file.size = at + static_cast<long long>(file.out.size() + kTail.size());
        return true;
    }
    // Undone: cut back to the earlier entries and close the document again.
    if (::ftruncate(file.fd, static_cast<off_t>(at)) != 0 || !WriteAt(file.fd, kTail, at)) {
        // Nothing more can be done now; the next attempt starts from the
        // same place and writes the closing tag with its entries.
    }
    return false;
}

} // namespace Syslog
