// Tests of the security, warning, SNMP and VLAN features. Two devices of an
// 8-port model with 2 trunk groups: `device`, whose replies a test writes
// byte by byte (no switch answers at its address), and, on demand, a
// simulated switch that the program discovered and logged in to.
#pragma once

#include "tests/fixtures/SimFixture.h"
#include "tests/sim/SimPayload.h"
#include "protocol/features/VeskFeature.h"

#include <functional>
#include <span>
#include <string>
#include <vector>

namespace VeskTest {

using VeskSim::TSimPayload;
using VeskSim::TSimSwitch;

// A Get started on the fixture's device and given one reply: what it
// reports (once) and, when `check` is set, what its property holds after.
struct TReplyCase {
    const char* name;
    bool (*start)(TDevice*, TWizard*);
    u16 code;
    std::vector<u8> reply;
    std::function<void(TDevice*)> check;
    u16 reported = kStatusOk;
};

// A change started on the fixture's device: the one request it sends.
struct TRequestCase {
    const char* name;
    std::function<void()> start;
    u16 code;
    std::vector<u8> payload;
};

class ManagementFixture : public SimFixture {
protected:
    void SetUp() override
    {
        SimFixture::SetUp();
        model = AddModel("MGMT-8P2T", 8, 2);
        device = MakeDevice(0x02AA00000001, model, 0x0A0000C8);
        device->SetLoggedIn(true);
    }

    // A switch of the fixture's model (or `row`), discovered and logged in.
    TDevice* SimDevice(TSimSwitch*& sw, int row = -1)
    {
        sw = &AddSwitch(0x02AA00000100 + net.Switches().size(), 0x0A000010 + static_cast<u32>(net.Switches().size()),
                        row < 0 ? model : row);
        TDevice* d = Discover(*sw);
        EXPECT_NE(d, nullptr);
        EXPECT_TRUE(d && Login(d, *sw));
        Forget();
        return d;
    }

    template <class S>
    void Start(TDevice* d = nullptr)
    {
        ASSERT_TRUE(StartSession<S>(d ? d : device, &wizard));
    }
    // Starts a change with its data on `device` (or d), answered by the test.
    template <class S, class... A>
    void StartWith(TDevice* d, const A&... data)
    {
        auto* s = new S();
        s->SetData(data...);
        ASSERT_TRUE(TSession::Start(std::unique_ptr<TSession>(s), d ? d : device, &wizard));
    }
    // Runs a change with its data against the simulated switch.
    template <class S, class... A>
    bool RunWith(TDevice* d, const A&... data)
    {
        auto* s = new S();
        s->SetData(data...);
        return Run(s, d, &wizard);
    }
    template <class S>
    bool RunGet(TDevice* d)
    {
        return Run(new S(), d, &wizard);
    }

    int Reply(u16 command, u16 status, const std::vector<u8>& payload, TDevice* d = nullptr)
    {
        TDevice* to = d ? d : device;
        return Deliver(to->GetIp(), MakeDatagram(command, status, to->GetMac(), payload));
    }
    int Reply(u16 command, u16 status, const TSimPayload& payload) { return Reply(command, status, payload.Data()); }

    // (code, status) of every report, in order.
    std::vector<std::pair<u16, u16>> Reports() const
    {
        std::vector<std::pair<u16, u16>> all;
        for (const TReportRecord& r : callback.reports)
            all.emplace_back(r.command, r.status);
        return all;
    }
    void RunReplyCases(std::span<const TReplyCase> cases)
    {
        for (const TReplyCase& c : cases) {
            SCOPED_TRACE(c.name);
            Forget();
            ASSERT_TRUE(c.start(device, &wizard));
            Reply(c.code, 0, c.reply);
            EXPECT_EQ(Reports(), (std::vector<std::pair<u16, u16>>{{c.code, c.reported}}));
            EXPECT_EQ(GetLiveSessionCount(), 0u);
            if (c.check)
                c.check(device);
        }
    }

    void RunRequestCases(std::span<const TRequestCase> cases)
    {
        for (const TRequestCase& c : cases) {
            SCOPED_TRACE(c.name);
            Forget();
            c.start();
            ASSERT_EQ(callback.sent.size(), 1u);
            EXPECT_EQ(callback.sent[0].Command(), c.code);
            EXPECT_EQ(callback.SentPayload(0), c.payload);
            DeleteAllLiveSessions();
        }
    }

    void Forget()
    {
        callback.sent.clear();
        callback.reports.clear();
        wizard.calls.clear();
    }

    int model = 0;
    TDevice* device = nullptr;
    TWizardRecorder wizard;
};

// A page of a list reply: `lead` bytes (zero unless given), then `rows`
// records made by `record(i)`.
template <class F>
std::vector<u8> ListPage(std::size_t rows, F record, std::vector<u8> lead = std::vector<u8>(4, 0))
{
    for (std::size_t i = 0; i < rows; ++i) {
        const std::vector<u8> r = record(i);
        lead.insert(lead.end(), r.begin(), r.end());
    }
    return lead;
}

} // namespace VeskTest
