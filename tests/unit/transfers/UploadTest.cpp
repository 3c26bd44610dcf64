/*
 * Drives the built-in upgrade and restore upload sessions against the fixture's recorded network,
 * checking each datagram they send and each report they make. A started session sends block 0 at
 * once. After that, each device reply (a block number and a code) decides what goes next: the
 * following block, the same block again, nothing more, or a minute's wait. Every progress record
 * that comes with a non-timeout report is copied into the fixture's progress list, so tests can
 * check the block and code reported. Image files load through OpenFile, which refuses sizes over
 * kMaxUploadSize and shares one loaded image among sessions until the file's size or time changes.
 */
#include "protocol/features/VeskBasicsUpload.h"
#include "tests/unit/transfers/TransferFixture.h"

#include <fstream>

namespace VeskTest {
namespace {

constexpr u16 kUpgrade = 0x0100;
constexpr u16 kRestore = 0x0102;

// Builds a reply payload of two big-endian words, block then code; e.g. Ack(3, kUploadNextBlock)
// tells the session block 3 arrived, and it sends block 4.
std::vector<u8> Ack(u16 block, u16 code)
{
    std::vector<u8> p(4);
    PutBE16(p.data(), block);
    PutBE16(p.data() + 2, code);
    return p;
}

// An image whose byte i is a function of i, so every block's content differs.
TFileImage MakeImage(std::size_t size)
{
    // The i/512 term adds the block index, so block 1's first byte (i = 512) is (15872 + 1) mod
    // 256 = 1 where block 0's is 0, and a block taken from the wrong place shows.
    auto bytes = std::make_shared<std::vector<u8>>(size);
    for (std::size_t i = 0; i < size; ++i)
        (*bytes)[i] = static_cast<u8>(i * 31 + i / 512);
    return bytes;
}

class UploadTest : public TransferFixture {
protected:
    void SetUp() override
    {
        TransferFixture::SetUp();
        // Timeout reports are left out, so progress holds only the records from acknowledgements;
        // each record is copied out at call time.
        wizard.onCall = [this](const TWizardRecorder::TCall& c) {
            if (c.extra && c.status != kStatusTimeout)
                progress.push_back(*static_cast<TUploadProgress*>(c.extra));
        };
    }

    TSessionBasicsUpgradeBuildin* StartUpgrade(TFileImage image)
    {
        // Returned raw for inspection while ownership passes to TSession::Start through the
        // unique_ptr.
        auto* s = new TSessionBasicsUpgradeBuildin;
        s->SetImage(std::move(image));
        EXPECT_TRUE(TSession::Start(std::unique_ptr<TSession>(s), device, &wizard));
        return s;
    }

    // The 512 data bytes the image holds for a block, zero past its end.
    static std::vector<u8> BlockOf(const TFileImage& image, u16 block)
    {
        // For block 1 of a 700-byte image this copies bytes 512..699 into data[0..187] and leaves
        // the rest zero, the padding the session is expected to send.
        std::vector<u8> data(512, 0);
        for (std::size_t i = 0; i < 512; ++i)
            if (block * 512u + i < image->size())
                data[i] = (*image)[block * 512u + i];
        return data;
    }

    // Skips the two-byte block number at the head of the payload and returns the 512 data bytes
    // after it.
    static std::vector<u8> DataOf(const TSentDatagram& d) { return {d.Payload() + 2, d.Payload() + 514}; }

