/*
 * Tests the built-in backup session, which asks the device for numbered blocks, appends each
 * accepted block's data to a temporary file and moves that file to its target name only when block
 * 0xFFFF arrives. Every test starts a session through StartBackup, feeds device replies with Reply
 * and moves time with callback.Advance. It then checks the wanted block numbers in the sent
 * datagrams, the file bytes, the folder contents and whether the session is still live. The wizard
 * hook stores the progress block field of each report in `progress`, so reports can be compared
 * case by case.
 */
#include "protocol/features/VeskBasicsBackup.h"
#include "tests/unit/transfers/TransferFixture.h"

#include "protocol/VeskAddress.h"

#include <csignal>
#include <fstream>
#include <iterator>
#include <sys/resource.h>

namespace VeskTest {
namespace {

// Command code used by the backup request, each acknowledgement and every device reply in these
// tests.
constexpr u16 kBackup = 0x0101;

// A block reply whose data bytes all hold a value derived from the block
// number, so the file shows which blocks were written and in what order.
std::vector<u8> BlockPayload(u16 block)
{
    // 514 bytes: two for the block number, then 512 data bytes, all filled with block*7+1 cut to a
    // byte. Block 0 gives 1, block 1 gives 8 and block 0xFFFF gives 458746 mod 256 = 250.
    std::vector<u8> p(514, static_cast<u8>(block * 7 + 1));
    // Writes the block number big-endian over the first two fill bytes.
    PutBE16(p.data(), block);
    return p;
}

// The expected file is the 512 data bytes of each listed block in order, without the 2-byte
// numbers, so three blocks make 1536 bytes.
std::vector<u8> FileOf(const std::vector<u16>& blocks)
{
    std::vector<u8> bytes;
    for (u16 b : blocks) {
        const std::vector<u8> p = BlockPayload(b);
        bytes.insert(bytes.end(), p.begin() + 2, p.end());
    }
    return bytes;
}

// A path that cannot be opened as a file reads as an empty vector.
std::vector<u8> ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<u8>(std::istreambuf_iterator<char>(in), {});
}

// Writes every backup into `target` in the scratch folder and keeps the progress field of each
// wizard report.
class BackupTest : public TransferFixture {
protected:
    void SetUp() override
    {
        TransferFixture::SetUp();
        // The same name MakeBackupFileName builds for kIp with the prefix "backup_". The tests
        // expect this as the folder's only entry after success.
        target = PathOf("backup_192.168.1.5.bin");
        // A timeout report's extra points at the session itself, not at a TBackupProgress, so it
        // and any report without extra are recorded as 0xDEAD instead.
        wizard.onCall = [this](const TWizardRecorder::TCall& c) {
            progress.push_back(c.extra && c.status != kStatusTimeout ? static_cast<TBackupProgress*>(c.extra)->block
                                                                     : 0xDEAD);
        };
    }

    // Starts a backup into `target`; the session stays owned by the live list.
    TSessionBasicsBackupBuildin* StartBackup()
    {
        auto* s = new TSessionBasicsBackupBuildin;
        // OpenFile must come before Start, because Start refuses a session whose file could not be
        // opened.
        EXPECT_TRUE(s->OpenFile(target));
        EXPECT_TRUE(TSession::Start(std::unique_ptr<TSession>(s), device, &wizard));
        return s;
    }

