/*
 * Tests the three TFTP sessions, which share one request shape: server address, port and a 32-byte
 * file field. Each sends a single request and then follows the device's state replies, passing
 * each state to the wizard through the report's extra. A session ends on the done state, on a
 * failure state or on a nonzero device status. Every reply opens a new 60-second window, and the
 * request is never resent.
 */
#include "protocol/features/VeskBasicsTftp.h"
#include "tests/unit/transfers/TransferFixture.h"

namespace VeskTest {
namespace {

// The reply payload is the state as 4 bytes big-endian.
std::vector<u8> State(u32 state)
{
    std::vector<u8> p(4);
    PutBE32(p.data(), state);
    return p;
}

TTftpTarget Target(const char* file)
{
    TTftpTarget t;
    t.server = 0xC0A8010A; // 192.168.1.10
    t.port = kTftpPort;
    EXPECT_TRUE(SetTftpFileName(t, file));
    return t;
}

class TftpTest : public TransferFixture {
protected:
    void SetUp() override
    {
        TransferFixture::SetUp();
        // extra points at the u32 state for progress reports. Timeout reports are skipped.
        wizard.onCall = [this](const TWizardRecorder::TCall& c) {
            if (c.extra && c.status != kStatusTimeout)
                states.push_back(*static_cast<u32*>(c.extra));
        };
    }

    template <class TTftp>
    TTftp* StartTftp(const char* file = "abc")
    {
        auto* s = new TTftp;
        s->SetData(Target(file));
        EXPECT_TRUE(TSession::Start(std::unique_ptr<TSession>(s), device, &wizard));
        return s;
    }

    std::vector<u32> states;
};

TEST_F(TftpTest, RequestNamesServerPortAndFileUnderEachCommand)
{
    StartTftp<TSessionBasicsBackupTftp>();
    StartTftp<TSessionBasicsRestoreTftp>();
    StartTftp<TSessionBasicsUpgradeTftp>();
    // The 38-byte payload is a 4-byte server address, port 0x0045 (69, set from kTftpPort) and
    // "abc" padded with zeros to the 32-byte file field. With the 12-byte header that makes the 50
    // bytes checked below.
    std::vector<u8> expected = {0xC0, 0xA8, 0x01, 0x0A, 0x00, 0x45, 'a', 'b', 'c'};
    expected.resize(38, 0);
    const u16 codes[] = {0x0109, 0x010A, 0x010B};
    ASSERT_EQ(callback.sent.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(callback.sent[i].bytes.size(), 50u);
        EXPECT_EQ(callback.sent[i].Command(), codes[i]);
        EXPECT_EQ(std::vector<u8>(callback.sent[i].Payload(), callback.sent[i].Payload() + 38), expected);
    }
    // Live sessions are listed in start order.
    const std::vector<std::string> names = {"TftpBackup", "TftpRestore", "TftpUpd"};
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(GetLiveSessions()[i]->GetName(), names[i]);
}

TEST_F(TftpTest, FileNameFillsTheFieldOrIsRefused)
{
    // A 32-character name fills the field exactly, with no room for a terminator. A 33rd character
    // is refused and leaves the field unchanged. A shorter name is followed by a zero.
    const std::string full(32, 'f');
    TTftpTarget t;
    ASSERT_TRUE(SetTftpFileName(t, full));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(t.file), 32), full);
    EXPECT_FALSE(SetTftpFileName(t, full + "g"));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(t.file), 32), full);
    ASSERT_TRUE(SetTftpFileName(t, "x"));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(t.file), 2), std::string("x\0", 2));
}

TEST_F(TftpTest, ProgressStates)
{
    struct Case {
        const char* name;
        u16 status;
        u32 state;
        u16 reportedStatus;
        u32 reportedState;
        bool live;
    };
    // State 0 maps to kTftpStarted, 1 to kTftpRunning and 2 to kTftpDone, which ends the session.
    // States 3 and 7 are both reported as kTftpFailed. A nonzero device status is passed on with
    // the raw state, and the session ends.
    const Case cases[] = {
        {"started", 0, 0, 0, kTftpStarted, true},
        {"running", 0, 1, 0, kTftpRunning, true},
        {"done", 0, 2, 0, kTftpDone, false},
        {"failure state", 0, 7, 0, kTftpFailed, false},
        {"failure state 3", 0, 3, 0, kTftpFailed, false},
        {"device status", 0x0042, 1, 0x0042, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DeleteAllLiveSessions();
        callback.reports.clear();
        states.clear();
        StartTftp<TSessionBasicsUpgradeTftp>();
        Reply(0x010B, c.status, State(c.state));
        EXPECT_EQ(ReportStatuses(), std::vector<u16>{c.reportedStatus});
        EXPECT_EQ(states, std::vector<u32>{c.reportedState});
        EXPECT_EQ(GetLiveSessionCount(), c.live ? 1u : 0u);
    }
}

TEST_F(TftpTest, EachProgressReplyGivesAnotherMinuteWithoutResending)
{
    StartTftp<TSessionBasicsBackupTftp>();
    for (int i = 0; i < 3; ++i) {
        // Each reply, at 59000 ms into its window, restarts the window. After the last one, 59999
        // ms keeps the session alive and the next millisecond times it out.
        callback.Advance(59000);
        Reply(0x0109, 0, State(kTftpRunning));
    }
    EXPECT_EQ(GetLiveSessionCount(), 1u);
    callback.Advance(59999);
    EXPECT_EQ(GetLiveSessionCount(), 1u);
    callback.Advance(1);
    EXPECT_EQ(callback.reports.back().status, kStatusTimeout);
    EXPECT_EQ(GetLiveSessionCount(), 0u);
    // Only the original request was ever sent.
    EXPECT_EQ(callback.sent.size(), 1u);
}

} // namespace
} // namespace VeskTest
