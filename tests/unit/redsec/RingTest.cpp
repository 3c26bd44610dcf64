// The ring in both forms: layouts, the shared property key, and the spacing
// of the first form's Set requests.
#include "tests/unit/redsec/RedsecFixture.h"
#include "protocol/features/VeskRedundancyRing.h"

namespace VeskTest {
namespace {

using RingTest = RedsecFixture;

// Nine bytes: enabled (7), master, first and second ring port, coupling mode, control port,
// coupling port, homing mode and homing port.
const std::vector<u8> kRing = {7, 0, 2, 3, 1, 4, 5, 0, 6};

TEST_F(RingTest, FirstFormGet)
{
    // All nine bytes are needed; eight is a short reply. A device status of 5 is reported with a
    // complete payload and leaves the property invalid.
    CheckGets<TSessionRedundancyRingGet, TPropertyRedundancyRing>({
        {"every field", kRing, 0,
         [](TDevice* d) {
             const auto* p = GetProperty<TPropertyRedundancyRing>(d);
             EXPECT_EQ(p->enabled, 1); // 7 means on
             EXPECT_EQ(p->master, 0);
             EXPECT_EQ((std::vector<u32>{p->firstRingPort, p->secondRingPort, p->controlPort, p->couplingPort,
                                         p->homingPort}),
                       (std::vector<u32>{2, 3, 4, 5, 6}));
             EXPECT_EQ(p->couplingMode, 1);
             EXPECT_EQ(p->homingMode, 0);
         }},
        {"one byte short", std::vector<u8>(8, 1), kStatusShortReply},
        {"device status", kRing, 5, nullptr, 5},
    });
}

TEST_F(RingTest, SecondFormGet)
{
    // Fourteen bytes: the first form's nine, dual ring mode 9 (read as 1), dual ring ports 7 and
    // 1, then the port state word as two bytes, low byte first.
    const std::vector<u8> reply = Concat({kRing, {9, 7, 1}, {0x01, 0x10}});
    // A 13-byte reply, nine plus four, is still one byte short of the second form.
    CheckGets<TSessionRedundancyRing2Get, TPropertyRedundancyRing2>({
        {"state word low byte first", reply, 0,
         [](TDevice* d) {
             const auto* p = GetProperty<TPropertyRedundancyRing2>(d);
             EXPECT_EQ(p->homingPort, 6u);
             EXPECT_EQ(p->dualRingMode, 1);
             EXPECT_EQ(p->dualRingFirstPort, 7u);
             EXPECT_EQ(p->dualRingSecondPort, 1u);
             // Bytes 0x01 then 0x10 give 0x1001.
             EXPECT_EQ(p->portStates, 0x1001u);
             EXPECT_EQ(RingPortState(p->portStates, TRingPort::DualRingSecond), kRingPortForwarding);
             EXPECT_EQ(RingPortState(p->portStates, TRingPort::FirstRing), kRingPortForwarding);
             for (TRingPort port : {TRingPort::DualRingFirst, TRingPort::Homing, TRingPort::Control,
                                    TRingPort::Coupling, TRingPort::SecondRing})
                 EXPECT_EQ(RingPortState(p->portStates, port), kRingPortLinkDown);
         }},
        {"a first-form length is short", Concat({kRing, {0, 0, 0, 0}}), kStatusShortReply},
    });
}

TEST_F(RingTest, FormsShareTheKeyWithoutMixingClasses)
{
    // The first form's Get stores its own class under the ring's property key.
    ASSERT_TRUE(StartOn<TSessionRedundancyRingGet>(device));
    Reply(kCmdRedundancyRingGet, 0, kRing);
    EXPECT_EQ(PeekProperty<TPropertyRedundancyRing>(device)->valid, 1);
    ASSERT_TRUE(StartOn<TSessionRedundancyRing2Get>(device));
    // Fourteen bytes: the nine ring bytes, then dual ring mode 1, ports 2 and 3, and a zero state
    // word.
    Reply(kCmdRedundancyRingGet, 0, Concat({kRing, {1, 2, 3, 0, 0}}));
    // After the second form's Get the key holds the second form's class, so a peek as the first
    // form's class gives null.
    EXPECT_EQ(PeekProperty<TPropertyRedundancyRing>(device), nullptr);
    EXPECT_EQ(GetProperty<TPropertyRedundancyRing2>(device)->dualRingSecondPort, 3u);
}

TEST_F(RingTest, SetsWriteTheirRecordAndReadBackTheirForm)
{
    struct TCase {
        const char* name;
        std::function<bool()> start;
        std::vector<u8> payload;
    };
    const TCase cases[] = {
        {"first form",
         [this] {
             // The nine record bytes go out in order, unchanged.
             return StartWith<TSessionRedundancyRingSet>(device, TRedundancyRingRecord{{1, 1, 0, 1, 1, 2, 3, 1, 7}});
         },
         {1, 1, 0, 1, 1, 2, 3, 1, 7}},
        {"second form",
         [this] {
             // The state word 0x1234 goes out low byte first, as 0x34 0x12, after the dual ring
             // bytes 1, 4 and 5.
             return StartWith<TSessionRedundancyRing2Set>(
                 device, TRedundancyRing2Record{{1, 0, 0, 1, 0, 0, 0, 0, 0}, 1, 4, 5, 0x1234});
         },
         {1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 4, 5, 0x34, 0x12}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        Forget();
        ASSERT_TRUE(c.start());
        ASSERT_EQ(SentCommands(), std::vector<u16>{kCmdRedundancyRingSet});
        EXPECT_EQ(SentPayload(), c.payload);
        // A refusal is reported and the settings are read again all the same.
        Reply(kCmdRedundancyRingSet, 9, std::vector<u8>(4, 0));
        // The Set's status 9 is reported as it came.
        EXPECT_EQ(Reports(), (TReports{{kCmdRedundancyRingSet, 9}}));
        ASSERT_EQ(SentCommands(), (std::vector<u16>{kCmdRedundancyRingSet, kCmdRedundancyRingGet}));
        // A zero reply of the Set's own length, 9 or 14 bytes, completes the Get of that form.
        Reply(kCmdRedundancyRingGet, 0, std::vector<u8>(c.payload.size(), 0));
        EXPECT_EQ(Reports().back(), (std::pair<u16, u16>{kCmdRedundancyRingGet, 0}));
        // The Get of the Set's form took the reply (a 9-byte first form
        // would have taken the 14-byte reply as well, so check the class).
        if (c.payload.size() == 14)
            EXPECT_NE(PeekProperty<TPropertyRedundancyRing2>(device), nullptr);
        else
            EXPECT_NE(PeekProperty<TPropertyRedundancyRing>(device), nullptr);
    }
}

// Three more logged-in devices of the fixture's model, so several first-form Sets can queue. The
// fixture's SetUp ties their spacing to the test clock.
class RingPacingTest : public RedsecFixture {
protected:
    void SetUp() override
    {
        RedsecFixture::SetUp();
        for (u64 i = 0; i < 3; ++i) {
            TDevice* d = MakeDevice(0x02BB00000010 + i, model, 0x0A000030 + static_cast<u32>(i));
            d->SetLoggedIn(true);
            devices3.push_back(d);
        }
    }
    // A record with only its first field set, so it goes out as 1 followed by eight zeros.
    bool StartRingSet(TDevice* d) { return StartWith<TSessionRedundancyRingSet>(d, TRedundancyRingRecord{{1}}); }
    // The destination IPs of the sent datagrams, in sending order, show which device's Set went
    // out when.
    std::vector<u32> SentIps() const
    {
        std::vector<u32> ips;
        for (const TSentDatagram& s : callback.sent)
            ips.push_back(s.ip);
        return ips;
    }
    std::vector<TDevice*> devices3;
};

TEST_F(RingPacingTest, LaterRequestsGoOutOneSecondApartWithoutBlocking)
{
    for (TDevice* d : devices3)
        ASSERT_TRUE(StartRingSet(d));
    // Start returned at once for all three; only the first went out.
    EXPECT_EQ(SentIps(), std::vector<u32>{devices3[0]->GetIp()});
    // One millisecond before the spacing ends, the second Set is still waiting.
    callback.Advance(kRingSetSpacingMs - 1);
    EXPECT_EQ(callback.sent.size(), 1u);
    // At exactly one spacing the second device's Set goes out; the third follows one spacing after
    // that.
    callback.Advance(1);
    EXPECT_EQ(SentIps(), (std::vector<u32>{devices3[0]->GetIp(), devices3[1]->GetIp()}));
    callback.Advance(kRingSetSpacingMs);
    EXPECT_EQ(SentIps(), (std::vector<u32>{devices3[0]->GetIp(), devices3[1]->GetIp(), devices3[2]->GetIp()}));
    EXPECT_EQ(SentPayload(2), (std::vector<u8>{1, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(callback.reports.empty());
    // Once sent, each waits the usual time for its reply.
    callback.Advance(kDefaultSessionTimeoutMs - 2 * kRingSetSpacingMs - 1);
    // The clock now stands at kDefaultSessionTimeoutMs - 1, so the first Set, sent at 0, is 1 ms
    // short of its deadline.
    EXPECT_TRUE(callback.reports.empty());
    // The clock now reaches kDefaultSessionTimeoutMs + 2 * kRingSetSpacingMs, the deadline of the
    // third Set sent at 2 * kRingSetSpacingMs, so all three have timed out.
    callback.Advance(2 * kRingSetSpacingMs + 1);
    EXPECT_EQ(Reports(), (TReports{{kCmdRedundancyRingSet, kStatusTimeout},
                                   {kCmdRedundancyRingSet, kStatusTimeout},
                                   {kCmdRedundancyRingSet, kStatusTimeout}}));
}

TEST_F(RingPacingTest, SecondFormAndOtherCommandsDoNotWait)
{
    ASSERT_TRUE(StartRingSet(devices3[0]));
    // A second-form Set and a Get go out at once, even though a first-form Set has just been sent.
    ASSERT_TRUE(StartWith<TSessionRedundancyRing2Set>(devices3[1], TRedundancyRing2Record{}));
    ASSERT_TRUE(StartOn<TSessionRedundancyRingGet>(devices3[2]));
    EXPECT_EQ(SentCommands(), (std::vector<u16>{kCmdRedundancyRingSet, kCmdRedundancyRingSet, kCmdRedundancyRingGet}));
    // Every first-form Set after the first waits, even much later.
    callback.Advance(10 * kDefaultSessionTimeoutMs);
    Forget();
    ASSERT_TRUE(StartRingSet(devices3[0]));
    EXPECT_TRUE(callback.sent.empty());
    // One spacing after it started, the new Set goes out.
    callback.Advance(kRingSetSpacingMs);
    EXPECT_EQ(SentCommands(), std::vector<u16>{kCmdRedundancyRingSet});
}

TEST_F(RingPacingTest, WaitingSessionTakesNoReply)
{
    ASSERT_TRUE(StartRingSet(devices3[0]));
    // Two Sets for the same device: the first goes out and the second waits for its slot.
    ASSERT_TRUE(StartRingSet(devices3[0]));
    // The reply belongs to the request that went out, not to the one waiting
    // for the same device.
    Reply(kCmdRedundancyRingSet, 0, std::vector<u8>(4, 0), devices3[0]);
    EXPECT_EQ(Reports(), (TReports{{kCmdRedundancyRingSet, 0}}));
    EXPECT_EQ(GetLiveSessionCount(), 2u); // the waiting Set and the Get
    // The same reply again matches neither the waiting Set, which has sent nothing, nor the
    // read-back Get, whose code differs, so no report is added.
    Reply(kCmdRedundancyRingSet, 0, std::vector<u8>(4, 0), devices3[0]);
    EXPECT_EQ(Reports().size(), 1u);
    callback.Advance(kRingSetSpacingMs);
    // The waiting Set goes out only at its slot, after the read-back Get that the first reply
    // started.
    EXPECT_EQ(SentCommands(), (std::vector<u16>{kCmdRedundancyRingSet, kCmdRedundancyRingGet, kCmdRedundancyRingSet}));
}

TEST_F(RingPacingTest, WaitingSessionOfAVanishedDeviceEndsQuietly)
{
    ASSERT_TRUE(StartRingSet(devices3[0]));
    ASSERT_TRUE(StartRingSet(devices3[1]));
    // Deleting the devices ends both sessions while the second is still waiting.
    DeleteAllDevices();
    Forget();
    // The waiting Set's slot passes with nothing sent and nothing reported.
    callback.Advance(kRingSetSpacingMs);
    EXPECT_TRUE(callback.sent.empty());
    EXPECT_TRUE(callback.reports.empty());
    EXPECT_EQ(GetLiveSessionCount(), 0u); // the one sent ends with its device too
}

// A Set waiting for its slot has sent nothing; the end of the sessions
// before a Discovery tells, by serial, which ones it ended unsent.
TEST_F(RingPacingTest, EndingTheSessionsTellsWhichNeverSent)
{
    for (TDevice* d : devices3)
        ASSERT_TRUE(StartRingSet(d));
    std::vector<u64> serials;
    // Gives RequestSent for each live session in GetLiveSessions order; the expectations take that
    // to be start order.
    const auto sent = [] {
        std::vector<bool> out;
        for (const TSession* s : GetLiveSessions())
            out.push_back(s->RequestSent());
        return out;
    };
    for (const TSession* s : GetLiveSessions())
        serials.push_back(s->GetSerial());
    ASSERT_EQ(serials.size(), 3u);
    EXPECT_EQ(sent(), (std::vector<bool>{true, false, false}));
    callback.Advance(kRingSetSpacingMs);
    EXPECT_EQ(sent(), (std::vector<bool>{true, true, false}));

    // Ends all three sessions along with their devices while the third is still waiting.
    DeleteAllDevices();
    std::vector<bool> unsent;
    for (u64 serial : serials)
        unsent.push_back(EndedUnsent(serial));
    // Only the third, which never reached its slot, counts as ended unsent; the first two had gone
    // out.
    EXPECT_EQ(unsent, (std::vector<bool>{false, false, true}));
    EXPECT_EQ(callback.sent.size(), 2u);
}

TEST_F(RingPacingTest, DeletingAWaitingSetLeavesTheOthersTheirTurn)
{
    ASSERT_TRUE(StartRingSet(devices3[0]));
    ASSERT_TRUE(StartRingSet(devices3[1]));
    ASSERT_TRUE(StartRingSet(devices3[2]));
    // Half a spacing in, the second and third Sets are waiting for their slots at one and two
    // spacings.
    callback.Advance(kRingSetSpacingMs / 2);
    std::vector<TSession*> live = GetLiveSessions();
    ASSERT_EQ(live.size(), 3u);
    // Deleting a live session directly takes it out of the line of waiting Sets.
    delete live[1]; // the first one waiting
    // Its turn passes unused; the next keeps its own, still spaced apart.
    callback.Advance(kRingSetSpacingMs);
    // At one and a half spacings nothing more has gone out: the slot at one spacing went unused
    // and the third Set did not move up into it.
    EXPECT_EQ(callback.sent.size(), 1u);
    callback.Advance(kRingSetSpacingMs / 2);
    // At two spacings the third device's Set goes out in its own slot.
    EXPECT_EQ(SentIps(), (std::vector<u32>{devices3[0]->GetIp(), devices3[2]->GetIp()}));
    // The first and the third Sets are the ones still live.
    EXPECT_EQ(GetLiveSessionCount(), 2u);
}

} // namespace
} // namespace VeskTest