    std::string target;
    std::vector<u16> progress; // the block field of each report's extra
};

// After the request and the acknowledgement of block 0, exactly two datagrams exist. Each has 14
// bytes: status 0 and a 2-byte payload holding the wanted block, first 0 and then 1.
TEST_F(BackupTest, RequestAndAcknowledgementsAre14ByteDatagramsNamingTheWantedBlock)
{
    StartBackup();
    Reply(kBackup, 0, BlockPayload(0));
    ASSERT_EQ(callback.sent.size(), 2u);
    for (const TSentDatagram& d : callback.sent) {
        EXPECT_EQ(d.bytes.size(), 14u);
        EXPECT_EQ(d.Command(), kBackup);
        EXPECT_EQ(d.ip, kIp);
        EXPECT_EQ(GetBE16(d.bytes.data() + 2), 0); // status
        EXPECT_EQ(GetBE16(d.bytes.data() + 4), 2); // payload length
    }
    EXPECT_EQ(SentBlocks(), (std::vector<u32>{0, 1}));
}

// Each case traces one reply sequence through file contents, sent block numbers and progress
// reports.
struct BlockCase {
    const char* name;
    std::vector<u16> replies;       // block numbers the device sends, in order
    std::vector<u16> fileBlocks;    // blocks the finished file holds, in order
    std::vector<u32> wanted;        // block numbers of the request and each acknowledgement
    std::vector<u16> progressCodes; // block field of each report
};

TEST_F(BackupTest, BlocksAreWrittenInOrderAndAcknowledged)
{
    // For "block after a gap dropped": block 2 arrives while 1 is wanted, so it is not written and
    // 1 is asked for again, giving wanted {0,1,1,2}. The progress field reads 0 for every report
    // until the final one, which reads 2.
    const BlockCase cases[] = {
        {"three blocks", {0, 1, 0xFFFF}, {0, 1, 0xFFFF}, {0, 1, 2}, {0, 0, 2}},
        {"repeated block not written twice", {0, 1, 0, 0xFFFF}, {0, 1, 0xFFFF}, {0, 1, 2, 2}, {0, 0, 0, 2}},
        {"block after a gap dropped", {0, 2, 1, 0xFFFF}, {0, 1, 0xFFFF}, {0, 1, 1, 2}, {0, 0, 0, 2}},
        {"last block only", {0xFFFF}, {0xFFFF}, {0}, {2}},
    };
    for (const BlockCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture is shared by all cases, so the records are emptied and the file is removed
        // at the end of each case. Otherwise the next case's file could not be created.
        callback.sent.clear();
        callback.reports.clear();
        progress.clear();
        StartBackup();
        for (u16 block : c.replies)
            Reply(kBackup, 0, BlockPayload(block));
        EXPECT_EQ(ReadAll(target), FileOf(c.fileBlocks));
        EXPECT_EQ(SentBlocks(), c.wanted);
        EXPECT_EQ(progress, c.progressCodes);
        // One report per reply, each with status 0.
        EXPECT_EQ(ReportStatuses(), std::vector<u16>(c.progressCodes.size(), 0));
        // The session has ended after 0xFFFF.
        EXPECT_EQ(GetLiveSessionCount(), 0u);
        EXPECT_EQ(FolderContents(), std::vector<std::string>{"backup_192.168.1.5.bin"});
        std::filesystem::remove(target);
    }
}

TEST_F(BackupTest, FailedTransferLeavesNoFileAndKeepsAnEarlierBackup)
{
    struct Case {
        const char* name;
        u16 status;
        std::size_t payloadSize;
        u16 reported;
    };
    // Statuses 5 and 3 are passed on as they arrive. A payload one byte short of 514 is reported
    // as kStatusShortReply instead.
    const Case cases[] = {
        {"device status", 5, 514, 5},
        {"not logged in", 3, 514, 3},
        {"short reply", 0, 513, kStatusShortReply},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        { std::ofstream(target) << "earlier backup"; }
        callback.reports.clear();
        StartBackup();
        Reply(kBackup, 0, BlockPayload(0));
        std::vector<u8> bad = BlockPayload(1);
        bad.resize(c.payloadSize);
        Reply(kBackup, c.status, bad);
        // The second reply fails each case, after block 0 has already been written to the
        // temporary file.
        ASSERT_FALSE(callback.reports.empty());
        EXPECT_EQ(callback.reports.back().status, c.reported);
        EXPECT_EQ(GetLiveSessionCount(), 0u);
        EXPECT_EQ(FolderContents(), std::vector<std::string>{"backup_192.168.1.5.bin"});
        const std::vector<u8> kept = ReadAll(target);
        EXPECT_EQ(std::string(kept.begin(), kept.end()), "earlier backup");
    }
}

TEST_F(BackupTest, DroppedBlockIsAskedForAgainAfterThreeSeconds)
{
    StartBackup();
    Reply(kBackup, 0, BlockPayload(0)); // block 1 is then lost
    // 2999 ms of silence sends nothing new. The 3000th millisecond asks for block 1 again.
    callback.Advance(2999);
    EXPECT_EQ(SentBlocks(), (std::vector<u32>{0, 1}));
    callback.Advance(1);
    EXPECT_EQ(SentBlocks(), (std::vector<u32>{0, 1, 1}));
    Reply(kBackup, 0, BlockPayload(1));
    Reply(kBackup, 0, BlockPayload(0xFFFF));
    EXPECT_EQ(ReadAll(target), FileOf({0, 1, 0xFFFF}));
    EXPECT_EQ(callback.reports.back().status, kStatusOk);
    EXPECT_EQ(progress.back(), kBackupProgressDone);
}

TEST_F(BackupTest, ThreeResendsOverTheWholeTransferThenTimeoutAndNoFile)
{
    TSessionBasicsBackupBuildin* s = StartBackup();
    // Each silence is followed by progress, yet the count is never reset.
    for (u16 block = 0; block < 3; ++block) {
        callback.Advance(3000);
        Reply(kBackup, 0, BlockPayload(block));
    }
    EXPECT_EQ(s->GetResends(), 3);
    EXPECT_EQ(SentBlocks(), (std::vector<u32>{0, 0, 1, 1, 2, 2, 3}));
    callback.reports.clear();
    wizard.calls.clear();
    // A fourth silence exceeds the three resends and ends the session with kStatusTimeout. No
    // seventh resend goes out, so the count stays 7.
    callback.Advance(3000);
    ASSERT_EQ(callback.reports.size(), 1u);
    EXPECT_EQ(callback.reports[0].status, kStatusTimeout);
    // Only the address is compared; the session has ended by now.
    EXPECT_EQ(wizard.calls[0].extra, static_cast<void*>(s));
    EXPECT_EQ(callback.sent.size(), 7u);
    EXPECT_EQ(GetLiveSessionCount(), 0u);
    EXPECT_TRUE(FolderContents().empty());
}

TEST_F(BackupTest, FileThatCannotBeCreatedRefusesTheStart)
{
    auto* s = new TSessionBasicsBackupBuildin;
    // The folder does not exist, so the file cannot be created and Start then sends nothing.
    EXPECT_FALSE(s->OpenFile(PathOf("no-such-folder/backup.bin")));
    EXPECT_FALSE(TSession::Start(std::unique_ptr<TSession>(s), device, &wizard));
    EXPECT_TRUE(callback.sent.empty());
}

TEST_F(BackupTest, FileThatCannotBePutInPlaceIsNotReportedAsSuccess)
{
    // A folder blocks the final move of the finished file. That end is reported as
    // kStatusBadCount, and the folder stays as it was.
    std::filesystem::create_directory(target); // the name is taken by a folder
    StartBackup();
    Reply(kBackup, 0, BlockPayload(0xFFFF));
    ASSERT_EQ(callback.reports.size(), 1u);
    EXPECT_EQ(callback.reports[0].status, kStatusBadCount);
    EXPECT_EQ(FolderContents(), std::vector<std::string>{"backup_192.168.1.5.bin"});
    EXPECT_TRUE(std::filesystem::is_directory(target));
}

TEST_F(BackupTest, WriteFailureEndsTheTransferWithoutAFile)
{
    // A file size limit makes the disk "full" after two blocks.
    rlimit saved{};
    // With RLIMIT_FSIZE at 1024 bytes, writes past two 512-byte blocks fail. SIGXFSZ is ignored so
    // the process is not killed and the write reports an error instead.
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);

