#include "app/syslog/SyslogFileWriter.h"

#include "app/syslog/SyslogFiles.h"
#include "app/syslog/SyslogStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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

TSyslogFileWriter::TSyslogFileWriter() { m_Thread = std::thread([this] { Run(); }); }

TSyslogFileWriter::~TSyslogFileWriter()
{
    Flush();
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        m_Stop = true;
    }
    m_Wake.notify_all();
    m_Thread.join();
    for (auto& [path, file] : m_Files)
        if (file.fd >= 0)
            ::close(file.fd);
}

void TSyslogFileWriter::Add(TSyslogFileJob& job)
{
    if (job.entries == 0 && !job.ends)
        return;
    {
        std::unique_lock<std::mutex> lock(m_Lock);
        // Back-pressure: the caller waits for the disk rather than letting
        // the entries pile up without bound.
        m_Done.wait(lock, [this] { return m_InputBytes < kInputLimit || m_Stop; });
        m_InputBytes += job.records.size();
        m_Added += job.entries;
        m_Jobs.push_back(std::move(job));
    }
    m_Wake.notify_one();
    job = {};
}

bool TSyslogFileWriter::Flush()
{
    std::unique_lock<std::mutex> lock(m_Lock);
    if (m_Stop)
        return !m_Failed && m_Added == m_Written;
    const unsigned long long ticket = ++m_FlushRequested;
    m_Wake.notify_one();
    m_Done.wait(lock, [&] { return m_FlushDone >= ticket; });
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
        std::size_t formatted = 0;
        for (TSyslogFileJob& job : jobs) {
            TFile& file = m_Files[job.path];
            job.ForEach([&](Vesk::u32 id, Vesk::i32 facility, Vesk::i32 severity, Vesk::u32 sender,
                            std::string_view message) {
                AppendEntryXml(file.out, id, FacilityNameText(facility), SeverityNameText(severity), sender, job.time,
                               message);
            });
            file.outEntries += job.entries;
            file.ends = file.ends || job.ends;
            formatted += job.records.size();
        }
        jobs.clear();
        {
            std::lock_guard<std::mutex> lock(m_Lock);
            m_InputBytes -= formatted;
        }
        m_Done.notify_all();

        std::size_t written = 0;
        bool failed = false;
        for (auto it = m_Files.begin(); it != m_Files.end();) {
            TFile& file = it->second;
            if (flushing || file.ends || file.out.size() >= kWriteChunk) {
                const std::size_t entries = file.outEntries;
                if (Write(it->first, file))
                    written += entries;
                else
                    failed = true;
            }
            if (file.ends && file.out.empty() && file.fd >= 0) {
                // Finished: on the disk before it is let go.
                ::fdatasync(file.fd);
                ::close(file.fd);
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
        // The caller of Flush goes on meanwhile: the data is in the files
        // already, this only makes it durable.
        if (flushing)
            for (auto& [path, file] : m_Files)
                if (file.fd >= 0)
                    ::fdatasync(file.fd);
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
    std::string content;
    content.reserve(kHead.size() + file.out.size() + kTail.size());
    content.append(kHead).append(file.out).append(kTail);
    if (!WriteAt(fd, content, 0) || ::fdatasync(fd) != 0 || ::rename(temp.c_str(), path.c_str()) != 0) {
        ::close(fd);
        ::unlink(temp.c_str());
        return false;
    }
    file.fd = fd;
    file.size = static_cast<long long>(content.size());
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
