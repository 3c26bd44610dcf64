/*
 * Drives the session engine directly through TSession::Start and Deliver, using a fake callback
 * with a clock. Start takes ownership, sends a 16-byte datagram, arms a 60000 ms timer and appends
 * the session to a live list kept in start order. Deliver hands a reply to the oldest live session
 * of the same command and device, judging its length before its status. It returns 0 when a
 * session took the reply and 2 otherwise, including for datagrams it cannot use. A session stays
 * live while OnResponse returns 1 and leaves when it reports, times out or is deleted.
 */
#include "tests/fixtures/ProtocolFixture.h"

#include "protocol/VeskSession.h"

namespace {

using namespace VeskTest;

constexpr u32 kIp = 0x7F000102; // 127.0.1.2

// A Get-like session of the template with a four-byte minimum reply.
class TTestGet final : public TSessionGeneral<0x0199, 4, 4> {
public:
    const char* GetName() const override { return "TestGet"; }
};

// A session that refuses to build its request.
class TRefusing final : public TSessionGeneral<0x0198, 4, 4> {
public:
    // Sets *deleted from the destructor so a test can see that Start deleted the session.
    explicit TRefusing(bool* deleted = nullptr) : m_Deleted(deleted) {}
    ~TRefusing() override
    {
        if (m_Deleted)
            *m_Deleted = true;
    }
    const char* GetName() const override { return "Refusing"; }
    // Returning false means no request is built, so Start must send nothing.
    bool BuildPayload(TDevice*, u8*) override { return false; }

private:
    bool* m_Deleted;
};

// Keeps taking replies until told to stop (like a paged Get).
class TPaged final : public TSessionGeneral<0x0197, 4, 4> {
public:
    const char* GetName() const override { return "Paged"; }
    // A reply of at least 8 bytes counts as a page: the timer restarts and 1 keeps the session
    // live for the next one; anything shorter reports its status and 0 lets the session end.
    int OnResponse(TDevice* device, const TVeskHeader& header, const u8*) override
    {
        if (header.length >= 8) {
            RestartTimer();
            return 1;
        }
        ReportResult(device, header.status);
        return 0;
    }
};

class SessionEngine : public ProtocolFixture {
protected:
    TDevice* device = nullptr;
    void SetUp() override
    {
        ProtocolFixture::SetUp();
        // The device at kIp whose MAC is the Reply helper's default, so replies target it unless
        // told otherwise.
        device = MakeDevice(0x000A0B0C0D0E, 0, kIp);
    }
    // Builds a reply with payload zero bytes for the given command and status, from the fixture
    // device's MAC unless another is given.
    std::vector<u8> Reply(u16 cmd, u16 status, std::size_t payload, u64 mac = 0x000A0B0C0D0E)
    {
        return MakeDatagram(cmd, status, MacOf(mac), std::vector<u8>(payload, 0));
    }
};

TEST_F(SessionEngine, StartSendsHeaderWithFourZeroPayloadBytesAndArmsTheTimer)
{
    auto* s = new TTestGet;
    TWizardRecorder wizard;
    ASSERT_TRUE(TSession::Start(std::unique_ptr<TSession>(s), device, &wizard));
    ASSERT_EQ(callback.sent.size(), 1u);
    const TSentDatagram& d = callback.sent[0];
    EXPECT_EQ(d.ip, kIp);
    // Command 0x0199, status 0, length 4, the six MAC bytes, then the four zero payload bytes of
    // the request.
    const std::vector<u8> expected = {0x01, 0x99, 0, 0, 0, 4, 0x00, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0, 0, 0, 0};
    EXPECT_EQ(d.bytes, expected);
    EXPECT_TRUE(callback.TimerEnabled(s));
    EXPECT_EQ(callback.TimerInterval(s), 60000u);
    EXPECT_EQ(s->callback, &wizard);
    EXPECT_EQ(GetLiveSessionCount(), 1u);
}

// Start owns the session whatever happens: a refused one (nothing to send,
// or no device) is deleted by Start itself.
TEST_F(SessionEngine, RefusedStartSendsNothingLeavesNoTimerAndDeletesTheSession)
{
    // Both a session whose BuildPayload refuses and a null device make Start return false and
    // delete the session, leaving no datagram, timer, live entry or report.
    for (TDevice* target : {device, static_cast<TDevice*>(nullptr)}) {
        bool deleted = false;
        EXPECT_FALSE(TSession::Start(std::make_unique<TRefusing>(&deleted), target, nullptr));
        EXPECT_TRUE(deleted);
        EXPECT_TRUE(callback.sent.empty());
        EXPECT_EQ(callback.TimerCount(), 0u);
        EXPECT_EQ(GetLiveSessionCount(), 0u);
        EXPECT_TRUE(callback.reports.empty());
    }
}

struct ReplyCase {
    const char* what;
    u16 status;
    std::size_t payload;
    u16 reported;
    bool loggedInAfter;
};

TEST_F(SessionEngine, ReplyIsJudgedByLengthBeforeStatus)
{
    // TTestGet needs 4 payload bytes: with 0 or 3 the reply is short whatever its status. So the
    // 3-byte status 3 reply leaves the login flag set while the 4-byte one clears it, and a
    // nonzero device status is passed on unchanged.
    const ReplyCase cases[] = {
        {"ok", 0, 4, 0, true},
        {"device status passed on", 0x0042, 4, 0x0042, true},
        {"empty payload", 0, 0, kStatusShortReply, true},
        {"status 3 clears login", kStatusNotLoggedIn, 4, kStatusNotLoggedIn, false},
        {"short status 3 is short", kStatusNotLoggedIn, 3, kStatusShortReply, true},
    };
    for (const ReplyCase& c : cases) {
        SCOPED_TRACE(c.what);
        device->SetLoggedIn(true);
        callback.reports.clear();
        ASSERT_TRUE(TSession::Start(std::make_unique<TTestGet>(), device, nullptr));
        EXPECT_EQ(Deliver(kIp, Reply(0x0199, c.status, c.payload)), 0);
        ASSERT_EQ(callback.reports.size(), 1u);
        EXPECT_EQ(callback.reports[0].status, c.reported);
        EXPECT_EQ(callback.reports[0].command, 0x0199);
        EXPECT_EQ(callback.reports[0].name, "TestGet");
        EXPECT_EQ(device->IsLoggedIn(), c.loggedInAfter);
        EXPECT_EQ(GetLiveSessionCount(), 0u);
        EXPECT_EQ(callback.TimerCount(), 0u);
    }
}

TEST_F(SessionEngine, DeclaredLengthIsIgnoredInFavourOfBytesReceived)
{
    ASSERT_TRUE(TSession::Start(std::make_unique<TTestGet>(), device, nullptr));
    std::vector<u8> d = Reply(0x0199, 0, 2);
    // The length field sits at offset 4; raising it to 200 with only 2 bytes present still yields
    // kStatusShortReply, so the received byte count decides.
    PutBE16(d.data() + 4, 200); // claims far more than arrived
    Deliver(kIp, d);
    ASSERT_EQ(callback.reports.size(), 1u);
    EXPECT_EQ(callback.reports[0].status, kStatusShortReply);
}

TEST_F(SessionEngine, OlderSessionTakesTheFirstReplyAndTheNewerTimesOut)
{
    TWizardRecorder first, second;
    ASSERT_TRUE(TSession::Start(std::make_unique<TTestGet>(), device, &first));
    ASSERT_TRUE(TSession::Start(std::make_unique<TTestGet>(), device, &second));
    // Both sessions match this reply; the one started first takes it, and the second waits the
    // full 60000 ms to time out with a non-null extra.
    Deliver(kIp, Reply(0x0199, 0, 4));
    ASSERT_EQ(first.calls.size(), 1u);
    EXPECT_TRUE(second.calls.empty());
    callback.Advance(60000);
    ASSERT_EQ(second.calls.size(), 1u);
    EXPECT_EQ(second.calls[0].status, kStatusTimeout);
    EXPECT_NE(second.calls[0].extra, nullptr);
    EXPECT_EQ(GetLiveSessionCount(), 0u);
}

TEST_F(SessionEngine, RepliesOfOtherCommandsOrDevicesPassSessionsBy)
{
    ASSERT_TRUE(TSession::Start(std::make_unique<TTestGet>(), device, nullptr));
    // A reply to 0x0198, and one from another address and MAC, match no session: Deliver returns 2
    // and the session stays live without a report.
    EXPECT_EQ(Deliver(kIp, Reply(0x0198, 0, 4)), 2);
    EXPECT_EQ(Deliver(0x7F000103, Reply(0x0199, 0, 4, 0x000A0B0C0D0F)), 2);
    EXPECT_EQ(GetLiveSessionCount(), 1u);
    EXPECT_TRUE(callback.reports.empty());
}

TEST_F(SessionEngine, UnusableDatagramsAreDropped)
{
    // Eleven bytes are shorter than the 12-byte header, and replies from the all-zero or all-ones
    // MAC are turned away too; none of them adds a device beyond the fixture's one.
    EXPECT_EQ(Deliver(kIp, std::vector<u8>(11, 0)), 2);
    EXPECT_EQ(Deliver(kIp, std::vector<u8>()), 2);
    EXPECT_EQ(Deliver(kIp, Reply(0x0199, 0, 4, 0)), 2);
    EXPECT_EQ(Deliver(kIp, Reply(0x0199, 0, 4, 0xFFFFFFFFFFFF)), 2);
    EXPECT_EQ(GetDeviceMap().size(), 1u);
}

TEST_F(SessionEngine, ReplyFromUnknownMacCreatesADeviceOfRowZeroWithTheSendersAddress)
{
    // Even with no matching session, a reply from an unseen MAC creates its device, typed as row 0
    // and addressed from the sender, here 127.0.1.9.
    EXPECT_EQ(Deliver(0x7F000109, Reply(0x0199, 0, 4, 0x112233445566)), 2);
    TDevice* created = FindDevice(MacOf(0x112233445566), false);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->GetTypeIndex(), 0);
    EXPECT_EQ(created->GetIp(), 0x7F000109u);
}

