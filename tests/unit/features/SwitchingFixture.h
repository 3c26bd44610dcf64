// Helpers for the switching feature tests: a reply handed to a freshly
// started Get, and what a change session sends.
#pragma once

#include "tests/unit/features/FeatureFixture.h"

#include <optional>

namespace VeskTest {

class SwitchingFixture : public FeatureFixture {
protected:
    // Starts Get session S on `on` (the fixture's 8-port, 2-trunk device by
    // default), answers it with one reply and returns the reported status.
    template <class S>
    u16 Read(const std::vector<u8>& payload, u16 status = 0, TDevice* on = nullptr)
    {
        Forget();
        TDevice* target = on ? on : device;
        EXPECT_TRUE(StartSession<S>(target, &wizard));
        Deliver(target->GetIp(), MakeDatagram(S::kCommand, status, target->GetMac(), payload));
        return callback.reports.empty() ? u16(0xFFFF) : callback.reports.back().status;
    }

    // Starts a prepared change session; the payload it sent, or nothing when
    // Start refused it (the session is then deleted).
    std::optional<std::vector<u8>> Sent(TSession* change, TDevice* on = nullptr)
    {
        Forget();
        if (!TSession::Start(std::unique_ptr<TSession>(change), on ? on : device, nullptr)) {
            return std::nullopt;
        }
        return SentPayload(0);
    }

    // A second device of another model.
    TDevice* OtherDevice(int ports, int trunkGroups, int pageSet)
    {
        const std::string id = "TestModel" + std::to_string(ports) + "_" + std::to_string(trunkGroups) + "_" +
                               std::to_string(pageSet);
        const int row = AddModel(id.c_str(), ports, trunkGroups, pageSet);
        ++m_Others;
        TDevice* d = MakeDevice(0x0011223300 + static_cast<u64>(m_Others), row, 0x0A000010 + static_cast<u32>(m_Others));
        d->SetLoggedIn(true);
        return d;
    }

    // One reply to a Get and the status it must give; the property's valid
    // flag must follow. `on` is the fixture's device unless given.
    struct TReadCase {
        const char* what;
        std::vector<u8> reply;
        u16 status;
        TDevice* on = nullptr;
    };
    template <class S, class P>
    void CheckReads(std::initializer_list<TReadCase> cases)
    {
        for (const TReadCase& c : cases) {
            SCOPED_TRACE(c.what);
            TDevice* target = c.on ? c.on : device;
            EXPECT_EQ(Read<S>(c.reply, 0, target), c.status);
            EXPECT_EQ(GetProperty<P>(target)->valid, c.status == kStatusOk ? 1 : 0);
        }
    }

    // The pages of a paged Get, with the status of each (missing: 0), and
    // what the table holds at the end.
    struct TPagedCase {
        const char* what;
        std::vector<std::vector<u8>> pages;
        std::vector<u16> statuses;
        u16 reported;
        std::size_t rows;
    };
    // Runs a paged Get over its pages: only the last one may end it and be
    // reported.
    template <class S, class P>
    void RunPaged(const TPagedCase& c)
    {
        SCOPED_TRACE(c.what);
        Forget();
        Start<S>();
        for (std::size_t i = 0; i < c.pages.size(); ++i) {
            EXPECT_TRUE(callback.reports.empty()) << "before page " << i;
            Reply(S::kCommand, i < c.statuses.size() ? c.statuses[i] : u16(0), c.pages[i]);
        }
        EXPECT_EQ(GetLiveSessionCount(), 0u);
        ASSERT_EQ(ReportedCodes(), std::vector<u16>{S::kCommand});
        EXPECT_EQ(callback.reports[0].status, c.reported);
        const P* p = GetProperty<P>(device);
        EXPECT_EQ(p->entries.size(), c.rows);
        EXPECT_EQ(p->valid, c.reported == kStatusOk ? 1 : 0);
    }

    static std::vector<u8> Repeat(std::size_t times, const std::vector<u8>& record)
    {
        std::vector<u8> all;
        for (std::size_t i = 0; i < times; ++i)
            all.insert(all.end(), record.begin(), record.end());
        return all;
    }

private:
    int m_Others = 0;
};

} // namespace VeskTest
