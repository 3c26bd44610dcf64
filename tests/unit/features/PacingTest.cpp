// Paced requests: spaced by the session timer, never by waiting.
#include "tests/unit/features/FeatureFixture.h"
#include "protocol/features/VeskPacing.h"

namespace VeskTest {
namespace {

constexpr u16 kPacedSet = 0x7E20;

class PacingTest : public FeatureFixture {
protected:
    void SetUp() override
    {
        FeatureFixture::SetUp();
        pacer = std::make_unique<TPacer>(1000, [this] { return callback.Now(); });
        current = pacer.get();
        for (u64 i = 1; i <= 3; ++i)
            others.push_back(MakeDevice(0x0011223344 + i, device->GetTypeIndex(), 0x0A000001 + static_cast<u32>(i)));
    }
    void TearDown() override
    {
        FeatureFixture::TearDown();
        current = nullptr;
    }

    class TSessionPacedSet final : public TPacedSession<TChangeSession<kPacedSet, 4, "PacedSet">> {
    protected:
        TPacer& Pacer() override { return *current; }
    };

    // The times at which requests went out, per address.
    std::vector<std::pair<u64, u32>> sends;
    std::unique_ptr<TPacer> pacer;
    std::vector<TDevice*> others;
    static TPacer* current;
};
TPacer* PacingTest::current = nullptr;

TEST_F(PacingTest, RequestsGoOutOneGapApart)
{
    callback.onSend = [this](const TSentDatagram& d) { sends.emplace_back(callback.Now(), d.ip); };
    std::vector<TDevice*> all{device};
    all.insert(all.end(), others.begin(), others.end());
    for (TDevice* d : all)
        ASSERT_TRUE(StartSession<TSessionPacedSet>(d, &wizard));
    EXPECT_EQ(GetLiveSessionCount(), 4u);
    ASSERT_EQ(sends.size(), 1u); // the first at once, the others wait for their slots

    // A reply for a waiting session is not taken.
    Deliver(others[0]->GetIp(), MakeDatagram(kPacedSet, 0, others[0]->GetMac(), {0, 0, 0, 0}));
    EXPECT_TRUE(callback.reports.empty());

    callback.Advance(3000);
    ASSERT_EQ(sends.size(), 4u);
    for (std::size_t i = 0; i < sends.size(); ++i) {
        EXPECT_EQ(sends[i].first, 1000 * i);
        EXPECT_EQ(sends[i].second, all[i]->GetIp());
    }
    // Once sent, each waits a full interval for its reply.
    for (TSession* s : GetLiveSessions())
        EXPECT_EQ(callback.TimerInterval(s), kDefaultSessionTimeoutMs);
    for (TDevice* d : all)
        Deliver(d->GetIp(), MakeDatagram(kPacedSet, 0, d->GetMac(), {0, 0, 0, 0}));
    EXPECT_EQ(wizard.calls.size(), 4u);
    EXPECT_EQ(GetLiveSessionCount(), 0u);

    // Long after, a request still waits one gap.
    callback.Advance(10000);
    ASSERT_TRUE(StartSession<TSessionPacedSet>(device, &wizard));
    EXPECT_EQ(sends.size(), 4u);
    callback.Advance(1000);
    EXPECT_EQ(sends.size(), 5u);
}

TEST_F(PacingTest, DeviceGoneBeforeItsSlotEndsTheSessionSilently)
{
    ASSERT_TRUE(StartSession<TSessionPacedSet>(device, &wizard));
    ASSERT_TRUE(StartSession<TSessionPacedSet>(others[0], &wizard));
    DeleteAllDevices();
    callback.Advance(70000);
    EXPECT_EQ(callback.sent.size(), 1u);
    EXPECT_TRUE(callback.reports.empty());
    EXPECT_EQ(GetLiveSessionCount(), 0u);
}

} // namespace
} // namespace VeskTest