TEST_F(SessionEngine, TimeoutAfterDevicesWereDeletedReportsNothing)
{
    ASSERT_TRUE(TSession::Start(std::make_unique<TTestGet>(), device, nullptr));
    DeleteAllDevices();
    // With the devices gone, the timeout still ends the session and frees its timer but reports
    // nothing.
    callback.Advance(60000);
    EXPECT_TRUE(callback.reports.empty());
    EXPECT_EQ(GetLiveSessionCount(), 0u);
    EXPECT_EQ(callback.TimerCount(), 0u);
}

TEST_F(SessionEngine, NullCallbackStillReportsToTheShownPage)
{
    ASSERT_TRUE(TSession::Start(std::make_unique<TTestGet>(), device, nullptr));
    Deliver(kIp, Reply(0x0199, 0, 4));
    ASSERT_EQ(callback.reports.size(), 1u);
    // The report goes out with a null callback rather than being dropped.
    EXPECT_EQ(callback.reports[0].callback, nullptr);
}

TEST_F(SessionEngine, SessionThatKeepsWaitingStaysLiveWithARestartedTimer)
{
    auto* s = new TPaged;
    ASSERT_TRUE(TSession::Start(std::unique_ptr<TSession>(s), device, nullptr));
    // The page at 59000 ms restarts the timer, so a further 59000 ms, 118000 in all, still leaves
    // the session live; the 4-byte reply then ends it with one report.
    callback.Advance(59000);
    EXPECT_EQ(Deliver(kIp, Reply(0x0197, 0, 8)), 0);
    EXPECT_TRUE(s->IsLive());
    callback.Advance(59000); // a full interval again from the page
    EXPECT_TRUE(s->IsLive());
    EXPECT_EQ(Deliver(kIp, Reply(0x0197, 0, 4)), 0);
    EXPECT_EQ(GetLiveSessionCount(), 0u);
    EXPECT_EQ(callback.reports.size(), 1u);
}

