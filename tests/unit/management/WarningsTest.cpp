// Event selection, fault relay, SMTP and remote syslog: layouts, checks, and
// a read, change and fresh read against the simulated switch.
#include "tests/unit/management/ManagementFixture.h"
#include "tests/sim/SimWarning.h"
#include "protocol/features/VeskWarningEvent.h"
#include "protocol/features/VeskWarningFault.h"
#include "protocol/features/VeskWarningSmtp.h"
#include "protocol/features/VeskWarningSyslog.h"

namespace VeskTest {
namespace {

using VeskSim::TSimWarningState;

// The fixture adds a logged-in device of a second model with six recipient slots. The fixture's
// own device belongs to a model with four.
class WarningsTest : public ManagementFixture {
protected:
    void SetUp() override
    {
        ManagementFixture::SetUp();
        // A model with 6 recipient slots.
        const TDeviceTypeRecord rec{"MGMT-SMTP6", 8, 2, 4, 6, 10, 4, 64, 0};
        smtpModel = AddDeviceType(&rec, {"MGMT-SMTP6"});
        smtpDevice = MakeDevice(0x02AA00000002, smtpModel, 0x0A0000C9);
        smtpDevice->SetLoggedIn(true);
    }

    // Starts an SMTP reply with the enabled byte, the big-endian server and three 64-byte text
    // fields. In the set payload the first 133 bytes, up to the subject, share this layout.
    static TSimPayload SmtpHead(u8 enabled = 1)
    {
        return TSimPayload().U8(enabled).BE32(0xC0A80119).Text("sw@example.net", 64).Text("Alarm", 64).Text("acct", 64);
    }

