// Reading a simulated switch's configuration back, the unusual preset, and
// the failed-read and write-count helpers the page tour judges pages with.
#include "tests/sim/SimBasics.h"
#include "tests/sim/SimReadBack.h"
#include "tests/sim/SimUnusual.h"
#include "tests/sim/SimVlan.h"

#include "tests/fixtures/FakeSessionCallback.h"
#include "tests/fixtures/ProtocolFixture.h"

#include "protocol/VeskCommands.h"
#include "tests/unit/sim/SimReplies.h"

#include <gtest/gtest.h>

namespace {

using namespace VeskSim;
using VeskTest::MacOf;

using SimTest::kPeer;

using SimTest::StatusOf;

TSimSwitch NewSwitch(int pageSet)
{
    return TSimSwitch(MacOf(0x020000000001), 0x0A4D000A, TSimModel::FromText("ALDER-10TX", 10, 3, pageSet));
}

// Every read compared is a command the switch answers with status 0, on a
// factory switch and on an unusual one of each page-set type.
TEST(SimReadBack, ReadsEveryConfigurationCommandWithoutAFault)
{
    for (int pageSet = 0; pageSet < 6; ++pageSet) {
        for (bool unusual : {false, true}) {
            SCOPED_TRACE("page set " + std::to_string(pageSet) + (unusual ? ", unusual" : ""));
            TSimSwitch sw = NewSwitch(pageSet);
            if (unusual)
                MakeUnusual(sw);
            const TSimConfiguration first = ReadConfiguration(sw);
            ASSERT_EQ(first.size(), SimConfigurationReads().size());
            for (const auto& [command, replies] : first) {
                EXPECT_NE(FindSimCommand(command), nullptr) << command;
                ASSERT_FALSE(replies.empty()) << command;
                for (const TDatagram& d : replies)
                    EXPECT_EQ(StatusOf(d), 0) << command;
            }
            EXPECT_EQ(ConfigurationDifference(first, ReadConfiguration(sw)), "");
            EXPECT_FALSE(sw.IsLoggedIn(kPeer)) << "reading logs nobody in";
        }
    }
}

TEST(SimReadBack, NamesTheReadsWhoseRepliesDiffer)
{
    TSimSwitch sw = NewSwitch(1);
    const TSimConfiguration before = ReadConfiguration(sw);
    sw.State<TSimVlanState>().managementVlan = 7;
    sw.State<TSimSystemState>().contact = "x";
    // Header 12, logged-in flag, three 256-byte texts before the contact.
    EXPECT_EQ(ConfigurationDifference(before, ReadConfiguration(sw)), "0x0104 at byte 789, 0x0406 at byte 14");
}

TEST(SimReadBack, UnusualSwitchHoldsFullWidthTextsAndEveryVlan)
{
    TSimSwitch sw = NewSwitch(1);
    MakeUnusual(sw);
    const std::string& name = sw.State<TSimSystemState>().name;
    EXPECT_EQ(name.size(), 256u);
    EXPECT_EQ(name.find('\0'), std::string::npos);
    EXPECT_TRUE(std::any_of(name.begin(), name.end(), [](char c) { return static_cast<u8>(c) > 0x7F; }));
    const auto& vlan = sw.State<TSimVlanState>();
    EXPECT_EQ(vlan.vlans.size(), 4094u);
    const u32 last = 1u << 9;
    EXPECT_TRUE(std::all_of(vlan.vlans.begin(), vlan.vlans.end(),
                            [&](const auto& v) { return ((v.second.tagged | v.second.untagged) & last) != 0; }));
    EXPECT_EQ(SimUnusualText("ab", 1), "a");
}

// Reads are refused, Find, Ping2 and changes still answered; only changes
// addressed to the switch from that sender count as writes.
TEST(SimReadBack, FailedReadsAndCountedWrites)
{
    TSimSwitch sw = NewSwitch(1);
    sw.SetLoggedIn(kPeer, true);
    FailReads(sw);
    const auto ask = [&](u16 command, u32 sender = kPeer, Vesk::TMacAddr mac = {}) {
        const auto replies =
            sw.Handle(VeskTest::MakeDatagram(command, 0, mac.IsZero() ? sw.Mac() : mac, std::vector<u8>(4, 0)), sender);
        return replies.empty() ? u16{0xFFFF} : StatusOf(replies.front());
    };
    struct Case {
        u16 command;
        u16 status;
    };
    const Case cases[] = {
        {0x0104, kSimRefused}, {0x0408, kSimRefused}, {0x0203, kSimRefused}, {Vesk::kCmdSipGet, kSimRefused},
        {Vesk::kCmdFind, 0},   {Vesk::kCmdPing2, 0},  {0x0509, 0}, // a priority mode set
    };
    for (const Case& c : cases)
        EXPECT_EQ(ask(c.command), c.status) << c.command;
    EXPECT_EQ(WritesReceived(sw, kPeer), std::vector<u16>{0x0509});
    ask(0x0509, kPeer + 1);                    // another sender
    ask(0x0509, kPeer, MacOf(0x020000000009)); // another switch
    EXPECT_EQ(WritesReceived(sw, kPeer), std::vector<u16>{0x0509});
    EXPECT_TRUE(IsSimWrite(0x0409) && IsSimWrite(Vesk::kCmdPing2) == false && IsSimWrite(Vesk::kCmdLogin) == false);
}

} // namespace