// A session whose reply starts another session of the same command and
// device: the new one is appended and gets the next reply, not this one.
class TChaining final : public TSessionGeneral<0x0199, 4, 4> {
public:
    const char* GetName() const override { return "Chaining"; }
    // Starts a TTestGet for the same command and device inside OnResponse before reporting; the
    // new session joins the end of the live list, so the reply in hand stays with this one.
    int OnResponse(TDevice* device, const TVeskHeader& header, const u8*) override
    {
        auto* next = new TTestGet;
        TSession::Start(std::unique_ptr<TSession>(next), device, nullptr);
        ReportResult(device, header.status);
        return 0;
    }
};

TEST_F(SessionEngine, SessionStartedFromAReplyWaitsForTheNextReply)
{
    ASSERT_TRUE(TSession::Start(std::make_unique<TChaining>(), device, nullptr));
    Deliver(kIp, Reply(0x0199, 0, 4));
    ASSERT_EQ(callback.reports.size(), 1u);
    EXPECT_EQ(callback.reports[0].name, "Chaining");
    // After the first reply only the chained TTestGet is live, and it is the one that reports the
    // second reply.
    EXPECT_EQ(GetLiveSessionCount(), 1u);
    Deliver(kIp, Reply(0x0199, 0, 4));
    ASSERT_EQ(callback.reports.size(), 2u);
    EXPECT_EQ(callback.reports[1].name, "TestGet");
}

