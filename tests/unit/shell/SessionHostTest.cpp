// The session host alone, without a window: sends through the transport,
// times sessions out on its own timers and routes each result to the
// listener first and then to the session's starter.
#include "tests/unit/shell/ShellHarness.h"

#include "app/shell/SessionHost.h"
#include "platform/qt/UiInvoke.h"

#include "protocol/VeskCommands.h"

namespace ShellTest {
namespace {

using VeskTest::MacOf;
using VeskTest::MakeDatagram;

// A starter that writes into the same log as the listener.
class TLoggingStarter final : public Vesk::TWizard {
public:
    // Holds a reference to the fixture's log, so every starter is made inside a test body while
    // the fixture is alive.
    explicit TLoggingStarter(std::vector<std::string>& log) : m_Log(log) {}
    virtual ~TLoggingStarter() = default;
    void OnWizard(Vesk::TDevice*, u16 command, u16 status, void*) override
    {
        // Entries read like "starter 260 0", with the command in decimal (0x0104 is 260) and then
        // the status, so a single log shows whether the listener or the starter came first.
        m_Log.push_back("starter " + std::to_string(command) + " " + std::to_string(status));
    }

private:
    std::vector<std::string>& m_Log;
};

class SessionHostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The global session callback is cleared and the protocol state reset before the host is
        // built, so nothing left over from an earlier test reaches it.
        Vesk::SetSessionCallback(nullptr);
        VeskTest::ResetProtocolState();
        // The host gets the test services, whose fake clock backs its session timers, and the
        // recording transport, which keeps every datagram sent.
        host = std::make_unique<TSessionHost>(services, &transport, nullptr);
        host->onResult = [this](Vesk::TDevice*, u16 command, u16 status) {
            log.push_back("listener " + std::to_string(command) + " " + std::to_string(status));
        };
        host->Start(invoke);
        // This is the device every reply comes from; its address is the one Reply hands to
        // Receive.
        device = Vesk::FindDevice(MacOf(5), true);
        device->SetIp(Ip("127.0.0.5"));
    }
    void TearDown() override
    {
        // The host is destroyed before the protocol state is reset.
        host.reset();
        VeskTest::ResetProtocolState();
    }
    void Reply(u16 command, u16 status)
    {
        // A reply with the given command and status from the test device, carrying a four-byte
        // zero payload.
        const std::vector<u8> datagram = MakeDatagram(command, status, device->GetMac(), {0, 0, 0, 0});
        host->Receive(device->GetIp(), QByteArray(reinterpret_cast<const char*>(datagram.data()),
                                                  static_cast<qsizetype>(datagram.size())));
        // Receive passes the datagram on for processing; waiting until that is idle makes the
        // listener and starter entries visible before the caller checks the log.
        ASSERT_TRUE(host->WaitReceiveIdle(5000));
    }

    TTestServices services;
    TRecordingTransport transport;
    TTestBasics basics;
    TUiInvoke invoke;
    std::unique_ptr<TSessionHost> host;
    Vesk::TDevice* device = nullptr;
    std::vector<std::string> log;
};

TEST_F(SessionHostTest, ReplyIsRoutedToTheListenerThenTheStarter)
{
    TLoggingStarter starter(log);
    // Starting the session sends its command through the transport and gives it one timer on the
    // host.
    ASSERT_TRUE(Vesk::TSession::Start(std::unique_ptr<Vesk::TSession>(basics.NewSession(0x0104)), device, &starter));
    EXPECT_EQ(transport.CommandsTo(Ip("127.0.0.5")), std::vector<u16>{0x0104});
    EXPECT_EQ(host->SessionTimerCount(), 1u);
    Reply(0x0104, 0);
    // The listener's entry comes first, and the reply also frees the session's timer.
    EXPECT_EQ(log, (std::vector<std::string>{"listener 260 0", "starter 260 0"}));
    EXPECT_EQ(host->SessionTimerCount(), 0u);
}

TEST_F(SessionHostTest, SilenceTimesTheSessionOutOnItsOwnTimer)
{
    TLoggingStarter starter(log);
    ASSERT_TRUE(Vesk::TSession::Start(std::unique_ptr<Vesk::TSession>(basics.NewSession(0x0104)), device, &starter));
    // No reply arrives, so advancing the fake clock by a minute fires the session's own timer,
    // which reports kStatusTimeout to both receivers.
    services.clock.Advance(60000);
    const std::string timeout = std::to_string(Vesk::kStatusTimeout);
    EXPECT_EQ(log, (std::vector<std::string>{"listener 260 " + timeout, "starter 260 " + timeout}));
    EXPECT_EQ(host->SessionTimerCount(), 0u);
    // The timeout also frees the timer on the clock and ends the session.
    EXPECT_EQ(services.clock.LiveTimers(), 0u);
    EXPECT_EQ(Vesk::GetLiveSessionCount(), 0u);
}

TEST_F(SessionHostTest, ResultWithoutListenerOrStarterReachesNobody)
{
    // With no listener and a null starter, the reply is still consumed and the session still ends.
    host->onResult = nullptr;
    ASSERT_TRUE(Vesk::TSession::Start(std::unique_ptr<Vesk::TSession>(basics.NewSession(0x0104)), device, nullptr));
    Reply(0x0104, 0);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(Vesk::GetLiveSessionCount(), 0u);
}

TEST_F(SessionHostTest, SessionTimerCallsForSessionsWithoutTimerDoNothing)
{
    // This session is never started, so the test owns it and deletes it at the end.
    auto* session = basics.NewSession(0x0104);
    host->CreateTimer(session, 500);
    host->CreateTimer(session, 900); // keeps the first timer and interval
    EXPECT_EQ(host->SessionTimerCount(), 1u);
    // Only the first timer's 500 ms interval is armed.
    EXPECT_EQ(services.clock.ArmedIntervals(), std::vector<u32>{500});
    auto* other = basics.NewSession(0x0104);
    // Calls for a session that has no timer leave the count unchanged and arm nothing.
    host->EnableTimer(other, true);
    host->SetTimerInterval(other, 5);
    EXPECT_EQ(host->SessionTimerCount(), 1u);
    // Destroying the only session's timer brings the count back to zero.
    host->DestroyTimer(session);
    EXPECT_EQ(host->SessionTimerCount(), 0u);
    delete session;
    delete other;
}

TEST_F(SessionHostTest, EmptyAndOversizedDatagramsAreDropped)
{
    TLoggingStarter starter(log);
    ASSERT_TRUE(Vesk::TSession::Start(std::unique_ptr<Vesk::TSession>(basics.NewSession(0x0104)), device, &starter));
    // The header plus a 65535-byte payload gives a datagram longer than 65535 bytes.
    std::vector<u8> oversized = MakeDatagram(0x0104, 0, device->GetMac(), std::vector<u8>(65535, 0));
    for (const QByteArray& bytes : {QByteArray(), QByteArray(reinterpret_cast<const char*>(oversized.data()),
                                                             static_cast<qsizetype>(oversized.size()))})
        host->Receive(device->GetIp(), bytes);
    // Both datagrams are dropped, so neither the listener nor the starter logs anything.
    ASSERT_TRUE(host->WaitReceiveIdle(5000));
    EXPECT_TRUE(log.empty());
}

} // namespace
} // namespace ShellTest