    std::vector<TUploadProgress> progress;
};

TEST_F(UploadTest, BlocksCarryTheFileAndZerosPastItsEnd)
{
    const TFileImage image = MakeImage(700);
    StartUpgrade(image);
    Reply(kUpgrade, 0, Ack(0, kUploadNextBlock));
    ASSERT_EQ(callback.sent.size(), 2u);
    for (u16 block = 0; block < 2; ++block) {
        const TSentDatagram& d = callback.sent[block];
        // Every datagram is 526 bytes: a header with the status at offset 2 and the payload length
        // at 4, plus a 514-byte payload of block number and 512 data bytes; a short last block is
        // padded to full length.
        EXPECT_EQ(d.bytes.size(), 526u);
        EXPECT_EQ(d.Command(), kUpgrade);
        EXPECT_EQ(GetBE16(d.bytes.data() + 2), 0);   // status
        EXPECT_EQ(GetBE16(d.bytes.data() + 4), 514); // payload length
        EXPECT_EQ(GetBE16(d.Payload()), block);
        EXPECT_EQ(DataOf(d), BlockOf(image, block));
    }
    // 700 - 512 = 188 file bytes go into block 1, so data index 187 holds the file's last byte and
    // 188 is the first zero pad.
    EXPECT_EQ(DataOf(callback.sent[1])[187], (*image)[699]);
    EXPECT_EQ(DataOf(callback.sent[1])[188], 0);
}

TEST_F(UploadTest, AcknowledgementCodes)
{
    struct Case {
        const char* name;
        u16 block, code;
        int sentBlock; // -1: nothing sent
        bool live;     // the session waits for more
    };
    // The progress record carries the block the session sends in answer, or the acknowledged block
    // when nothing is sent; code 9 stops sending but keeps the session waiting.
    const Case cases[] = {
        {"next block", 5, kUploadNextBlock, 6, true},
        {"same block again", 5, kUploadSameBlock, 5, true},
        {"complete", 7, kUploadComplete, -1, false},
        {"switch failure code", 7, 9, -1, true},
    };
    const TFileImage image = MakeImage(10 * 512);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with no sessions and empty records, so the counts below hold for that
        // case alone.
        DeleteAllLiveSessions();
        callback.sent.clear();
        callback.reports.clear();
        progress.clear();
        StartUpgrade(image);
        Reply(kUpgrade, 0, Ack(c.block, c.code));
        // Start always sends block 0, so a reply adds at most one datagram.
        ASSERT_EQ(callback.sent.size(), c.sentBlock < 0 ? 1u : 2u);
        if (c.sentBlock >= 0) {
            EXPECT_EQ(GetBE16(callback.sent[1].Payload()), c.sentBlock);
            EXPECT_EQ(DataOf(callback.sent[1]), BlockOf(image, static_cast<u16>(c.sentBlock)));
        }
        ASSERT_EQ(callback.reports.size(), 1u);
        EXPECT_EQ(callback.reports[0].status, kStatusOk);
        ASSERT_EQ(progress.size(), 1u);
        EXPECT_EQ(progress[0].block, c.sentBlock < 0 ? c.block : c.sentBlock);
        EXPECT_EQ(progress[0].code, c.code);
        EXPECT_EQ(GetLiveSessionCount(), c.live ? 1u : 0u);
    }
}

TEST_F(UploadTest, SwitchFailureCodeStopsResendsAndTimesOutAfterAMinute)
{
    TSessionBasicsUpgradeBuildin* s = StartUpgrade(MakeImage(2048));
    Reply(kUpgrade, 0, Ack(1, 9));
    // After code 9 the session waits one 60000 ms interval in place of the resend interval; 59999
    // ms pass with no resend, and the last millisecond ends it with a timeout report.
    EXPECT_EQ(callback.TimerInterval(s), 60000u);
    callback.Advance(59999);
    EXPECT_EQ(callback.sent.size(), 1u);
    EXPECT_EQ(GetLiveSessionCount(), 1u);
    callback.Advance(1);
    EXPECT_EQ(callback.reports.back().status, kStatusTimeout);
    EXPECT_EQ(callback.sent.size(), 1u);
    EXPECT_EQ(GetLiveSessionCount(), 0u);
}

TEST_F(UploadTest, ThreeResendsPerBlockCountingAfreshWithEachAcknowledgement)
{
    const TFileImage image = MakeImage(10 * 512);
    TSessionBasicsUpgradeBuildin* s = StartUpgrade(image);
    // Resends come every 3000 ms, so six seconds give two resends of block 4: sent blocks 0, 4, 4,
    // 4.
    Reply(kUpgrade, 0, Ack(3, kUploadNextBlock)); // block 4 sent
    callback.Advance(2 * 3000);                   // two resends
    // Replying with the same block sends block 4 once more and sets the resend count back to zero,
    // so three more resends follow in 9000 ms: 1 + 1 + 2 + 1 + 3 = 8 datagrams.
    Reply(kUpgrade, 0, Ack(4, kUploadSameBlock)); // count starts afresh
    EXPECT_EQ(s->GetResends(), 0);
    callback.Advance(3 * 3000);
    EXPECT_EQ(SentBlocks(), (std::vector<u32>{0, 4, 4, 4, 4, 4, 4, 4}));
    for (std::size_t i = 1; i < callback.sent.size(); ++i)
        EXPECT_EQ(DataOf(callback.sent[i]), BlockOf(image, 4));
    EXPECT_EQ(GetLiveSessionCount(), 1u);
    callback.reports.clear();
    // The fourth expiry after an acknowledgement sends nothing and ends the session with a
    // timeout.
    callback.Advance(3000);
    ASSERT_EQ(callback.reports.size(), 1u);
    EXPECT_EQ(callback.reports[0].status, kStatusTimeout);
    EXPECT_EQ(callback.sent.size(), 8u);
    EXPECT_EQ(GetLiveSessionCount(), 0u);
}

TEST_F(UploadTest, DroppedBlockIsRecoveredByResend)
{
    const TFileImage image = MakeImage(1024);
    StartUpgrade(image);
    // With no reply within 3000 ms, block 0 is sent again; the late acknowledgement then proceeds
    // as usual.
    callback.Advance(3000); // block 0 was lost on the way
    Reply(kUpgrade, 0, Ack(0, kUploadNextBlock));
    Reply(kUpgrade, 0, Ack(1, kUploadComplete));
    EXPECT_EQ(SentBlocks(), (std::vector<u32>{0, 0, 1}));
    EXPECT_EQ(DataOf(callback.sent[1]), BlockOf(image, 0));
    // Two reports with status 0, one for each acknowledgement.
    EXPECT_EQ(ReportStatuses(), (std::vector<u16>{0, 0}));
    EXPECT_EQ(progress.back().code, kUploadComplete);
    EXPECT_EQ(GetLiveSessionCount(), 0u);
}

TEST_F(UploadTest, DeviceStatusEndsTheTransfer)
{
    StartUpgrade(MakeImage(512));
    // A non-zero status in the reply's header is reported unchanged and ends the session, whatever
    // block and code the payload carries.
    Reply(kUpgrade, 0x0042, Ack(0, kUploadNextBlock));
    EXPECT_EQ(ReportStatuses(), std::vector<u16>{0x0042});
    EXPECT_EQ(callback.sent.size(), 1u);
    EXPECT_EQ(GetLiveSessionCount(), 0u);
}

TEST_F(UploadTest, BlockPastTheSixteenBitRangeIsRefusedNotWrapped)
{
    StartUpgrade(MakeImage(512));
    // The next block would be 0x10000, which does not fit the 16-bit block field; the session
    // sends one datagram with kStatusBadCount and an all-zero data area in place of wrapping to
    // block 0, then ends.
    Reply(kUpgrade, 0, Ack(0xFFFF, kUploadNextBlock));
    ASSERT_EQ(callback.sent.size(), 2u);
    const TSentDatagram& refusal = callback.sent[1];
    EXPECT_EQ(GetBE16(refusal.bytes.data() + 2), kStatusBadCount);
    EXPECT_EQ(DataOf(refusal), std::vector<u8>(512, 0));
    EXPECT_EQ(ReportStatuses(), std::vector<u16>{kStatusBadCount});
    EXPECT_EQ(GetLiveSessionCount(), 0u);
}

TEST_F(UploadTest, RestoreSendsUnderItsOwnCode)
{
    // Same upload as the upgrade, but the datagrams and the report carry kRestore and the report
    // is named Restore.
    auto* s = new TSessionBasicsRestoreBuildin;
    s->SetImage(MakeImage(100));
    ASSERT_TRUE(TSession::Start(std::unique_ptr<TSession>(s), device, &wizard));
    Reply(kRestore, 0, Ack(0, kUploadComplete));
    EXPECT_EQ(callback.sent[0].Command(), kRestore);
    ASSERT_EQ(callback.reports.size(), 1u);
    EXPECT_EQ(callback.reports[0].command, kRestore);
    EXPECT_EQ(callback.reports[0].name, "Restore");
}

TEST_F(UploadTest, ImageFiles)
{
    { std::ofstream(PathOf("small.img"), std::ios::binary) << "firmware"; }
    { std::ofstream(PathOf("empty.img"), std::ios::binary); }
    { std::ofstream(PathOf("limit.img"), std::ios::binary); }
    { std::ofstream(PathOf("huge.img"), std::ios::binary); }
    // resize_file zero-fills, giving files exactly at the limit and one byte past it without
    // writing their contents.
    std::filesystem::resize_file(PathOf("limit.img"), kMaxUploadSize);
    std::filesystem::resize_file(PathOf("huge.img"), kMaxUploadSize + 1);
    struct Case {
        const char* name;
        bool opens;
        std::size_t size;
    };
    const Case cases[] = {
        {"small.img", true, 8},
        {"empty.img", true, 0},
        {"limit.img", true, kMaxUploadSize},
        {"huge.img", false, 0},
        {"missing.img", false, 0},
        {"", false, 0}, // the folder itself
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* s = new TSessionBasicsUpgradeBuildin;
        // OpenFile's result decides whether Start succeeds; a session whose file failed is still
        // handed to Start to check that Start refuses it.
        EXPECT_EQ(s->OpenFile(PathOf(c.name)), c.opens);
        if (c.opens) {
            EXPECT_EQ(s->GetImage()->size(), c.size);
        }
        EXPECT_EQ(TSession::Start(std::unique_ptr<TSession>(s), device, &wizard), c.opens);
    }
    // Three sessions opened (small, empty and limit), and each sent its first block at start, the
    // empty image included.
    EXPECT_EQ(callback.sent.size(), 3u);
}

TEST_F(UploadTest, SessionsOpeningOneFileShareOneImageUntilTheFileChanges)
{
    const std::string path = PathOf("firmware.img");
    { std::ofstream(path, std::ios::binary) << "version 1"; }
    TSessionBasicsUpgradeBuildin a, b, c, d;
    ASSERT_TRUE(a.OpenFile(path));
    ASSERT_TRUE(b.OpenFile(path));
    // Both sessions hold the same shared image, read once.
    EXPECT_EQ(a.GetImage(), b.GetImage());

    // Same size, newer time: read again.
    { std::ofstream(path, std::ios::binary) << "version 2"; }
    // Both texts are 9 bytes, so only the time shows the file changed; it is pushed an hour ahead
    // so the check does not depend on the clock having moved between the writes.
    std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) + std::chrono::hours(1));
    ASSERT_TRUE(c.OpenFile(path));
    EXPECT_NE(c.GetImage(), a.GetImage());
    EXPECT_EQ(std::string(c.GetImage()->begin(), c.GetImage()->end()), "version 2");
    // The earlier session keeps its image: a reread makes a new one instead of changing the shared
    // one.
    EXPECT_EQ(std::string(a.GetImage()->begin(), a.GetImage()->end()), "version 1");

    // Other size: read again.
    { std::ofstream(path, std::ios::binary) << "version 3!"; }
    // 10 bytes against 9, so a size change alone is enough for a reread.
    ASSERT_TRUE(d.OpenFile(path));
    EXPECT_EQ(std::string(d.GetImage()->begin(), d.GetImage()->end()), "version 3!");
}

