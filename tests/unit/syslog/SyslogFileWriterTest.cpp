// The automatic files' writer: entries are appended to the file in place of
// its closing tag, and an append that fails part way leaves the file exactly
// as it was (every earlier entry whole, the document closed) with the new
// entries pending until a later flush writes them.
#include "tests/unit/syslog/SyslogFileReader.h"
#include "app/syslog/SyslogFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <thread>
#include <sys/resource.h>

namespace {

std::vector<Syslog::TSyslogListNode> Messages(std::initializer_list<std::string> texts)
{
    std::vector<Syslog::TSyslogListNode> nodes;
    for (const std::string& text : texts) {
        Syslog::TSyslogListNode node;
        node.facility = 1;
        node.severity = 5;
        node.senderIp = 0x0A000001u;
        node.message = text;
        nodes.push_back(node);
    }
    return nodes;
}

QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Limits the size of every file the process writes, for its lifetime; a
// write beyond fails (with the signal ignored) instead of ending the process.
class TFileSizeLimit {
public:
    explicit TFileSizeLimit(rlim_t bytes)
    {
        m_Handler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_Old);
        const rlimit limit{bytes, m_Old.rlim_max};
        m_Set = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~TFileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_Old);
        std::signal(SIGXFSZ, m_Handler);
    }
    bool Set() const { return m_Set; }

private:
    rlimit m_Old{};
    void (*m_Handler)(int) = nullptr;
    bool m_Set = false;
};

TEST(SyslogFileWriter, AFailedAppendKeepsTheFileAsItWasAndIsRetried)
{
    QTemporaryDir dir;
    Syslog::TSyslogAutoSave save(dir.filePath("syslog"));
    const double received = Syslog::ToDayNumber(QDateTime(QDate(2026, 3, 5), QTime(9, 7, 2)));
    EXPECT_EQ(save.Append(Messages({"one", "two <&> three"}), received, 1000), std::string::npos);
    ASSERT_TRUE(save.Flush());
    const QString path = save.CurrentPath();
    const QByteArray before = Contents(path);
    ASSERT_EQ(SyslogTest::ReadSyslogFile(path).size(), 2u);

    const std::string big(20000, 'b');
    {
        // Room for part of the new entry only: the write stops half way.
        TFileSizeLimit limit(static_cast<rlim_t>(before.size()) + 100);
        ASSERT_TRUE(limit.Set());
        save.Append(Messages({big}), received, 1000);
        EXPECT_FALSE(save.Flush());
        EXPECT_TRUE(save.HasPending());
        EXPECT_EQ(Contents(path), before);
    }

    EXPECT_TRUE(save.Flush());
    EXPECT_FALSE(save.HasPending());
    const auto entries = SyslogTest::ReadSyslogFile(path);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[1].message, "two <&> three");
    EXPECT_EQ(entries[2].eventId, "3");
    EXPECT_EQ(entries[2].message.toStdString(), big);
    EXPECT_TRUE(Contents(path).startsWith(before.left(before.size() - 10)));
    // No temporary file is left beside it.
    EXPECT_EQ(QDir(QFileInfo(path).path()).entryList(QDir::Files), QStringList{QFileInfo(path).fileName()});
}

} // namespace

namespace {

// The receive thread waits on the writer's backlog while it is over the
// bound; it must go on once the writer took the entries up, or once the
// writer is gone, and never wait forever.
TEST(SyslogFileWriter, BacklogHoldsBackAFeederOnlyWhileTheWriterIsBehind)
{
    Syslog::TSyslogBacklog backlog;
    constexpr std::size_t kLimit = 100;
    EXPECT_TRUE(backlog.WaitForRoom(kLimit, 0));
    backlog.Add(kLimit);
    EXPECT_FALSE(backlog.WaitForRoom(kLimit, 10)); // bounded wait
    std::thread writer([&] { backlog.Remove(1); });
    EXPECT_TRUE(backlog.WaitForRoom(kLimit, 10000));
    writer.join();
    backlog.Add(kLimit);
    backlog.Release();
    EXPECT_TRUE(backlog.WaitForRoom(kLimit, 10000));

    // Handing over far more than the bound never blocks the caller; the
    // backlog drains as the writer formats the entries.
    QTemporaryDir dir;
    Syslog::TSyslogFileWriter files;
    const std::string big(64 << 10, 'x');
    for (int i = 0; i < 200; ++i) { // 12.5 MiB, above kInputLimit
        Syslog::TSyslogFileJob job;
        job.path = QFile::encodeName(dir.filePath("big.xls")).toStdString();
        job.time = "2026-03-05 09:07:02";
        job.Add(static_cast<Vesk::u32>(i + 1), Messages({big})[0]);
        files.Add(job);
        EXPECT_TRUE(job.records.empty()); // a spare buffer comes back empty
    }
    EXPECT_TRUE(files.Flush());
    EXPECT_EQ(files.Backlog()->Bytes(), 0u);
    EXPECT_EQ(SyslogTest::ReadSyslogFile(dir.filePath("big.xls")).size(), 200u);
}

} // namespace
