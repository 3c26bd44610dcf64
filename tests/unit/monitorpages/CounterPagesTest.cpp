// Port Statistics in both forms and Port Counters: the rows from the port
// status and the counters the switch reports, the chains that read them, the
// header sorts by unsigned value, and the clears of all ports or of one.
#include "tests/unit/monitorpages/MonitorWindow.h"

#include "tests/sim/SimSwitching.h"

#include "protocol/features/VeskMonitorPort.h"
#include "protocol/features/VeskPortName.h"
#include "protocol/features/VeskPortStatus.h"

#include <QPushButton>

#include <algorithm>

namespace MonitorTest {
namespace {

using VeskSim::TSimMonitorState;
using VeskSim::TSimPortsState;

constexpr Vesk::u32 kLargest = 0xFFFFFFFFu;

// The rows the switch's state calls for: caption, then the status texts
// (statistics pages), then `counters` counters of each shown port.
std::vector<QStringList> Expected(TSimSwitch& sw, bool withStatus, std::size_t counters, bool hideNamed,
                                  const std::array<const char*, 10>& types, bool secondHalfLast = true)
{
    const auto& ports = sw.State<TSimPortsState>();
    const auto& monitor = sw.State<TSimMonitorState>();
    std::vector<QStringList> rows;
    for (std::size_t i = 0; i < ports.status.size(); ++i) {
        if (hideNamed && ports.names[i] == "Port.XX")
            continue;
        QStringList row{QString::asprintf("Port.%02d", static_cast<int>(hideNamed ? rows.size() + 1 : i + 1))};
        if (withStatus)
            row << types[ports.status[i].media] << (ports.status[i].link ? "Up" : "Down")
                << (ports.status[i].state ? "Enable" : "Disable");
        // Every read adds (port index + counter + 1) to each detailed counter:
        // the half read first shows one read less than the other.
        for (std::size_t c = 0; c < counters; ++c) {
            const bool earlier = (c < 14) == secondHalfLast;
            row << QString::number(withStatus ? monitor.statistics[i][c]
                                              : monitor.counters[i][c] - (earlier ? static_cast<Vesk::u32>(i + c + 1) : 0));
        }
        rows.push_back(row);
    }
    return rows;
}

const std::array<const char*, 10> kTypes1 = {"N/A",   "1000TX", "1000SX", "1000LX", "100TX",
                                             "100SX", "100LX",  "mGBIC",  "GBIC",   "1GTX/mGBIC"};
const std::array<const char*, 10> kTypes2 = {"N/A",   "1000TX", "1GFiber", "1GFiber", "100TX",
                                             "100FX", "100FX",  "SFP",     "GBIC",    "1GTX/SFP"};

class CounterPages : public MonitorWindow {
protected:
    // Every media type on some port, a disabled port, and the largest counter.
    static void Vary(TSimSwitch& sw)
    {
        auto& ports = sw.State<TSimPortsState>();
        for (std::size_t i = 0; i < ports.status.size(); ++i)
            ports.status[i].media = static_cast<Vesk::u8>(i % 10);
        ports.status[1].state = 0;
        sw.State<TSimMonitorState>().statistics[2][2] = kLargest - 100;
    }
};

TEST_F(CounterPages, StatisticsShowEveryPortsStatusAndSixCounters)
{
    TSimSwitch& sw = AddSwitch(0);
    Vary(sw);
    ASSERT_TRUE(OpenPage("Monitor And Diagnostic/Port Statistics", "TModuleMonitorPort")) << w.Error();
    EXPECT_EQ(Cells("m_List"), Expected(sw, true, 6, false, kTypes1));
    EXPECT_EQ(sw.RequestCount(Vesk::kCmdPortStatusGet) > 0, true);
    EXPECT_EQ(sw.RequestCount(Vesk::kCmdMonitorPortGet), 1u);
}

TEST_F(CounterPages, SecondStatisticsFormLeavesOutHiddenPortsAndShowsNineCounters)
{
    TSimSwitch& sw = AddSwitch(3);
    Vary(sw);
    sw.State<TSimPortsState>().names[3] = "Port.XX";
    ASSERT_TRUE(OpenPage("Port/Port Statistics", "TModuleMonitorPort2")) << w.Error();
    EXPECT_EQ(Cells("m_List"), Expected(sw, true, 9, true, kTypes2));
}

TEST_F(CounterPages, HeadersSortCountersAsUnsignedNumbersOneWayThenTheOther)
{
    TSimSwitch& sw = AddSwitch(0);
    Vary(sw);
    ASSERT_TRUE(OpenPage("Monitor And Diagnostic/Port Statistics", "TModuleMonitorPort")) << w.Error();
    const QString largest = QString::number(sw.State<TSimMonitorState>().statistics[2][2]);
    ASSERT_GT(largest.toULongLong(), 0x7FFFFFFFull);
    constexpr int kRxGood = 6;
    ClickHeader("m_List", kRxGood);
    QStringList ascending = Column("m_List", kRxGood);
    EXPECT_EQ(ascending.back(), largest) << "the largest value sorts last, in full";
    EXPECT_TRUE(std::is_sorted(ascending.begin(), ascending.end(),
                               [](const QString& a, const QString& b) { return a.toULongLong() < b.toULongLong(); }));
    ClickHeader("m_List", kRxGood);
    EXPECT_EQ(Column("m_List", kRxGood).front(), largest);

    // Left and entered again: the choice holds for every refill.
    ASSERT_TRUE(w.OpenPage(w.PagePaths().front()) && w.OpenPage("Monitor And Diagnostic/Port Statistics"))
        << w.Error();
    EXPECT_EQ(Column("m_List", kRxGood).front(), QString::number(sw.State<TSimMonitorState>().statistics[2][2]));
    EXPECT_EQ(sw.RequestCount(Vesk::kCmdMonitorPortGet), 2u);
}

TEST_F(CounterPages, StatisticsClearZeroesEverySelectedSwitchAndTheListShowsTheFreshRead)
{
    TSimSwitch& first = AddSwitch(0);
    TSimSwitch& second = AddSwitch(0);
    ASSERT_TRUE(OpenPage("Monitor And Diagnostic/Port Statistics", "TModuleMonitorPort")) << w.Error();
    Click("m_Clear");
    for (TSimSwitch* sw : {&first, &second}) {
        EXPECT_EQ(sw->RequestCount(Vesk::kCmdMonitorPortClear), 1u);
        // Cleared, then one read's worth of traffic.
        EXPECT_EQ(sw->State<TSimMonitorState>().statistics[0][0], 1u);
    }
    EXPECT_EQ(Cells("m_List"), Expected(first, true, 6, false, kTypes1));
}

TEST_F(CounterPages, PortCountersShowTwentyEightCountersReadAfterThePortStatus)
{
    TSimSwitch& sw = AddSwitch(1);
    const int ports = sw.Model().type.PortNum;
    sw.State<TSimPortsState>().names[static_cast<std::size_t>(ports - 1)] = "Port.XX";
    ASSERT_TRUE(OpenPage("Port/Port Counters", "TModuleMonitorPortCounter")) << w.Error();
    EXPECT_EQ(sw.RequestCount(Vesk::kCmdMonitorPortCounterGet), 1u);
    EXPECT_EQ(sw.RequestCount(Vesk::kCmdMonitorPortCounter2Get), 1u);
    EXPECT_FALSE(Cells("m_List").empty());

    Trigger("acRefreshAll"); // the names too
    const auto rows = Expected(sw, false, 28, true, kTypes1);
    // Each half shows its own latest read, whichever of the two went last
    // (the other pages of the tree read the port status too, and each
    // status starts both halves again).
    const auto cells = Cells("m_List");
    EXPECT_TRUE(cells == rows || cells == Expected(sw, false, 28, true, kTypes1, false));
    EXPECT_EQ(static_cast<int>(rows.size()), ports - 1);

    ClickHeader("m_List", 1);
    EXPECT_EQ(Column("m_List", 0).front(), "Port.01") << "the counters list does not sort";
}

TEST_F(CounterPages, PortCountersClearOnlyTheChosenRowsPortOnEverySelectedSwitch)
{
    TSimSwitch& first = AddSwitch(4);
    TSimSwitch& second = AddSwitch(4);
    for (TSimSwitch* sw : {&first, &second})
        sw->State<TSimPortsState>().names[2] = "Port.XX";
    ASSERT_TRUE(OpenPage("Port/Port Counters", "TModuleMonitorPortCounter")) << w.Error();
    Trigger("acRefreshAll");

    Click("m_Clear");
    EXPECT_EQ(first.RequestCount(Vesk::kCmdMonitorPortCounterClear), 0u) << "no row chosen: nothing sent";

    ClickRow("m_List", 3); // the fourth row shows port index 4
    Click("m_Clear");
    for (TSimSwitch* sw : {&first, &second}) {
        ASSERT_EQ(sw->RequestCount(Vesk::kCmdMonitorPortCounterClear), 1u);
        const auto& counters = sw->State<TSimMonitorState>().counters;
        // Cleared, then both halves read again: each read is 5 packets on port index 4.
        EXPECT_EQ(counters[4][0], 10u);
        EXPECT_GT(counters[3][0], 10u);
    }
    EXPECT_EQ(Cells("m_List"), Expected(first, false, 28, true, kTypes1));
}

TEST_F(CounterPages, CountersThatFailedLeaveTheListEmptyAndADiscoveryDisablesThePage)
{
    TSimSwitch& sw = AddSwitch(0);
    sw.ForceStatus(Vesk::kCmdMonitorPortGet, 1, VeskSim::kForever);
    ASSERT_TRUE(OpenPage("Monitor And Diagnostic/Port Statistics", "TModuleMonitorPort")) << w.Error();
    EXPECT_TRUE(Page()->isVisible());
    EXPECT_TRUE(Cells("m_List").empty());
    EXPECT_TRUE(Find<QPushButton>("m_Clear")->isEnabled());

    sw.ClearFaults();
    Trigger("acRefreshAll");
    EXPECT_FALSE(Cells("m_List").empty());
    Trigger("acDiscovery");
    EXPECT_TRUE(Cells("m_List").empty());
    EXPECT_FALSE(Find<QPushButton>("m_Clear")->isEnabled());
}

} // namespace
} // namespace MonitorTest
