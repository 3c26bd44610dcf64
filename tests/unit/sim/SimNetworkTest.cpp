// The in-process network: replies reach the real dispatcher only when
// pumped, held replies wait for their release, and requests sent while
// replies are dispatched are answered within the same pump.
#include "tests/fixtures/SimFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace VeskTest;

class SimNetwork : public SimFixture {
protected:
    void SetUp() override
    {
        SimFixture::SetUp();
        row = AddModel("ALDER-8TX", 8, 4);
        for (u8 host = 1; host <= 3; ++host)
            AddSwitch(0x020000000000u + host, 0xC0A80100u + host, row);
    }
    int row = 0;
};

TEST_F(SimNetwork, PumpDeliversAtMostItsLimitAndAnswersRequestsSentMeanwhile)
{
    TWizardRecorder wizard;
    // Like the discovery chain: every Find report starts a Ping2.
    wizard.onCall = [](const TWizardRecorder::TCall& call) {
        if (call.command == kCmdFind) {
            auto* ping = new TSessionVeskPing2(1000);
            TSession::Start(std::unique_ptr<TSession>(ping), call.device, nullptr);
        }
    };
    SendFind(&wizard, 0xC0A801FF);
    EXPECT_EQ(net.Pending(), 3u);

    EXPECT_EQ(net.Pump(2), 2u);
    EXPECT_EQ(net.Pending(), 3u); // one Find and two Ping2 replies
    EXPECT_EQ(net.Pump(), 4u); // the last Find starts the last Ping2
    EXPECT_EQ(net.Pending(), 0u);
    EXPECT_EQ(GetLiveSessionCount(), 0u);
    for (const auto& sw : net.Switches())
        EXPECT_EQ(GetProperty<TPropertyVeskPing2>(FindDevice(sw->Mac(), false))->valid, 1);
}

TEST_F(SimNetwork, HeldRepliesArriveOnlyAfterTheirRelease)
{
    VeskSim::TSimSwitch& sw = *net.Switches()[0];
    TDevice* d = Discover(sw);
    ASSERT_NE(d, nullptr);
    sw.HoldReplies(1);
    ASSERT_TRUE(Run(new TSessionVeskSipGet, d));
    EXPECT_EQ(GetLiveSessionCount(), 1u);

    net.ReleaseHeld();
    EXPECT_EQ(net.Pump(), 1u);
    EXPECT_EQ(GetLiveSessionCount(), 0u);
    EXPECT_EQ(callback.reports.back().command, kCmdSipGet);
    EXPECT_EQ(callback.reports.back().status, kStatusOk);
}

} // namespace
