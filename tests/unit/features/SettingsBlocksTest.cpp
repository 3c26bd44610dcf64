// The settings blocks that are only their layout: SNTP, auto provisioning,
// location alert, storm filter, aging time, jumbo frames, redundancy mode.
#include "tests/unit/features/FeatureFixture.h"
#include "protocol/features/VeskAdvConBSF.h"
#include "protocol/features/VeskAgingTime.h"
#include "protocol/features/VeskBasicsAutoProvision.h"
#include "protocol/features/VeskBasicsSntp.h"
#include "protocol/features/VeskJumboFrame.h"
#include "protocol/features/VeskLocationAlert.h"
#include "protocol/features/VeskRedundancyMode.h"

#include <functional>

namespace VeskTest {
namespace {

using SettingsBlocksTest = FeatureFixture;

// 24 bytes: client, a 2-byte time zone, server, current time, daylight byte, period begin, period
// end and offset. The multi-byte fields are high byte first.
const std::vector<u8> kSntpReply = Concat({{1}, Be16Bytes(0x0010), Be32Bytes(0xC0A80001), Be32Bytes(1700000000),
                                           {7}, Be32Bytes(1711846800), Be32Bytes(1729990800), Be32Bytes(60)});
// 522 bytes: flag, server, a 256-byte file field, flag, server and a second 256-byte field. The
// second field is 256 'f's with no NUL, and it still reads back as a 256-character name.
const std::vector<u8> kProvisionReply = Concat({{1}, Be32Bytes(0x0A000005), Field("cfg.bin", 256), {0},
                                                Be32Bytes(0x0A000006), Field(std::string(256, 'f'), 256)});

TEST_F(SettingsBlocksTest, GetRepliesFillTheProperty)
{
    struct TCase {
        const char* name;
        // Each case points at the StartSession instance for its session type, so one loop drives
        // all seven reads.
        bool (*start)(TDevice*, TWizard*);
        u16 code;
        std::vector<u8> reply;
        std::function<void(TDevice*)> check;
    };
    const TCase cases[] = {
        {"SntpGet", &StartSession<TSessionBasicsSntpGet>, kCmdBasicsSntpGet, kSntpReply,
         [](TDevice* d) {
             const auto* p = GetProperty<TPropertyBasicsSntp>(d);
             EXPECT_EQ(p->client, 1);
             EXPECT_EQ(p->timeZone, 16u);
             EXPECT_EQ(p->server, 0xC0A80001u);
             EXPECT_EQ(p->currentTime, 1700000000u);
             // A daylight byte of 7 is stored as 1.
             EXPECT_EQ(p->daylightSaving, 1);
             EXPECT_EQ(p->periodBegin, 1711846800u);
             EXPECT_EQ(p->periodEnd, 1729990800u);
             EXPECT_EQ(p->offset, 60u);
         }},
        {"AutoProvisionGet", &StartSession<TSessionBasicsAutoProvisionGet>, kCmdBasicsAutoProvisionGet,
         kProvisionReply,
         [](TDevice* d) {
             const auto* p = GetProperty<TPropertyBasicsAutoProvision>(d);
             EXPECT_EQ(p->configuration, 1);
             EXPECT_EQ(p->configurationServer, 0x0A000005u);
             EXPECT_EQ(p->configurationFile, "cfg.bin");
             EXPECT_EQ(p->firmware, 0);
             EXPECT_EQ(p->firmwareServer, 0x0A000006u);
             EXPECT_EQ(p->firmwareFile, std::string(256, 'f'));
         }},
        {"LocationAlertGet", &StartSession<TSessionLocationAlertGet>, kCmdLocationAlertGet, {0x80},
         [](TDevice* d) { EXPECT_EQ(GetProperty<TPropertyLocationAlert>(d)->on, 1); }},
        {"AdvConBSFGet", &StartSession<TSessionAdvConBSFGet>, kCmdAdvConBSFGet, {1, 0, 2, 0, 3},
         [](TDevice* d) {
             const auto* p = GetProperty<TPropertyAdvConBSF>(d);
             // The flag bytes 1, 0, 2, 0 are stored as 1, 0, 1, 0, and the fifth byte becomes the
             // level.
             EXPECT_EQ((std::vector<u8>{p->floodedUnicastMulticast, p->controlPackets, p->ipMulticast, p->broadcast}),
                       (std::vector<u8>{1, 0, 1, 0}));
             EXPECT_EQ(p->level, 3u);
         }},
        {"AgingTimeGet", &StartSession<TSessionAgingTimeGet>, kCmdAgingTimeGet, {5, 1},
         [](TDevice* d) {
             EXPECT_EQ(GetProperty<TPropertyAgingTime>(d)->agingTime, 5); // kept as received
             EXPECT_EQ(GetProperty<TPropertyAgingTime>(d)->flush, 1);
         }},
        {"JumboFrameGet", &StartSession<TSessionJumboFrameGet>, kCmdJumboFrameGet, {0x10},
         [](TDevice* d) { EXPECT_EQ(GetProperty<TPropertyJumboFrame>(d)->on, 1); }},
        {"RedundancyGet", &StartSession<TSessionRedundancyGet>, kCmdRedundancyGet, {0x04, 2},
         [](TDevice* d) {
             // The reply bytes 0x04 and 2 become a hardware mode of 1 and RSTP.
             EXPECT_EQ(GetProperty<TPropertyRedundancy>(d)->hardwareMode, 1);
             EXPECT_EQ(GetProperty<TPropertyRedundancy>(d)->mode, kRedundancyRstp);
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A reply one byte short is refused; then the full reply is stored.
        for (std::size_t length : {c.reply.size() - 1, c.reply.size()}) {
            // Forget clears earlier reports so each pass sees only its own. For the one-byte
            // replies, the short pass sends an empty reply.
            Forget();
            ASSERT_TRUE(c.start(device, &wizard));
            std::vector<u8> reply = c.reply;
            reply.resize(length);
            Reply(c.code, 0, reply);
            ASSERT_EQ(ReportedCodes(), std::vector<u16>{c.code});
            EXPECT_EQ(callback.reports[0].name, c.name);
            EXPECT_EQ(callback.reports[0].status, length < c.reply.size() ? kStatusShortReply : kStatusOk);
        }
        // Runs after the full reply, so the property holds the reply's values.
        c.check(device);
        // A device status clears the valid flag.
        Forget();
        ASSERT_TRUE(c.start(device, &wizard));
        // A nonzero device status is reported unchanged, even though the payload is complete.
        Reply(c.code, 0x20, c.reply);
        EXPECT_EQ(callback.reports.at(0).status, 0x20);
    }
    // Checked after the loop for two properties, each last read with status 0x20.
    EXPECT_EQ(GetProperty<TPropertyRedundancy>(device)->valid, 0);
    EXPECT_EQ(GetProperty<TPropertyBasicsSntp>(device)->valid, 0);
}

TEST_F(SettingsBlocksTest, SetRequestsAndReadBack)
{
    struct TCase {
        const char* name;
        std::function<TSession*()> make;
        u16 code;
        std::vector<u8> payload;
        u16 readBack;
    };
    const TCase cases[] = {
        {"SntpSet",
         [] {
             auto* s = new TSessionBasicsSntpSet();
             s->SetData({1, 16, 0xC0A80001, 1, 1711846800, 1729990800, 60});
             return s;
         },
         kCmdBasicsSntpSet,
         // the daylight-saving byte sits at offset 7, where the reply has the time
         Concat({{1}, Be16Bytes(16), Be32Bytes(0xC0A80001), {1}, Be32Bytes(1711846800), Be32Bytes(1729990800),
                 Be32Bytes(60)}),
         kCmdBasicsSntpGet},
        {"AutoProvisionSet",
         [] {
             auto* s = new TSessionBasicsAutoProvisionSet();
             // A 300-character firmware name goes out cut to its 256-byte field.
             s->SetData({1, 0x0A000005, "cfg.bin", 0, 0x0A000006, std::string(300, 'f')});
             return s;
         },
         kCmdBasicsAutoProvisionSet,
         Concat({{1}, Be32Bytes(0x0A000005), Field("cfg.bin", 256), {0}, Be32Bytes(0x0A000006),
                 Field(std::string(256, 'f'), 256)}),
         kCmdBasicsAutoProvisionGet},
        {"LocationAlertSet",
         [] {
             auto* s = new TSessionLocationAlertSet();
             s->SetData(true);
             return s;
         },
         kCmdLocationAlertSet, {1}, kCmdLocationAlertGet},
        {"AdvConBSFSet",
         [] {
             auto* s = new TSessionAdvConBSFSet();
             // The level 0x0102 is sent as the single byte 2.
             s->SetData({1, 0, 1, 1, 0x0102});
             return s;
         },
         kCmdAdvConBSFSet, {1, 0, 1, 1, 2}, kCmdAdvConBSFGet},
        {"AgingTimeSet",
         [] {
             auto* s = new TSessionAgingTimeSet();
             s->SetData({3, 1});
             return s;
         },
         kCmdAgingTimeSet, {3, 1}, kCmdAgingTimeGet},
        {"JumboFrameSet",
         [] {
             auto* s = new TSessionJumboFrameSet();
             s->SetData(TOnOffRecord{0});
             return s;
         },
         kCmdJumboFrameSet, {0}, kCmdJumboFrameGet},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        Forget();
        TSession* s = c.make();
        // Start takes the session, and the datagram it sends is the header plus exactly the
        // payload.
        ASSERT_TRUE(TSession::Start(std::unique_ptr<TSession>(s), device, &wizard));
        EXPECT_EQ(callback.sent.at(0).bytes.size(), kHeaderSize + c.payload.size());
        EXPECT_EQ(SentPayload(), c.payload);
        // Status 0 starts the read-back Get. Only the Set reports, since the Get gets no reply.
        Reply(c.code, 0, {0, 0, 0, 0});
        EXPECT_EQ(SentCommands(), (std::vector<u16>{c.code, c.readBack}));
        ASSERT_EQ(ReportedCodes(), std::vector<u16>{c.code});
        EXPECT_EQ(callback.reports[0].name, c.name);
        // Drops the pending read-back so it does not carry into the next case.
        DeleteAllLiveSessions();
    }
}

} // namespace
} // namespace VeskTest
