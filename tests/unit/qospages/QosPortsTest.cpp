// The traffic prioritization pages that send one byte per port: the first
// form's COS page (the 802.1p map and a default priority per port in one
// block), and the port pages with switches of different port counts
// selected together, and with ports the switch names "Port.XX".
#include "tests/unit/qospages/QosWindow.h"

#include "pages/common/SelectedSend.h"

#include "protocol/VeskDevice.h"
#include "protocol/features/VeskPortName.h"
#include "protocol/features/VeskQos.h"
#include "protocol/features/VeskQos2.h"
#include "tests/sim/SimSwitching.h"

#include <QLabel>

#include <algorithm>

namespace QosTest {
namespace {

const char* const kCosPage = "Traffic Prioritization/COS Settings";
const char* const kQos2PortPage = "Protocol/Qos Mode/Default Ingress Port Priority Mapping";

template <std::size_t N>
std::vector<Vesk::u8> Bytes(const std::array<Vesk::u8, N>& a)
{
    return {a.begin(), a.end()};
}

TEST(QosCosPage, ShowsTheMapAndEachPortsDefaultPriority)
{
    TQosWindow win;
    TSimSwitch& sw = win.AddSwitch(0);
    Qos(sw).cosMap = {3, 2, 1, 0, 0, 1, 2, 3};
    Qos(sw).portDefaultPriority.back() = 7;
    ASSERT_TRUE(win.OpenPage(kCosPage)) << win.Error();

    EXPECT_EQ(win.Column("m_CosList", 0), QStringList({"Priority.00", "Priority.01", "Priority.02", "Priority.03",
                                                       "Priority.04", "Priority.05", "Priority.06", "Priority.07"}));
    EXPECT_EQ(win.Column("m_CosList", 1),
              QStringList({"High", "Middle", "Low", "Lowest", "Lowest", "Low", "Middle", "High"}));
    const QStringList ports = win.Column("m_PortList", 0);
    ASSERT_EQ(ports.size(), static_cast<int>(Qos(sw).portDefaultPriority.size()));
    EXPECT_EQ(ports.front(), "Port.01");
    EXPECT_EQ(ports.back(), QString::asprintf("Port.%02d", static_cast<int>(ports.size())));
    EXPECT_EQ(win.Column("m_PortList", 1).back(), "Priority.07");
    for (const char* name : {"m_CosMapping", "m_CosMappingLabel", "m_PortPriority", "m_PortPriorityLabel"})
        EXPECT_FALSE(win.Find<QWidget>(name)->isEnabled()) << name << " waits for a row";
}

// Each section's header steps its own rows, wrapping at its own count of
// values: 4 queues above, 8 priorities below. Apply sends both sections.
TEST(QosCosPage, HeadersStepTheirSectionAndApplySendsBoth)
{
    TQosWindow win;
    TSimSwitch& sw = win.AddSwitch(0);
    Qos(sw).cosMap.fill(3);
    std::fill(Qos(sw).portDefaultPriority.begin(), Qos(sw).portDefaultPriority.end(), 7);
    ASSERT_TRUE(win.OpenPage(kCosPage)) << win.Error();

    win.ClickHeader("m_CosList", 1);
    win.ClickHeader("m_PortList", 1);
    EXPECT_EQ(win.Column("m_CosList", 1), QStringList(8, "Lowest"));
    const int ports = static_cast<int>(Qos(sw).portDefaultPriority.size());
    EXPECT_EQ(win.Column("m_PortList", 1), QStringList(ports, "Priority.00"));

    win.ClickRow("m_PortList", 2);
    win.Choose("m_PortPriority", 5);
    win.ClickRow("m_CosList", 7);
    win.Choose("m_CosMapping", 2);
    win.Apply();

    EXPECT_EQ(Bytes(Qos(sw).cosMap), std::vector<Vesk::u8>({0, 0, 0, 0, 0, 0, 0, 2}));
    std::vector<Vesk::u8> wanted(static_cast<std::size_t>(ports), 0);
    wanted[2] = 5;
    EXPECT_EQ(Qos(sw).portDefaultPriority, wanted);
    const auto* set = sw.LastRequest(Vesk::kCmdQosCosSet);
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->PayloadSize(), 8u + static_cast<std::size_t>(ports));
    EXPECT_EQ(win.Column("m_PortList", 1)[2], "Priority.05") << "read again after the answer";
}

TEST(QosCosPage, UnreadMapShowsLowestAndPriorityZero)
{
    TQosWindow win;
    TSimSwitch& sw = win.AddSwitch(0);
    Qos(sw).cosMap.fill(3);
    sw.ForceStatus(Vesk::kCmdQosCosGet, 1);
    ASSERT_TRUE(win.OpenPage(kCosPage)) << win.Error();
    EXPECT_EQ(win.Column("m_CosList", 1), QStringList(8, "Lowest"));
    EXPECT_EQ(win.Column("m_PortList", 1),
              QStringList(static_cast<int>(Qos(sw).portDefaultPriority.size()), "Priority.00"));
    EXPECT_EQ(win.w.services.boxes, std::vector<QString>{"Retrieve device info failed!"});
    EXPECT_FALSE(win.Find<QPushButton>("m_Apply")->isEnabled());
}

// Switches of one model selected together all take the rows the target's
// page shows; a port named "Port.XX", on the target (not shown) or on the
// other switch itself, keeps each switch's own value.
TEST(QosPortPages, EverySelectedSwitchOfTheTargetsPortCountTakesTheShownRows)
{
    TQosWindow win;
    TSimSwitch& first = win.AddSwitch(1);
    TSimSwitch& second = win.AddSwitch(1);
    for (TSimSwitch* sw : {&first, &second})
        sw->State<VeskSim::TSimPortsState>().names[17] = "Port.XX";
    second.State<VeskSim::TSimPortsState>().names[2] = "Port.XX";
    Qos(first).port2Priority[17] = 6;
    std::fill(Qos(second).port2Priority.begin(), Qos(second).port2Priority.end(), 4);
    ASSERT_TRUE(win.OpenPage(kQos2PortPage)) << win.Error();
    EXPECT_EQ(win.Column("m_ListView", 1).front(), "OFF") << "the first selected switch's values";

    win.ClickHeader("m_ListView", 1);
    win.Apply();
    EXPECT_TRUE(win.w.services.boxes.empty());
    std::vector<Vesk::u8> wanted(Qos(first).port2Priority.size(), 1);
    wanted[17] = 6;
    EXPECT_EQ(Qos(first).port2Priority, wanted);
    wanted[2] = wanted[17] = 4;
    EXPECT_EQ(Qos(second).port2Priority, wanted);
}

// A block of one byte per port fits only the models with exactly that many
// ports: the others are left as they were and named.
TEST(QosPortPages, ASwitchWithAnotherPortCountIsLeftAsItWas)
{
    struct TCase {
        const char* path;
        const char* list;
        int targetType, otherType;
        std::vector<Vesk::u8>& (*table)(TSimSwitch&);
    };
    const TCase cases[] = {
        {"Traffic Prioritization/Port Based Priority", "m_ListView", 0, 3,
         [](TSimSwitch& sw) -> std::vector<Vesk::u8>& { return Qos(sw).portQueue; }},
        {kCosPage, "m_PortList", 0, 3,
         [](TSimSwitch& sw) -> std::vector<Vesk::u8>& { return Qos(sw).portDefaultPriority; }},
        {kQos2PortPage, "m_ListView", 1, 4,
         [](TSimSwitch& sw) -> std::vector<Vesk::u8>& { return Qos(sw).port2Priority; }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.path);
        TQosWindow win;
        TSimSwitch& target = win.AddSwitch(c.targetType);
        TSimSwitch& other = win.AddSwitch(c.otherType);
        ASSERT_NE(c.table(target).size(), c.table(other).size());
        ASSERT_TRUE(win.OpenPage(c.path)) << win.Error();
        const std::vector<Vesk::u8> otherBefore = c.table(other);
        win.ClickHeader(c.list, 1);
        win.Apply();
        EXPECT_EQ(c.table(target), std::vector<Vesk::u8>(c.table(target).size(), 1));
        EXPECT_EQ(c.table(other), otherBefore);
        EXPECT_EQ(win.w.services.boxes, std::vector<QString>{"Nothing was sent to " +
                                                             Pages::SwitchName(Vesk::FindDevice(other.Mac(), false)) +
                                                             ": " + Pages::kLeftOtherPortCount + "."});
    }
}

// Ports named "Port.XX" have no row; the rows are numbered without a gap,
// and Apply still sends a byte for each port, the switch's own value for
// those without a row. Without the names every port has a row.
TEST(QosPortPages, PortsNamedPortXXHaveNoRowButKeepTheirPlaceInTheBlock)
{
    struct TCase {
        const char* name;
        std::vector<int> hidden; // port indexes
        bool namesFail;
    };
    const TCase cases[] = {
        {"the last two", {16, 17}, false},
        {"one in the middle", {2}, false},
        {"names not read", {2}, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TQosWindow win;
        TSimSwitch& sw = win.AddSwitch(1);
        auto& names = sw.State<VeskSim::TSimPortsState>().names;
        std::vector<Vesk::u8>& priorities = Qos(sw).port2Priority;
        const int ports = static_cast<int>(priorities.size());
        ASSERT_EQ(ports, 18);
        for (int port = 0; port < ports; ++port)
            priorities[static_cast<std::size_t>(port)] = static_cast<Vesk::u8>(1 + port % 8);
        for (int port : c.hidden)
            names[static_cast<std::size_t>(port)] = "Port.XX";
        if (c.namesFail)
            sw.ForceStatus(Vesk::kCmdPortNameGet, 1, 100);
        ASSERT_TRUE(win.OpenPage(kQos2PortPage)) << win.Error();

        // The rows show the shown ports' values in port order, numbered 1, 2, ...
        std::vector<int> shown;
        for (int port = 0; port < ports; ++port)
            if (c.namesFail || std::find(c.hidden.begin(), c.hidden.end(), port) == c.hidden.end())
                shown.push_back(port);
        QStringList keys, values;
        for (std::size_t row = 0; row < shown.size(); ++row) {
            keys << QString::asprintf("Port.%02d", static_cast<int>(row) + 1);
            values << (QStringList{"OFF"} +
                       QStringList{"Priority.00", "Priority.01", "Priority.02", "Priority.03", "Priority.04",
                                   "Priority.05", "Priority.06",
                                   "Priority.07"})[priorities[static_cast<std::size_t>(shown[row])]];
        }
        EXPECT_EQ(win.Column("m_ListView", 0), keys);
        EXPECT_EQ(win.Column("m_ListView", 1), values);

        win.ClickRow("m_ListView", 0);
        win.Choose("m_Priority", 8);
        win.Apply();
        std::vector<Vesk::u8> wanted(static_cast<std::size_t>(ports), 0);
        for (int port = 0; port < ports; ++port)
            wanted[static_cast<std::size_t>(port)] = static_cast<Vesk::u8>(1 + port % 8);
        wanted[static_cast<std::size_t>(shown.front())] = 8;
        EXPECT_EQ(priorities, wanted) << "a port without a row keeps its value";
    }
}

} // namespace
} // namespace QosTest
