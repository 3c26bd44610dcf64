// Reboot, factory default, save and admin password: commands without a Get.
#include "tests/unit/features/FeatureFixture.h"
#include "protocol/features/VeskBasicsPassword.h"
#include "protocol/features/VeskBasicsReboot.h"

namespace VeskTest {
namespace {

using BasicsRebootTest = FeatureFixture;

// Each case sends the keep mask as a four-byte big-endian payload: both keep flags give {0,0,0,3}
// and the IP flag alone gives {0,0,0,2}. A reboot request follows only when the reboot flag is set
// and the reset reply's status is 0. Even then only the reset is reported, because the reboot has
// had no reply yet.
TEST_F(BasicsRebootTest, DefaultSendsKeepMaskAndRebootsOnlyOnSuccess)
{
    struct TCase {
        const char* what;
        u32 keep;
        bool reboot;
        u16 status;
        std::vector<u8> payload;
        std::vector<u16> sent;
    };
    const TCase cases[] = {
        {"keep both, reboot", kDefaultKeepLogin | kDefaultKeepIp, true, 0, {0, 0, 0, 3},
         {kCmdBasicsDefault, kCmdBasicsReboot}},
        {"keep nothing, no reboot", 0, false, 0, {0, 0, 0, 0}, {kCmdBasicsDefault}},
        {"failed reset never reboots", kDefaultKeepIp, true, 6, {0, 0, 0, 2}, {kCmdBasicsDefault}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        Forget();
        // The raw session is handed to TSession::Start inside a unique_ptr, so the test keeps only
        // a borrowed pointer for the setters.
        auto* reset = new TSessionBasicsDefault();
        reset->SetKeepMask(c.keep);
        reset->SetReboot(c.reboot);
        ASSERT_TRUE(TSession::Start(std::unique_ptr<TSession>(reset), device, nullptr));
        EXPECT_EQ(SentPayload(), c.payload);
        Reply(kCmdBasicsDefault, c.status, {0, 0, 0, 0});
        EXPECT_EQ(SentCommands(), c.sent);
        EXPECT_EQ(ReportedCodes(), std::vector<u16>{kCmdBasicsDefault});
        EXPECT_EQ(callback.reports[0].status, c.status);
        // Removes the reboot session left waiting in the first case, so the next case starts with
        // no live session.
        DeleteAllLiveSessions();
    }
}

// The reboot follows a successful reset and reports its own command when it gets a reply. That
// report carries a null callback, so the wizard passed to Start is called once, for the reset
// only.
TEST_F(BasicsRebootTest, RebootStartedByDefaultReportsItsOwnReply)
{
    auto* reset = new TSessionBasicsDefault();
    reset->SetReboot(true);
    ASSERT_TRUE(TSession::Start(std::unique_ptr<TSession>(reset), device, &wizard));
    Reply(kCmdBasicsDefault, 0, {0, 0, 0, 0});
    Reply(kCmdBasicsReboot, 0, {0, 0, 0, 0});
    EXPECT_EQ(ReportedCodes(), (std::vector<u16>{kCmdBasicsDefault, kCmdBasicsReboot}));
    EXPECT_EQ(callback.reports[1].callback, nullptr);
    EXPECT_EQ(wizard.calls.size(), 1u);
}

// The failing status 7 runs first. It must leave the fixture's address and raise no "ip" event. A
// status of 0 clears the address to 0 and raises exactly one "ip" event.
TEST_F(BasicsRebootTest, RebootDropsAddressOnlyOnSuccess)
{
    for (u16 status : {u16(7), u16(0)}) {
        SCOPED_TRACE(status);
        Forget();
        // Device events are cleared on each pass, so Count("ip") reflects only this iteration's
        // reply.
        devices.events.clear();
        Start<TSessionBasicsReboot>();
        EXPECT_EQ(SentPayload(), (std::vector<u8>{0, 0, 0, 0}));
        Reply(kCmdBasicsReboot, status, {0, 0, 0, 0});
        EXPECT_EQ(device->GetIp(), status == 0 ? 0u : 0x0A000001u);
        EXPECT_EQ(devices.Count("ip"), status == 0 ? 1u : 0u);
        EXPECT_EQ(ReportedCodes(), std::vector<u16>{kCmdBasicsReboot});
        EXPECT_EQ(SentCommands(), std::vector<u16>{kCmdBasicsReboot});
        // Reply delivers to device->GetIp(), so the address cleared by a successful reboot must be
        // restored before any later delivery.
        device->SetIp(0x0A000001);
    }
}

// Save is started first, so index 1 of the sent datagrams is the password request. Its two fields
// are 16 bytes each.
TEST_F(BasicsRebootTest, SaveAndPasswordOnlyReport)
{
    Start<TSessionBasicsSave>();
    auto* password = new TSessionBasicsPassword();
    password->SetData({"administrator123", "s3cret"});
    ASSERT_TRUE(TSession::Start(std::unique_ptr<TSession>(password), device, &wizard));
    // A 16-character user name fills its field with no NUL.
    EXPECT_EQ(SentPayload(1), Concat({Field("administrator123", 16), Field("s3cret", 16)}));
    Reply(kCmdBasicsSave, 0, {0, 0, 0, 0});
    Reply(kCmdBasicsPassword, 4, {0, 0, 0, 0});
    EXPECT_EQ(ReportedCodes(), (std::vector<u16>{kCmdBasicsSave, kCmdBasicsPassword}));
    EXPECT_EQ(callback.reports[0].name, "SaveCfg");
    EXPECT_EQ(callback.reports[1].name, "AdminPassword");
    EXPECT_EQ(callback.reports[1].status, 4);
    // Two datagrams in all means neither command starts a read-back Get, whatever the status.
    EXPECT_EQ(callback.sent.size(), 2u); // no read-back
}

} // namespace
} // namespace VeskTest
