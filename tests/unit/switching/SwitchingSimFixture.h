// Switching features end to end: the real sessions and dispatcher against
// simulated switches of three page sets.
#pragma once

#include "tests/fixtures/SimFixture.h"
#include "tests/sim/SimSwitching.h"

#include <gtest/gtest.h>

namespace VeskTest {

class SwitchingSim : public SimFixture {
protected:
    void SetUp() override
    {
        SimFixture::SetUp();
        pageSet0 = AddModel("ALDER-8TX", 8, 2, 0);
        pageSet1 = AddModel("CEDAR-10G", 10, 4, 1);
        pageSet3 = AddModel("DOGWOOD-12", 12, 3, 3);
    }

    // A discovered, logged-in switch of that model row.
    TDevice* Ready(int row, VeskSim::TSimSwitch** sw = nullptr)
    {
        ++m_Hosts;
        VeskSim::TSimSwitch& s = AddSwitch(0x020000000000u + m_Hosts, 0xC0A80100 + m_Hosts, row);
        if (sw)
            *sw = &s;
        TDevice* d = Discover(s);
        EXPECT_NE(d, nullptr);
        if (d) {
            EXPECT_TRUE(Login(d, s));
        }
        return d;
    }

    // Runs a session to its end and returns the status of the last report of
    // `code` (0xFFFF when there was none).
    u16 RunFor(u16 code, TSession* session, TDevice* d)
    {
        callback.reports.clear();
        EXPECT_TRUE(Run(session, d));
        for (auto it = callback.reports.rbegin(); it != callback.reports.rend(); ++it)
            if (it->command == code)
                return it->status;
        return 0xFFFF;
    }
    template <class S>
    u16 RunGet(TDevice* d)
    {
        return RunFor(S::kCommand, new S, d);
    }

    int pageSet0 = 0;
    int pageSet1 = 0;
    int pageSet3 = 0;

private:
    u32 m_Hosts = 0;
};

} // namespace VeskTest