TEST_F(UploadTest, FileLengthRequest)
{
    auto* s = new TSessionFileLenSet;
    // 1048576 = 0x00100000, sent big-endian as 00 10 00 00.
    s->SetData(1048576);
    ASSERT_TRUE(TSession::Start(std::unique_ptr<TSession>(s), device, &wizard));
    ASSERT_EQ(callback.sent.size(), 1u);
    EXPECT_EQ(callback.sent[0].Command(), 0x0120);
    EXPECT_EQ(std::vector<u8>(callback.sent[0].Payload(), callback.sent[0].Payload() + 4),
              (std::vector<u8>{0x00, 0x10, 0x00, 0x00}));
    // The reply's status 7 goes into the report unchanged, and the session ends without a
    // follow-up request.
    Reply(0x0120, 7, {0, 0, 0, 0});
    ASSERT_EQ(callback.reports.size(), 1u);
    EXPECT_EQ(callback.reports[0].status, 7);
    EXPECT_EQ(callback.reports[0].name, "FileLenSet");
    EXPECT_EQ(callback.sent.size(), 1u); // no Get follows

    // The last AddModel argument is the page-set type; a model of type 2 needs the file length,
    // and the fixture's default device does not.
    const int xmlModel = AddModel("xml-model", 8, 0, 2);
    EXPECT_TRUE(NeedsFileLength(*MakeDevice(0xAA, xmlModel, 0x0A000001)));
    EXPECT_FALSE(NeedsFileLength(*device));
}

} // namespace
} // namespace VeskTest