    int smtpModel = 0;
    TDevice* smtpDevice = nullptr;
};

// Event replies carry six big-endian masks and need 24 bytes, so 23 is short. The short reply
// keeps valid and the values of the first case. Syslog mode 4 is accepted even with two trailing
// bytes, but mode 5 is refused.
TEST_F(WarningsTest, SettingsRepliesAndTheirChecks)
{
    const TReplyCase cases[] = {
        {"event: link-ups of ports 0 and 2 to syslog", &StartSession<TSessionWarningEventGet>, kCmdWarningEventGet,
         TSimPayload().BE32(0xF).BE32(5).BE32(0).BE32(1).BE32(0).BE32(0x80).Take(), {}, kStatusOk},
        {"event of 23 bytes", &StartSession<TSessionWarningEventGet>, kCmdWarningEventGet, std::vector<u8>(23, 0), {},
         kStatusShortReply},
        {"fault: both power supplies, no port", &StartSession<TSessionWarningFaultGet>, kCmdWarningFaultGet,
         TSimPayload().BE32(3).BE32(0).Take(), {}, kStatusOk},
        {"syslog mode 1", &StartSession<TSessionWarningSyslogGet>, kCmdWarningSyslogGet,
         TSimPayload().U8(1).BE32(0xC0A8010A).Take(), {}, kStatusOk},
        {"syslog mode 4 is kept", &StartSession<TSessionWarningSyslogGet>, kCmdWarningSyslogGet,
         TSimPayload().U8(4).BE32(0x0A000002).U8(9).U8(9).Take(), {}, kStatusOk},
        {"syslog mode 5", &StartSession<TSessionWarningSyslogGet>, kCmdWarningSyslogGet,
         TSimPayload().U8(5).BE32(0x0A000003).Take(), {}, kStatusBadCount},
    };
    RunReplyCases(cases);
    const auto* event = GetProperty<TPropertyWarningEvent>(device);
    EXPECT_EQ(event->valid, 1); // the short reply left the earlier values
    EXPECT_EQ(event->syslogLinkUp, 5u);
    EXPECT_EQ(event->mailLinkDown, 0x80u);
    // The fault reply's system word 3 is expected to equal both power-supply flags together.
    EXPECT_EQ(GetProperty<TPropertyWarningFault>(device)->system, kFaultPower1 | kFaultPower2);
    EXPECT_EQ(GetProperty<TPropertyWarningFault>(device)->ports, 0u);
    // Mode 5 is refused and the values of the mode-4 reply stay.
    const auto* syslog = GetProperty<TPropertyWarningSyslog>(device);
    EXPECT_EQ(syslog->valid, 0);
    EXPECT_EQ(syslog->mode, 4u);
    EXPECT_EQ(syslog->server, 0x0A000002u);
}

// The SMTP reply must hold exactly the model's 6 recipient slots. Up to 63 trailing bytes, less
// than one slot, are ignored. 5, 0 or 7 slots give kStatusBadCount.
TEST_F(WarningsTest, SmtpReplyMustHoldEveryRecipientSlot)
{
    struct TCase {
        std::size_t slots;
        std::size_t spare;
        u16 reported;
    };
    const TCase cases[] = {
        {6, 0, kStatusOk}, {6, 63, kStatusOk}, {5, 0, kStatusBadCount}, {0, 0, kStatusBadCount}, {7, 0, kStatusBadCount},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.slots << " slots + " << c.spare);
        Forget();
        // Only the 6-slot replies set enabled to 1. Because the good case runs first, the refused
        // ones, with enabled 0, show that nothing was overwritten.
        TSimPayload reply = SmtpHead(c.slots == 6 ? 1 : 0);
        for (std::size_t i = 0; i < c.slots; ++i)
            reply.Text(i == 1 ? std::string(64, 'r') : "to" + std::to_string(i) + "@example.net", 64);
        reply.Zeros(c.spare);
        Start<TSessionWarningSmtpGet>(smtpDevice);
        Reply(kCmdWarningSmtpGet, 0, reply.Data(), smtpDevice);
        EXPECT_EQ(Reports(), (std::vector<std::pair<u16, u16>>{{kCmdWarningSmtpGet, c.reported}}));
        const auto* p = GetProperty<TPropertyWarningSmtp>(smtpDevice);
        EXPECT_EQ(p->valid, c.reported == kStatusOk ? 1 : 0);
        // A refused reply leaves the values of the last good one.
        EXPECT_EQ(p->enabled, 1);
        EXPECT_EQ(p->server, 0xC0A80119u);
        EXPECT_EQ(p->sender, "sw@example.net");
        EXPECT_EQ(p->account, "acct");
        ASSERT_EQ(p->recipients.size(), 6u);
        EXPECT_EQ(p->recipients[0], "to0@example.net");
        EXPECT_EQ(p->recipients[1], std::string(64, 'r'));
    }
}

// No Forget runs between the three starts, so their payloads sit at indices 0, 1 and 2.
TEST_F(WarningsTest, SetRequestsCarryTheirRecord)
{
    StartWith<TSessionWarningEventSet>(nullptr, TWarningEventRecord{1, 0, 0, 0, 0, 0x80});
    EXPECT_EQ(callback.SentPayload(0), TSimPayload().BE32(1).Zeros(16).BE32(0x80).Take());
    StartWith<TSessionWarningFaultSet>(nullptr, TWarningFaultRecord{kFaultPower2, 0x0101});
    EXPECT_EQ(callback.SentPayload(1), TSimPayload().BE32(2).BE32(0x0101).Take());
    StartWith<TSessionWarningSyslogSet>(nullptr, TWarningSyslogRecord{3, 0xC0A80102});
    EXPECT_EQ(callback.SentPayload(2), (std::vector<u8>{3, 0xC0, 0xA8, 1, 2}));
    EXPECT_EQ(callback.SentCommands(), (std::vector<u16>{kCmdWarningEventSet, kCmdWarningFaultSet, kCmdWarningSyslogSet}));
}

TEST_F(WarningsTest, SmtpSetIsSentOnlyWithEveryRecipientSlot)
{
    const TWarningSmtpRecord head{1, 0xC0A80119, "sw@example.net", "Alarm", std::string(70, 'a'), std::string(32, 'p')};
    const std::vector<std::string> six{"a@x", "", "", "", "", std::string(64, 'z')};

    auto* set = new TSessionWarningSmtpSet;
    set->SetData(head, six.data(), 6);
    ASSERT_TRUE(TSession::Start(std::unique_ptr<TSession>(set), smtpDevice, &wizard));
    const std::vector<u8> sent = callback.SentPayload(0);
    // The 613 bytes are made up of the 5-byte head, 64-byte sender and subject, a 64-byte account,
    // a 32-byte password and 6 × 64 recipient bytes.
    ASSERT_EQ(sent.size(), 613u);
    const std::vector<u8> expectHead = SmtpHead().Take();
    EXPECT_TRUE(std::equal(expectHead.begin(), expectHead.begin() + 133, sent.begin()));
    EXPECT_EQ(std::string(sent.begin() + 133, sent.begin() + 197), std::string(64, 'a')); // cut to its field
    EXPECT_EQ(std::string(sent.begin() + 197, sent.begin() + 229), std::string(32, 'p')); // no NUL
    EXPECT_EQ(std::string(sent.begin() + 229, sent.begin() + 232), "a@x");
    EXPECT_EQ(sent[232], 0);
    // The last slot starts at 229 + 5 × 64 = 549.
    EXPECT_EQ(std::string(sent.begin() + 549, sent.end()), std::string(64, 'z'));

    struct TRefused {
        const char* what;
        TDevice* target;
        int count;
    };
    // Every recipient count here differs from the model's six, so Start refuses to send.
    const TRefused refused[] = {
        {"five of six slots", smtpDevice, 5},
        {"no recipient", smtpDevice, 0},
        {"four slots on a model of four, but the data was never taken", smtpDevice, -1},
    };
    for (const TRefused& r : refused) {
        SCOPED_TRACE(r.what);
        auto* s = new TSessionWarningSmtpSet;
        s->SetData(head, six.data(), r.count);
        EXPECT_FALSE(TSession::Start(std::unique_ptr<TSession>(s), r.target, &wizard));
    }
    // The fixture's other model has 4 slots: six recipients do not fit it.
    auto* other = new TSessionWarningSmtpSet;
    other->SetData(head, six.data(), 6);
    EXPECT_FALSE(TSession::Start(std::unique_ptr<TSession>(other), device, &wizard));
    // Only the first set was sent. It never got a reply, so nothing was reported.
    EXPECT_EQ(callback.sent.size(), 1u);
    EXPECT_TRUE(callback.reports.empty());
}

TEST_F(WarningsTest, SwitchKeepsEveryChangeForTheNextRead)
{
    TSimSwitch* sw = nullptr;
    // The simulated switch is built for the six-slot model, so SMTP reads and sets match its slot
    // count.
    TDevice* d = SimDevice(sw, smtpModel);
    ASSERT_TRUE(RunGet<TSessionWarningEventGet>(d));
    EXPECT_EQ(GetProperty<TPropertyWarningEvent>(d)->syslogSystem, 0xFu);
    ASSERT_TRUE(RunWith<TSessionWarningEventSet>(d, TWarningEventRecord{1, 2, 3, 4, 5, 6}));
    const auto* event = GetProperty<TPropertyWarningEvent>(d);
    EXPECT_EQ((std::vector<u32>{event->syslogSystem, event->syslogLinkUp, event->syslogLinkDown, event->mailSystem,
                                event->mailLinkUp, event->mailLinkDown}),
              (std::vector<u32>{1, 2, 3, 4, 5, 6}));

    ASSERT_TRUE(RunWith<TSessionWarningFaultSet>(d, TWarningFaultRecord{kFaultPower1, 0x81}));
    EXPECT_EQ(GetProperty<TPropertyWarningFault>(d)->system, kFaultPower1);
    EXPECT_EQ(GetProperty<TPropertyWarningFault>(d)->ports, 0x81u);

    ASSERT_TRUE(RunGet<TSessionWarningSyslogGet>(d));
    EXPECT_EQ(GetProperty<TPropertyWarningSyslog>(d)->server, 0xC0A8010Au);
    ASSERT_TRUE(RunWith<TSessionWarningSyslogSet>(d, TWarningSyslogRecord{kSyslogBoth, 0x0A0000FE}));
    EXPECT_EQ(GetProperty<TPropertyWarningSyslog>(d)->mode, kSyslogBoth);
    EXPECT_EQ(GetProperty<TPropertyWarningSyslog>(d)->server, 0x0A0000FEu);

    ASSERT_TRUE(RunGet<TSessionWarningSmtpGet>(d));
    EXPECT_EQ(GetProperty<TPropertyWarningSmtp>(d)->recipients.size(), 6u);
    const std::vector<std::string> recipients{"ops@example.net", "", "", "", "", "night@example.net"};
    auto* set = new TSessionWarningSmtpSet;
    set->SetData(TWarningSmtpRecord{1, 0x0A000019, "switch@example.net", "Port down", "mailer", "s3cret"},
                 recipients.data(), 6);
    Forget();
    ASSERT_TRUE(Run(set, d, &wizard));
    // The SMTP set reports its own code, then the re-read reports kCmdWarningSmtpGet.
    EXPECT_EQ(Reports(), (std::vector<std::pair<u16, u16>>{{kCmdWarningSmtpSet, 0}, {kCmdWarningSmtpGet, 0}}));
    const auto* smtp = GetProperty<TPropertyWarningSmtp>(d);
    EXPECT_EQ(smtp->server, 0x0A000019u);
    EXPECT_EQ(smtp->subject, "Port down");
    EXPECT_EQ(smtp->account, "mailer");
    // Empty recipient slots survive the round trip as empty strings.
    EXPECT_EQ(smtp->recipients, recipients);
    // The password reached the switch; nothing read back holds it.
    EXPECT_EQ(sw->State<TSimWarningState>().smtpPassword, "s3cret");
}

} // namespace
} // namespace VeskTest