    StartBackup();
    // Feeds up to 20 blocks, stopping as soon as the write failure ends the session. 0xFFFF is
    // sent only if the session is somehow still live.
    for (u16 block = 0; block < 20 && GetLiveSessionCount() > 0; ++block)
        Reply(kBackup, 0, BlockPayload(block));
    if (GetLiveSessionCount() > 0)
        Reply(kBackup, 0, BlockPayload(0xFFFF));

    // The limit and handler are restored before the first ASSERT, since a failing ASSERT returns
    // early and would leave them in force for later tests.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    ASSERT_FALSE(callback.reports.empty());
    EXPECT_EQ(callback.reports.back().status, kStatusBadCount);
    EXPECT_EQ(GetLiveSessionCount(), 0u);
    EXPECT_TRUE(FolderContents().empty());
}

TEST_F(BackupTest, ReopeningDiscardsTheFirstTemporaryFile)
{
    auto* s = new TSessionBasicsBackupBuildin;
    ASSERT_TRUE(s->OpenFile(PathOf("a.bin")));
    // A second OpenFile removes the first temporary file. Deleting an unfinished session removes
    // the second, so nothing is left.
    ASSERT_TRUE(s->OpenFile(PathOf("b.bin")));
    EXPECT_EQ(FolderContents().size(), 1u);
    delete s;
    EXPECT_TRUE(FolderContents().empty());
}

TEST_F(BackupTest, FileNames)
{
    const int xmlModel = AddModel("xml-model", 8, 0, 2);
    TDevice* xmlDevice = MakeDevice(0x0000000000AA, xmlModel, 0x0A000001);
    struct Case {
        TDevice* device;
        const char* prefix;
        const char* expected; // null: refused
    };
    const Case cases[] = {
        {device, "backup_", "/data/backup_192.168.1.5.bin"},
        {xmlDevice, "backup_", "/data/backup_10.0.0.1.xml"},
        {device, "", "/data/192.168.1.5.bin"},
        {device, "../", nullptr},
        {device, "sub/", nullptr},
        {device, "/etc/", nullptr},
        {device, "..", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefix);
        const std::optional<std::string> name = MakeBackupFileName("/data", c.prefix, *c.device);
        if (c.expected)
            EXPECT_EQ(name, std::optional<std::string>(c.expected));
        else
            EXPECT_FALSE(name.has_value());
    }
}

} // namespace
} // namespace VeskTest
