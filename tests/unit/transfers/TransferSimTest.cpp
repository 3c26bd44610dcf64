// Transfers end to end: the sessions against simulated switches, every reply
// through the real dispatcher.
#include "tests/fixtures/SimFixture.h"
#include "tests/sim/SimTransfers.h"
#include "protocol/features/VeskBasicsBackup.h"
#include "protocol/features/VeskBasicsTftp.h"
#include "protocol/features/VeskBasicsUpload.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace VeskTest {
namespace {

using namespace VeskSim;

// Byte i is i*13 + i/512 + 1 cut to a byte. The i/512 term shifts each 512-byte block, so byte 0
// is 1 but byte 512 is 6658 mod 256 = 2.
std::vector<u8> Pattern(std::size_t size)
{
    std::vector<u8> bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<u8>(i * 13 + i / 512 + 1);
    return bytes;
}

class TransferSimTest : public SimFixture {
protected:
    void SetUp() override
    {
        SimFixture::SetUp();
        // Named only by the test, so each test starts from its own empty folder.
        dir = std::filesystem::temp_directory_path() /
              (std::string("pellanor-transfer-sim-") +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override
    {
        SimFixture::TearDown();
        std::filesystem::remove_all(dir);
    }

    // A logged-in switch of a model with that page-set type, and its device.
    std::pair<TSimSwitch*, TDevice*> LoggedInSwitch(u64 mac, u32 ip, int pageSet = 0)
    {
        // The model name comes from the MAC, so each switch gets a separate model with its own
        // page-set type.
        TSimSwitch& sw = AddSwitch(mac, ip, AddModel(("model-" + std::to_string(mac)).c_str(), 8, 0, pageSet));
        TDevice* device = Discover(sw);
        EXPECT_TRUE(device && Login(device, sw));
        return {&sw, device};
    }

    std::vector<u8> ReadAll(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::vector<u8>(std::istreambuf_iterator<char>(in), {});
    }

    // Runs timers and replies until the live sessions are done (bounded).
    void RunToEnd()
    {
        // At most 100 rounds. Pump delivers pending replies, and if a session is still live, 3000
        // ms fires its resend or timeout timer.
        for (int i = 0; i < 100 && GetLiveSessionCount() > 0; ++i) {
            net.Pump();
            if (GetLiveSessionCount() > 0)
                callback.Advance(3000);
        }
    }

    std::filesystem::path dir;
    TWizardRecorder wizard;
};

TEST_F(TransferSimTest, BackupStreamsTheConfigurationIntoItsFile)
{
    auto [sw, device] = LoggedInSwitch(0x0200000001, 0xC0A80102, 2);
    // 1300 bytes fill two 512-byte blocks plus 276 bytes of a third. The file therefore holds 1536
    // bytes, zero-padded.
    const std::vector<u8> config = Pattern(1300); // three blocks, the last padded
    sw->State<TSimBackupState>().config = config;
    // Losing the reply to block 0 once makes the session resend that request.
    sw->DropReplies(1, 0x0101); // the first block is lost once

    const std::optional<std::string> name = MakeBackupFileName(dir.string(), "backup_", *device);
    ASSERT_TRUE(name.has_value());
    auto* backup = new TSessionBasicsBackupBuildin;
    ASSERT_TRUE(backup->OpenFile(*name));
    ASSERT_TRUE(TSession::Start(backup, device, &wizard));
    RunToEnd();

    // Page-set 2 gives the .xml extension and the switch's IP.
    EXPECT_EQ(std::filesystem::path(*name).filename(), "backup_192.168.1.2.xml");
    std::vector<u8> expected = config;
    expected.resize(1536, 0);
    EXPECT_EQ(ReadAll(*name), expected);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
    ASSERT_FALSE(wizard.calls.empty());
    EXPECT_EQ(wizard.calls.back().status, kStatusOk);
    EXPECT_EQ(sw->RequestCount(0x0101), 4u); // block 0, 1, 1 again, 2
}

TEST_F(TransferSimTest, BackupOfASilentSwitchEndsWithTimeoutAndNoFile)
{
    auto [sw, device] = LoggedInSwitch(0x0200000002, 0xC0A80103);
    // The switch never answers, so the request and three resends make four requests before the
    // timeout.
    sw->DropReplies(kForever, 0x0101);
    const std::string name = *MakeBackupFileName(dir.string(), "backup_", *device);
    auto* backup = new TSessionBasicsBackupBuildin;
    ASSERT_TRUE(backup->OpenFile(name));
    ASSERT_TRUE(TSession::Start(backup, device, &wizard));
    RunToEnd();
    ASSERT_EQ(wizard.calls.size(), 1u);
    EXPECT_EQ(wizard.calls[0].status, kStatusTimeout);
    EXPECT_EQ(sw->RequestCount(0x0101), 4u); // the request and three resends
    EXPECT_TRUE(std::filesystem::is_empty(dir));
}

TEST_F(TransferSimTest, UploadIsReceivedInOrderAndWhole)
{
    struct Case {
        const char* name;
        int pageSet;           // 2: the length is announced first
        std::size_t size;
        u32 droppedAcks;
        bool fixedLength = true; // else: the length the image's header declares
    };
    const Case cases[] = {
        {"firmware, length known by the switch", 0, 5000, 0},
        {"firmware, length announced", 2, 5000, 0},
        {"firmware, length from the image's header", 0, 5000, 0, false},
        {"exact multiple of the block size", 0, 2048, 0},
        {"lost acknowledgements recovered by resend", 0, 5000, 2},
    };
    u64 mac = 0x0300000000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ++mac;
        auto [sw, device] = LoggedInSwitch(mac, 0xC0A80200 + static_cast<u32>(mac & 0xFF), c.pageSet);
        const TFileImage image =
            std::make_shared<const std::vector<u8>>(MakeSimFile(kSimImageMagic, static_cast<u32>(c.size)));
        TSimFirmwareState& received = sw->State<TSimFirmwareState>();
        // A device that needs the length gets it from TSessionFileLenSet before the upload.
        // Otherwise the switch is either told the length directly or left to take it from the
        // image's header.
        if (NeedsFileLength(*device)) {
            auto* length = new TSessionFileLenSet;
            length->SetData(static_cast<u32>(image->size()));
            ASSERT_TRUE(Run(length, device));
        } else if (c.fixedLength) {
            received.length = static_cast<u32>(image->size());
        }
        // Each lost acknowledgement leads to one resend of the same block, which the switch counts
        // as a repeat.
        sw->DropReplies(c.droppedAcks, 0x0100);
        wizard.calls.clear();

        auto* upload = new TSessionBasicsUpgradeBuildin;
        upload->SetImage(image);
        ASSERT_TRUE(TSession::Start(upload, device, &wizard));
        RunToEnd();

        EXPECT_TRUE(received.complete);
        EXPECT_EQ(received.received, *image);
        EXPECT_EQ(received.outOfOrder, 0u);
        EXPECT_EQ(received.badPadding, 0u);
        EXPECT_EQ(received.repeats, c.droppedAcks);
        EXPECT_EQ(sw->State<TSimFileLengthState>().requests, c.pageSet == 2 ? 1u : 0u);
        ASSERT_FALSE(wizard.calls.empty());
        EXPECT_EQ(wizard.calls.back().status, kStatusOk);
        EXPECT_EQ(GetLiveSessionCount(), 0u);
    }
}

TEST_F(TransferSimTest, UploadStopsAtTheSwitchFailureCode)
{
    auto [sw, device] = LoggedInSwitch(0x0400000001, 0xC0A80301);
    TSimRestoreState& received = sw->State<TSimRestoreState>();
    received.length = 4096;
    // The switch answers block 2 with failure code 9. Blocks 0 and 1 are reported with code 0,
    // then 9.
    received.failAtBlock = 2;
    std::vector<u16> codes;
    wizard.onCall = [&codes](const TWizardRecorder::TCall& c) {
        if (c.status == kStatusOk)
            codes.push_back(static_cast<TUploadProgress*>(c.extra)->code);
    };
    auto* restore = new TSessionBasicsRestoreBuildin;
    restore->SetImage(std::make_shared<const std::vector<u8>>(Pattern(4096)));
    ASSERT_TRUE(TSession::Start(restore, device, &wizard));
    net.Pump();
    EXPECT_EQ(codes, (std::vector<u16>{0, 0, 9}));
    EXPECT_EQ(received.nextBlock, 2);
    // After the failure code the session sends nothing more and ends only at the 60-second
    // timeout, so three requests in all.
    callback.Advance(60000);
    net.Pump();
    EXPECT_EQ(wizard.calls.back().status, kStatusTimeout);
    EXPECT_EQ(sw->RequestCount(0x0102), 3u); // no resend after a failure code
}

TEST_F(TransferSimTest, TftpRequestIsFollowedToItsEnd)
{
    struct Case {
        const char* name;
        std::vector<u32> states;
        std::vector<u32> reported;
    };
    const Case cases[] = {
        {"complete", {0, 1, 1, 2}, {0, 1, 1, 2}},
        {"failed", {1, 6}, {1, 4}},
    };
    u64 mac = 0x0500000000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ++mac;
        auto [sw, device] = LoggedInSwitch(mac, 0xC0A80400 + static_cast<u32>(mac & 0xFF));
        sw->State<TSimTftpState>().states = c.states;
        std::vector<u32> reported;
        wizard.onCall = [&reported](const TWizardRecorder::TCall& call) {
            reported.push_back(*static_cast<u32*>(call.extra));
        };
        TTftpTarget target;
        target.server = 0x0A000002;
        // The base name built from "cfg_" and the device. The switch records it along with the
        // port and server, which are checked below.
        const std::string file = *MakeBackupBaseName("cfg_", *device);
        ASSERT_TRUE(SetTftpFileName(target, file));
        auto* tftp = new TSessionBasicsBackupTftp;
        tftp->SetData(target);
        ASSERT_TRUE(Run(tftp, device, &wizard));
        EXPECT_EQ(reported, c.reported);
        EXPECT_EQ(sw->State<TSimTftpState>().file, file);
        EXPECT_EQ(sw->State<TSimTftpState>().port, kTftpPort);
        EXPECT_EQ(sw->State<TSimTftpState>().server, 0x0A000002u);
        EXPECT_EQ(GetLiveSessionCount(), 0u);
    }
}

} // namespace
} // namespace VeskTest