TEST_F(SessionEngine, LiveListKeepsStartOrderAcrossCommandsAndDevices)
{
    TDevice* other = MakeDevice(0x000A0B0C0D0F, 0, kIp + 1);
    std::vector<TSession*> started;
    for (int i = 0; i < 4; ++i) {
        // Odd i makes a TTestGet and even i a TPaged, the first two on the fixture device and the
        // rest on other, so order must hold across kinds and devices.
        TSession* s = i % 2 ? static_cast<TSession*>(new TTestGet) : new TPaged;
        ASSERT_TRUE(TSession::Start(std::unique_ptr<TSession>(s), i < 2 ? device : other, nullptr));
        started.push_back(s);
    }
    EXPECT_EQ(GetLiveSessions(), started);
    // Deleting a session directly removes it from the live list and keeps the others in start
    // order.
    delete started[1];
    started.erase(started.begin() + 1);
    EXPECT_EQ(GetLiveSessions(), started);
}

// PacketText stops at the first NUL or after width characters; widths of 0, 1024 and -1 give an
// empty string, while 1023 still copies 1023 characters.
TEST(PacketText, CopiesUpToTheFirstNulOrTheWidth)
{
    const char field[40] = "switch-01\0garbage";
    EXPECT_STREQ(Vesk::PacketText(field, 32), "switch-01");
    const std::string full(40, 'x');
    EXPECT_EQ(std::string(Vesk::PacketText(full.data(), 32)), std::string(32, 'x'));
    EXPECT_STREQ(Vesk::PacketText(full.data(), 0), "");
    const std::string huge(2048, 'y');
    EXPECT_STREQ(Vesk::PacketText(huge.data(), 1024), "");
    EXPECT_STREQ(Vesk::PacketText(huge.data(), -1), "");
    EXPECT_EQ(std::string(Vesk::PacketText(huge.data(), 1023)).size(), 1023u);
}

} // namespace
