// Handing out the host addresses of a range: what is skipped, where the
// range ends, and the plans that cannot give any address.
#include "protocol/VeskAddressPlan.h"

#include "protocol/VeskAddress.h"
#include "tests/fixtures/Ipv4.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Vesk::TAddressPlanResult;
using Vesk::u32;

using VeskTest::Ip;

// Turns the planned addresses into dotted text, so a failed comparison prints readable addresses
// rather than raw numbers.
std::vector<std::string> Texts(const std::vector<u32>& addresses)
{
    std::vector<std::string> out;
    for (u32 ip : addresses)
        out.push_back(Vesk::IpToString(ip));
    return out;
}

// Each case runs one request through PlanAddresses and checks both the result code and the exact
// addresses. kShort means some addresses were found but fewer than the devices asked for, and
// kNoUsableHost means none were found. kReversed and kBadMask refuse the request outright.
TEST(AddressPlan, HandsOutUsableHostsInRangeOrder)
{
    struct TCase {
        const char* what;
        const char *begin, *end, *mask;
        std::vector<const char*> skip;
        // At most this many addresses come back, so zero devices gives kComplete with an empty
        // list.
        std::size_t devices;
        // kShort still carries the addresses it did find, while kNoUsableHost, kReversed and
        // kBadMask carry none.
        TAddressPlanResult result;
        std::vector<std::string> addresses;
    };
    const TCase cases[] = {
        {"the network address is skipped",
         "10.0.1.0",
         "10.0.1.255",
         "255.255.255.0",
         {},
         3,
         TAddressPlanResult::kComplete,
         {"10.0.1.1", "10.0.1.2", "10.0.1.3"}},
        {"gateway and DNS servers are skipped",
         "10.0.1.0",
         "10.0.1.255",
         "255.255.255.0",
         {"10.0.1.2", "10.0.1.1", "0.0.0.0"},
         3,
         TAddressPlanResult::kComplete,
         {"10.0.1.3", "10.0.1.4", "10.0.1.5"}},
        {"the computer's own address, when the caller skips it",
         "192.168.5.10",
         "192.168.5.20",
         "255.255.255.0",
         {"192.168.5.11"},
         2,
         TAddressPlanResult::kComplete,
         {"192.168.5.10", "192.168.5.12"}},
        {"broadcast and network between two subnets",
         "10.0.1.254",
         "10.0.2.1",
         "255.255.255.0",
         {},
         3,
         TAddressPlanResult::kShort,
         {"10.0.1.254", "10.0.2.1"}},
        {"every fourth pair under a /30",
         "10.0.0.0",
         "10.0.0.15",
         "255.255.255.252",
         {},
         5,
         TAddressPlanResult::kComplete,
         {"10.0.0.1", "10.0.0.2", "10.0.0.5", "10.0.0.6", "10.0.0.9"}},
        {"more devices than addresses",
         "10.0.0.10",
         "10.0.0.11",
         "255.255.255.0",
         {},
         5,
         TAddressPlanResult::kShort,
         {"10.0.0.10", "10.0.0.11"}},
        {"one address, begin equal to end",
         "10.0.0.10",
         "10.0.0.10",
         "255.255.255.0",
         {},
         1,
         TAddressPlanResult::kComplete,
         {"10.0.0.10"}},
        {"no devices", "10.0.0.10", "10.0.0.20", "255.255.255.0", {}, 0, TAddressPlanResult::kComplete, {}},
        {"the loopback block is passed over",
         "126.255.255.253",
         "128.0.0.2",
         "255.0.0.0",
         {},
         4,
         TAddressPlanResult::kComplete,
         {"126.255.255.253", "126.255.255.254", "128.0.0.1", "128.0.0.2"}},
        {"a range ending at 255.255.255.255 does not wrap",
         "255.255.255.252",
         "255.255.255.255",
         "255.255.255.0",
         {},
         5,
         TAddressPlanResult::kShort,
         {"255.255.255.252", "255.255.255.253", "255.255.255.254"}},
        {"0.0.0.0 is no host",
         "0.0.0.0",
         "0.0.0.2",
         "255.255.255.0",
         {},
         3,
         TAddressPlanResult::kShort,
         {"0.0.0.1", "0.0.0.2"}},
        {"a wide range costs only the devices",
         "1.0.0.1",
         "223.255.255.254",
         "255.0.0.0",
         {},
         3,
         TAddressPlanResult::kComplete,
         {"1.0.0.1", "1.0.0.2", "1.0.0.3"}},
        {"/32 over a wide range",
         "1.0.0.1",
         "223.255.255.254",
         "255.255.255.255",
         {},
         3,
         TAddressPlanResult::kNoUsableHost,
         {}},
        {"/31 has no host besides network and broadcast",
         "10.0.0.0",
         "10.0.0.255",
         "255.255.255.254",
         {},
         1,
         TAddressPlanResult::kNoUsableHost,
         {}},
        {"a range of one network address",
         "10.0.0.0",
         "10.0.0.0",
         "255.255.255.0",
         {},
         1,
         TAddressPlanResult::kNoUsableHost,
         {}},
        {"a range of the loopback block only",
         "127.0.0.1",
         "127.255.255.254",
         "255.255.0.0",
         {},
         1,
         TAddressPlanResult::kNoUsableHost,
         {}},
        {"every host skipped",
         "10.0.0.1",
         "10.0.0.2",
         "255.255.255.252",
         {"10.0.0.1", "10.0.0.2"},
         1,
         TAddressPlanResult::kNoUsableHost,
         {}},
        {"reversed", "10.0.0.9", "10.0.0.1", "255.255.255.0", {}, 1, TAddressPlanResult::kReversed, {}},
        {"reversed across the top",
         "255.255.255.254",
         "0.0.0.1",
         "255.255.255.0",
         {},
         1,
         TAddressPlanResult::kReversed,
         {}},
        {"holes in the mask", "10.0.0.1", "10.0.0.9", "255.0.255.0", {}, 1, TAddressPlanResult::kBadMask, {}},
        {"no mask", "10.0.0.1", "10.0.0.9", "0.0.0.0", {}, 1, TAddressPlanResult::kBadMask, {}},
    };
    for (const TCase& c : cases) {
        // All cases share one test body, so this labels any failure below with the case
        // description.
        SCOPED_TRACE(c.what);
        Vesk::TAddressPlanRequest request;
        request.begin = Ip(c.begin);
        request.end = Ip(c.end);
        request.mask = Ip(c.mask);
        for (const char* s : c.skip)
            request.skip.push_back(Ip(s));
        request.devices = c.devices;
        const Vesk::TAddressPlan plan = Vesk::PlanAddresses(request);
        EXPECT_EQ(plan.result, c.result);
        // Comparing the lists also checks order: every expected list runs through the range from
        // begin upward.
        EXPECT_EQ(Texts(plan.addresses), c.addresses);
    }
}

} // namespace
