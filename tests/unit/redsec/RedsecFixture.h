// Tests of the redundancy, PoE and access-security features. `device` is a
// logged-in device of an 8-port model (10 secure IPs) whose replies a test
// writes byte by byte; SimDevice adds a simulated switch that the program
// discovered and logged in to.
#pragma once

#include "tests/fixtures/SimFixture.h"
#include "tests/sim/SimPayload.h"
#include "protocol/features/VeskFeature.h"
#include "protocol/features/VeskRedundancyRing.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace VeskTest {

using VeskSim::TSimPayload;
using VeskSim::TSimSwitch;

inline constexpr int kPorts = 8;
inline constexpr int kSecureIps = 10;

// One Get reply and what it must leave behind.
struct TGetCase {
    const char* name;
    std::vector<u8> reply;
    u16 status; // reported
    std::function<void(TDevice*)> check = nullptr;
    u16 deviceStatus = 0;
};

// A read, a change and the fresh read it starts, against a simulated switch.
struct TRoundTrip {
    const char* name;
    u16 getCode;
    std::function<bool(TDevice*)> get;
    std::function<void(TDevice*)> before; // checks after the first read
    u16 changeCode;
    std::function<bool(TDevice*)> change;
    std::function<void(TDevice*)> after; // checks after the fresh read
    int pageSet = 0;
};

class RedsecFixture : public SimFixture {
protected:
    void SetUp() override
    {
        SimFixture::SetUp();
        ResetRingSetPacing([this] { return callback.Now(); });
        model = AddModel("REDSEC-8P", kPorts, 2);
        device = MakeDevice(0x02BB00000001, model, 0x0A0000C8);
        device->SetLoggedIn(true);
    }

    // A switch of the model of row `row` (the fixture's by default),
    // discovered and logged in.
    TDevice* SimDevice(TSimSwitch*& sw, int row = -1)
    {
        const std::size_t n = net.Switches().size();
        sw = &AddSwitch(0x02BB00000100 + n, 0x0A000020 + static_cast<u32>(n), row < 0 ? model : row);
        TDevice* d = Discover(*sw);
        EXPECT_NE(d, nullptr);
        EXPECT_TRUE(d && Login(d, *sw));
        Forget();
        return d;
    }

    template <class S>
    bool StartOn(TDevice* d)
    {
        return StartSession<S>(d, &wizard);
    }
    // Starts a change with its data; false when Start refused it (deleted).
    template <class S, class... A>
    bool StartWith(TDevice* d, const A&... data)
    {
        auto* s = new S();
        s->SetData(data...);
        if (TSession::Start(std::unique_ptr<TSession>(s), d, &wizard))
            return true;
        return false;
    }
    // Runs a session against the simulated switches; true when started.
    template <class S, class... A>
    bool RunOn(TDevice* d, const A&... data)
    {
        auto* s = new S();
        if constexpr (sizeof...(A) > 0)
            s->SetData(data...);
        return Run(s, d, &wizard);
    }

    int Reply(u16 command, u16 status, const std::vector<u8>& payload, TDevice* d = nullptr)
    {
        TDevice* to = d ? d : device;
        return Deliver(to->GetIp(), MakeDatagram(command, status, to->GetMac(), payload));
    }

    std::vector<u8> SentPayload(std::size_t n = 0) const { return callback.SentPayload(n); }
    std::vector<u16> SentCommands() const { return callback.SentCommands(); }
    // (code, status) of every report, in order.
    std::vector<std::pair<u16, u16>> Reports() const
    {
        std::vector<std::pair<u16, u16>> all;
        for (const TReportRecord& r : callback.reports)
            all.emplace_back(r.command, r.status);
        return all;
    }
    // Runs Get S on an empty property P for every case: one report of the
    // Get's code with the case's status, the valid flag 1 exactly when that
    // status is 0, then the case's own checks.
    template <class S, class P>
    void CheckGets(const std::vector<TGetCase>& cases)
    {
        for (const TGetCase& c : cases) {
            SCOPED_TRACE(c.name);
            Forget();
            *GetProperty<P>(device) = P{};
            ASSERT_TRUE(StartOn<S>(device));
            Reply(S::kCommand, c.deviceStatus, c.reply);
            EXPECT_EQ(Reports(), (std::vector<std::pair<u16, u16>>{{S::kCommand, c.status}}));
            EXPECT_EQ(GetProperty<P>(device)->valid, c.status == 0 ? 1 : 0);
            if (c.check)
                c.check(device);
        }
    }

    // Each case on a switch of its own, of an 8-port model of its page set:
    // the Get reports 0, the change reports 0 and then its Get reports 0.
    void CheckRoundTrips(const std::vector<TRoundTrip>& cases)
    {
        for (const TRoundTrip& c : cases) {
            SCOPED_TRACE(c.name);
            const std::string id = std::string("REDSEC-SIM-") + c.name;
            TSimSwitch* sw = nullptr;
            TDevice* d = SimDevice(sw, AddModel(id.c_str(), kPorts, 2, c.pageSet));
            ASSERT_NE(d, nullptr);
            ASSERT_TRUE(c.get(d));
            ASSERT_EQ(Reports(), (std::vector<std::pair<u16, u16>>{{c.getCode, 0}}));
            c.before(d);
            Forget();
            ASSERT_TRUE(c.change(d));
            EXPECT_EQ(Reports(), (std::vector<std::pair<u16, u16>>{{c.changeCode, 0}, {c.getCode, 0}}));
            c.after(d);
            EXPECT_EQ(GetLiveSessionCount(), 0u);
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

inline std::vector<u8> Concat(std::initializer_list<std::vector<u8>> parts)
{
    std::vector<u8> all;
    for (const auto& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}
inline std::vector<u8> Repeat(const std::vector<u8>& part, std::size_t times)
{
    std::vector<u8> all;
    for (std::size_t i = 0; i < times; ++i)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}
inline std::vector<u8> Be16Bytes(u16 v) { return {u8(v >> 8), u8(v)}; }
inline std::vector<u8> Be32Bytes(u32 v) { return {u8(v >> 24), u8(v >> 16), u8(v >> 8), u8(v)}; }
inline std::vector<u8> Field(const std::string& text, std::size_t width)
{
    std::vector<u8> bytes(text.begin(), text.end());
    bytes.resize(width, 0);
    return bytes;
}

using TReports = std::vector<std::pair<u16, u16>>;

} // namespace VeskTest
