// The VLAN pages in the real main window on simulated switches: the VLAN
// mode, the 802.1Q settings, the 802.1Q port settings with their packets, the
// port-based groups and the VLAN table, each filled from the first selected
// switch and sent to every selected one.
#include "tests/unit/snmpvlanpages/PageSteps.h"

#include "tests/sim/SimSwitching.h"
#include "tests/sim/SimVlan.h"
#include "tests/window/RowSteps.h"

#include "protocol/VeskTypes.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSet>
#include <QSpinBox>

#include <algorithm>
#include <cstring>
#include <vector>

namespace SnmpVlanTest {
namespace {

using Vesk::u16;
using Vesk::u32;
using VeskSim::TSimSwitch;
using VeskSim::TSimVlanState;

// Page-set type 0 places the VLAN pages under "VLAN"; the others under
// "Protocol/Vlan".
const QString kMode0 = "VLAN";
const QString k8021q0 = "VLAN/802.1Q VLAN";
const QString kPorts0 = "VLAN/802.1Q VLAN/Port Configuration";
const QString kGroups0 = "VLAN/Port Based VLAN";
const QString kTable0 = "VLAN/VLAN Table";
QString InVlan(const QString& caption) { return "Protocol/Vlan/" + caption; }

TSimVlanState& Vlans(TSimSwitch& sw) { return sw.State<TSimVlanState>(); }
std::vector<std::string>& PortNames(TSimSwitch& sw) { return sw.State<VeskSim::TSimPortsState>().names; }

// VLAN 1 untagged on every port but 1 and 2; port 1 tagged in 2, 3 and 4;
// port 2 untagged in 5.
void SampleVlans(TSimSwitch& sw)
{
    TSimVlanState& s = Vlans(sw);
    s.vlans.clear();
    s.vlans[1] = {0xFFFFFFF9u, 0};
    for (u16 vlan : {u16{2}, u16{3}, u16{4}})
        s.vlans[vlan] = {0, 0x2};
    s.vlans[5] = {0x4, 0};
    s.hybridPorts = 0;
}

QSet<QString> Distinct(const QStringList& cells) { return QSet<QString>(cells.begin(), cells.end()); }

// The word lists of every port settings Set the switch received, in order.
std::vector<std::vector<u16>> PortPackets(const TSimSwitch& sw)
{
    std::vector<std::vector<u16>> packets;
    for (const TSimSwitch::TRecord& r : sw.Requests())
        if (r.Command() == 0x0409) {
            std::vector<u16> words;
            for (std::size_t i = 0; i + 1 < r.PayloadSize(); i += 2)
                words.push_back(Vesk::GetBE16(r.Payload() + i));
            packets.push_back(std::move(words));
        }
    return packets;
}

// The groups of a word list, read by position: port and link type (0 for
// port 0 as an Access port), untagged VLAN, then tagged VLANs up to a 0.
std::vector<std::vector<u16>> Groups(const std::vector<u16>& words)
{
    std::vector<std::vector<u16>> groups;
    std::size_t i = 0;
    while (i + 2 < words.size()) {
        std::vector<u16> group{words[i], words[i + 1]};
        for (i += 2; i < words.size() && words[i] != 0; ++i)
            group.push_back(words[i]);
        ++i;
        groups.push_back(std::move(group));
    }
    return groups;
}

// ---- VLAN mode -----------------------------------------------------------------

class VlanModePage : public TPageTest {};

TEST_F(VlanModePage, ShowsTheFirstSwitchsModeAndSetsTheChosenOneOnEverySelectedSwitch)
{
    TSimSwitch& a = AddSwitch(0);
    TSimSwitch& b = AddSwitch(0);
    Vlans(a).mode = 2;
    Vlans(b).mode = 0;
    ASSERT_TRUE(Open({&a, &b}, kMode0)) << w.Error();
    EXPECT_EQ(Get<QComboBox>("m_Mode")->currentText(), "802.1Q");
    EXPECT_TRUE(Enabled("m_Mode") && Enabled("m_Apply"));

    const std::size_t reads = a.RequestCount(0x0400);
    Choose("m_Mode", "Port Based");
    Click("m_Apply");
    EXPECT_EQ(Vlans(a).mode, 1);
    EXPECT_EQ(Vlans(b).mode, 1);
    // Each switch's answer brings a fresh read, which the page shows.
    EXPECT_EQ(a.RequestCount(0x0400), reads + 1);
    EXPECT_EQ(Get<QComboBox>("m_Mode")->currentText(), "Port Based");
}

TEST_F(VlanModePage, ShowsDisableWhenTheModeCannotBeReadAndKeepsApplyOff)
{
    TSimSwitch& sw = AddSwitch(1);
    Vlans(sw).mode = 2;
    sw.ForceStatus(0x0400, 1, 10);
    ASSERT_TRUE(Open({&sw}, InVlan("VLAN"))) << w.Error();
    EXPECT_EQ(Get<QComboBox>("m_Mode")->currentText(), "Disable");
    EXPECT_TRUE(Enabled("m_Mode"));
    EXPECT_FALSE(Enabled("m_Apply"));
}

// ---- 802.1Q settings ----------------------------------------------------------------

class Vlan8021qPage : public TPageTest {};

TEST_F(Vlan8021qPage, FillsGvrpAndTheManagementVlanAndSendsThemToEverySelectedSwitch)
{
    TSimSwitch& a = AddSwitch(1);
    TSimSwitch& b = AddSwitch(1);
    Vlans(a).gvrp = 1;
    Vlans(a).managementVlan = 7;
    ASSERT_TRUE(Open({&a, &b}, InVlan("802.1Q VLAN"))) << w.Error();
    EXPECT_EQ(Get<QComboBox>("m_Gvrp")->currentText(), "Enable");
    EXPECT_EQ(Get<QSpinBox>("m_Vid")->value(), 7);

    Choose("m_Gvrp", "Disable");
    SetSpin("m_Vid", 300);
    Click("m_Apply");
    for (TSimSwitch* sw : {&a, &b}) {
        EXPECT_EQ(Vlans(*sw).gvrp, 0);
        EXPECT_EQ(Vlans(*sw).managementVlan, 300);
    }
    EXPECT_EQ(Get<QSpinBox>("m_Vid")->value(), 300);
}

// The management VLAN shown goes to every selected switch; a switch that
// refuses it (its VLAN exists on the first switch only) is named, the others
// take it.
TEST_F(Vlan8021qPage, NamesASwitchThatRefusesTheShownSettings)
{
    TSimSwitch& a = AddSwitch(1);
    TSimSwitch& b = AddSwitch(1);
    TSimSwitch& c = AddSwitch(1);
    Vlans(a).managementVlan = 7;
    b.ForceStatus(0x0407, 0x0001);
    ASSERT_TRUE(Open({&a, &b, &c}, InVlan("802.1Q VLAN"))) << w.Error();
    Click("m_Apply");
    EXPECT_EQ(TakeBoxes(), QStringList{"802.1Q VLAN: the change was not confirmed by " + SwitchName(b) +
                                       ": refused, Error: 0x0001."});
    EXPECT_EQ(Vlans(b).managementVlan, 1);
    EXPECT_EQ(Vlans(c).managementVlan, 7);
}

// The page serves switches in 802.1Q mode, and one whose mode is not known;
// Apply needs the settings read, which only a switch in 802.1Q mode gives.
TEST(Vlan8021qPageModes, IsEnabledOnlyFor8021qOrAnUnknownMode)
{
    struct TCase {
        int mode; // -1: the mode cannot be read
        bool enabled;
        const char* gvrp;
        int vid;
    };
    for (const TCase& c : {TCase{0, false, "Disable", 0}, TCase{1, false, "Disable", 0}, TCase{2, true, "Enable", 9},
                           TCase{-1, true, "Disable", 0}}) {
        SCOPED_TRACE(c.mode);
        TPageSteps steps;
        TSimSwitch& sw = steps.AddSwitch(0);
        Vlans(sw).gvrp = 1;
        Vlans(sw).managementVlan = 9;
        Vlans(sw).mode = static_cast<Vesk::u8>(c.mode < 0 ? 2 : c.mode);
        if (c.mode < 0)
            sw.ForceStatus(0x0400, 1, 10);
        ASSERT_TRUE(steps.Open({&sw}, k8021q0)) << steps.w.Error();
        for (const char* name : {"m_Gvrp", "m_Vid", "m_Label1", "m_Label2", "m_Label3"})
            EXPECT_EQ(steps.Enabled(name), c.enabled) << name;
        EXPECT_EQ(steps.Enabled("m_Apply"), c.mode == 2);
        EXPECT_EQ(steps.Get<QComboBox>("m_Gvrp")->currentText(), c.gvrp);
        EXPECT_EQ(steps.Get<QSpinBox>("m_Vid")->value(), c.vid);
    }
}

// ---- 802.1Q port settings ---------------------------------------------------------

class VlanPortSettingsPage : public TPageTest {};

TEST_F(VlanPortSettingsPage, ListsEveryPortWithItsLinkTypeAndVlans)
{
    TSimSwitch& sw = AddSwitch(0);
    SampleVlans(sw);
    Vlans(sw).hybridPorts = 0x2;
    ASSERT_TRUE(Open({&sw}, kPorts0)) << w.Error();
    EXPECT_EQ(Column("m_ListView", 0),
              (QStringList{"Port.01", "Port.02", "Port.03", "Port.04", "Port.05", "Port.06", "Port.07", "Port.08",
                           "Trunk.01", "Trunk.02", "Trunk.03", "Trunk.04"}));
    EXPECT_EQ(Column("m_ListView", 1).mid(0, 3), (QStringList{"Access", "Hybrid", "Access"}));
    EXPECT_EQ(Column("m_ListView", 2).mid(0, 3), (QStringList{"1", "1", "5"}));
    EXPECT_EQ(Column("m_ListView", 3).mid(0, 3), (QStringList{"", "2,3,4", ""}));
    // Nothing chosen yet: the editors wait for a row.
    EXPECT_FALSE(Enabled("m_Type") || Enabled("m_Untagged") || Enabled("m_Tagged"));
    EXPECT_TRUE(Enabled("m_Apply"));

    ClickRow("m_ListView", 1);
    EXPECT_EQ(Get<QComboBox>("m_Type")->currentText(), "Hybrid");
    EXPECT_EQ(Get<QLineEdit>("m_Tagged")->text(), "2,3,4");
    EXPECT_TRUE(Enabled("m_Type") && Enabled("m_Untagged") && Enabled("m_Tagged"));
}

// A port named "Port.XX" has no row; on page-set types 3 and 4 the ports
// after it take its bit in the switch's masks, "802.1Q" reads "Trunk Link".
TEST(VlanPortSettingsModels, LeavesOutHiddenPortsAndCountsBitsAsTheModelDoes)
{
    struct TCase {
        int pageSetType;
        QString path;
        QStringList third; // the row of port index 2: link type, untagged, tagged
    };
    for (const TCase& c : {TCase{0, kPorts0, {"Access", "5", ""}},
                           TCase{3, InVlan("Port Configuration"), {"Trunk Link", "1", "2,3,4"}}}) {
        SCOPED_TRACE(c.pageSetType);
        TPageSteps steps;
        TSimSwitch& sw = steps.AddSwitch(c.pageSetType);
        SampleVlans(sw);
        PortNames(sw)[1] = "Port.XX";
        ASSERT_TRUE(steps.Open({&sw}, c.path)) << steps.w.Error();
        const QStringList names = steps.Column("m_ListView", 0);
        ASSERT_GE(names.size(), 2);
        EXPECT_FALSE(names.contains("Port.XX"));
        EXPECT_EQ(names[1], "Port.03");
        EXPECT_EQ((QStringList{steps.Column("m_ListView", 1)[1], steps.Column("m_ListView", 2)[1],
                               steps.Column("m_ListView", 3)[1]}),
                  c.third);
    }
}

TEST_F(VlanPortSettingsPage, SendsTaggedVlansAsTypedOrRefusesTheWholeText)
{
    struct TCase {
        QString typed;
        std::vector<u16> sent; // empty: refused
    };
    const TCase cases[] = {
        {"2, 3,,4 ", {2, 3, 4}},
        {"7 7,,9", {7, 7, 9}},
        {" 5abc", {}},
        {"2,3,14q", {}}, // not VLAN 14: a slip the operator is told of
        {"+5", {}},
        {"0", {}},
        {"4095", {}},
        {"-1", {}},
        {"abc", {}},
        {"3,99999999999999999999", {}},
    };
    TSimSwitch& sw = AddSwitch(0);
    SampleVlans(sw);
    ASSERT_TRUE(Open({&sw}, kPorts0)) << w.Error();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        const std::size_t before = sw.RequestCount(0x0409);
        ClickRow("m_ListView", 0);
        Choose("m_Type", "Hybrid");
        Type("m_Tagged", c.typed);
        ASSERT_TRUE(Enabled("m_Apply"));
        Click("m_Apply");
        if (c.sent.empty()) {
            EXPECT_EQ(TakeBoxes(), QStringList{"Wrong tagged VIDs format!"});
            EXPECT_EQ(sw.RequestCount(0x0409), before);
            continue;
        }
        EXPECT_TRUE(TakeBoxes().isEmpty());
        ASSERT_EQ(sw.RequestCount(0x0409), before + 1);
        std::vector<u16> first{0x0002, 1}; // port 0, Hybrid; untagged VLAN 1
        first.insert(first.end(), c.sent.begin(), c.sent.end());
        EXPECT_EQ(Groups(PortPackets(sw).back()).front(), first);
    }
}

TEST_F(VlanPortSettingsPage, KeepsApplyDisabledWhileATaggedPortNamesNoVlan)
{
    TSimSwitch& sw = AddSwitch(0);
    SampleVlans(sw);
    ASSERT_TRUE(Open({&sw}, kPorts0)) << w.Error();
    ClickRow("m_ListView", 0);
    SetSpin("m_Untagged", 12);
    Choose("m_Type", "802.1Q");
    // 802.1Q: untagged only in VLAN 1, and the tagged VLANs still to be typed.
    EXPECT_EQ(Get<QSpinBox>("m_Untagged")->value(), 1);
    EXPECT_FALSE(Enabled("m_Untagged"));
    EXPECT_EQ(Column("m_ListView", 2)[0], "1");
    EXPECT_FALSE(Enabled("m_Apply"));
    Type("m_Tagged", "9");
    EXPECT_TRUE(Enabled("m_Apply"));
    Type("m_Tagged", "");
    EXPECT_FALSE(Enabled("m_Apply"));
    // Access: no tagged VLANs at all.
    Choose("m_Type", "Access");
    EXPECT_FALSE(Enabled("m_Tagged"));
    EXPECT_TRUE(Get<QLineEdit>("m_Tagged")->text().isEmpty());
    EXPECT_TRUE(Enabled("m_Apply"));
}

TEST_F(VlanPortSettingsPage, LinkTypeHeaderStepsEveryRowAfterTheFirstRowsType)
{
    TSimSwitch& sw = AddSwitch(0);
    SampleVlans(sw);
    Vlans(sw).hybridPorts = 0x1;
    Vlans(sw).vlans[6] = {0, 0xFFF}; // every port tagged in 6: port 0 Hybrid
    ASSERT_TRUE(Open({&sw}, kPorts0)) << w.Error();
    ASSERT_EQ(Column("m_ListView", 1)[0], "Hybrid");
    ClickHeader("m_ListView", 1);
    EXPECT_EQ(Distinct(Column("m_ListView", 1)), QSet<QString>{"Access"});
    EXPECT_EQ(Distinct(Column("m_ListView", 3)), QSet<QString>{""});
    ClickHeader("m_ListView", 1);
    EXPECT_EQ(Distinct(Column("m_ListView", 1)), QSet<QString>{"802.1Q"});
    EXPECT_EQ(Distinct(Column("m_ListView", 2)), QSet<QString>{"1"});
    EXPECT_EQ(sw.RequestCount(0x0409), 0u); // nothing is sent before Apply
}

// Every port tagged in 100 VLANs: rows of 103 words each, six fill a packet,
// the seventh would reach 700.
void TagEveryPortIn100Vlans(TSimSwitch& sw)
{
    Vlans(sw).vlans.clear();
    Vlans(sw).vlans[1] = {0xFFFFFFFFu, 0};
    for (u16 vlan = 2; vlan <= 101; ++vlan)
        Vlans(sw).vlans[vlan] = {0, 0xFFFFFFFFu};
}

// Every listed port goes out, to every selected switch.
TEST_F(VlanPortSettingsPage, SplitsLongSettingsIntoPacketsOfWholePortsForEverySelectedSwitch)
{
    TSimSwitch& a = AddSwitch(4);
    TSimSwitch& b = AddSwitch(4);
    for (TSimSwitch* sw : {&a, &b})
        TagEveryPortIn100Vlans(*sw);
    ASSERT_TRUE(Open({&a, &b}, InVlan("Port Configuration"))) << w.Error();
    // 28 ports and 8 trunk groups: the masks name the first 32 only.
    ASSERT_EQ(Rows("m_ListView"), 32);
    ClickHeader("m_ListView", 1); // 802.1Q to Hybrid
    Click("m_Apply");
    for (TSimSwitch* sw : {&a, &b}) {
        const auto packets = PortPackets(*sw);
        ASSERT_EQ(packets.size(), 6u);
        std::size_t groups = 0;
        for (const auto& packet : packets) {
            EXPECT_LT(packet.size(), 700u);
            EXPECT_EQ(packet.back(), 0);
            groups += Groups(packet).size();
        }
        EXPECT_EQ(groups, 32u);
        EXPECT_EQ(Vlans(*sw).hybridPorts, 0xFFFFFFFFu);
        EXPECT_EQ(Vlans(*sw).vlans[50].tagged, 0xFFFFFFFFu);
    }
}

// A switch that refuses every packet of the change is named once.
TEST_F(VlanPortSettingsPage, NamesASwitchThatRefusesThePacketsOnce)
{
    TSimSwitch& a = AddSwitch(4);
    TSimSwitch& b = AddSwitch(4);
    for (TSimSwitch* sw : {&a, &b})
        TagEveryPortIn100Vlans(*sw);
    b.ForceStatus(0x0409, 0x0001, 6);
    ASSERT_TRUE(Open({&a, &b}, InVlan("Port Configuration"))) << w.Error();
    ClickHeader("m_ListView", 1);
    Click("m_Apply");
    EXPECT_EQ(b.RequestCount(0x0409), 6u);
    EXPECT_EQ(TakeBoxes(), QStringList{"Port Configuration: the change was not confirmed by " + SwitchName(b) +
                                       ": refused, Error: 0x0001."});
    EXPECT_EQ(Vlans(a).hybridPorts, 0xFFFFFFFFu);
}

// Choosing a row loads it into the editors and changes nothing: a tagged
// list longer than any edit limit stays whole, an 802.1Q port keeps its
// untagged VLAN. Apply sends every listed port as the list shows it; a port
// in no untagged VLAN (the trunk groups here) cannot go as it is and goes
// only once edited, so it stays as it is on every selected switch.
TEST_F(VlanPortSettingsPage, ChoosingRowsChangesNothingAndApplySendsTheListedPortsAsShown)
{
    TSimSwitch& a = AddSwitch(4);
    TSimSwitch& b = AddSwitch(4);
    for (TSimSwitch* sw : {&a, &b}) {
        TSimVlanState& s = Vlans(*sw);
        s.vlans.clear();
        s.vlans[1] = {0x0FFFFFF8u, 0}; // ports 3 to 27; the trunk groups nowhere untagged
        for (u16 vlan = 2; vlan <= 1000; ++vlan)
            s.vlans[vlan] = {0, 0x1}; // port 0 tagged in 999 VLANs
        s.vlans[1001] = {0x1, 0};
        s.vlans[7] = {0x2, 0}; // port 1: untagged in 7,
        s.vlans[8] = {0, 0x2}; // tagged in 8
        s.vlans[9] = {0x4, 0}; // port 2: Access in 9
        s.hybridPorts = 0;
    }
    ASSERT_TRUE(Open({&a, &b}, InVlan("Port Configuration"))) << w.Error();
    const QStringList cells = Column("m_ListView", 3);
    ClickRow("m_ListView", 0);
    EXPECT_GT(Get<QLineEdit>("m_Tagged")->text().size(), 1023);
    ClickRow("m_ListView", 1);
    EXPECT_EQ(Get<QSpinBox>("m_Untagged")->value(), 7);
    ClickRow("m_ListView", 30);
    EXPECT_EQ(Column("m_ListView", 3), cells) << "no row changed";
    EXPECT_EQ(Column("m_ListView", 2)[1], "7");

    ClickRow("m_ListView", 2);
    Choose("m_Type", "Hybrid");
    Type("m_Tagged", "3000");
    Click("m_Apply");
    EXPECT_TRUE(TakeBoxes().isEmpty());
    for (TSimSwitch* sw : {&a, &b}) {
        std::vector<std::vector<u16>> groups;
        for (const auto& packet : PortPackets(*sw))
            for (auto& group : Groups(packet))
                groups.push_back(std::move(group));
        ASSERT_EQ(groups.size(), 28u) << "the 28 ports, no trunk group";
        EXPECT_EQ(groups[0].size(), 998u) << "port 0 whole: untagged in 1001, tagged in 996";
        EXPECT_EQ(groups[2], (std::vector<u16>{0x0202, 9, 3000}));
        TSimVlanState& s = Vlans(*sw);
        EXPECT_EQ(s.vlans[1000].tagged, 0x1u) << "port 0 is still tagged in every VLAN";
        EXPECT_EQ(s.vlans[7].untagged, 0x2u);
        EXPECT_EQ(s.vlans[1].untagged & 0xF0000000u, 0u) << "the trunk groups joined no VLAN";
        EXPECT_EQ(s.vlans[3000].tagged, 0x4u);
    }
}

TEST_F(VlanPortSettingsPage, AVlanJoinedHereIsListedInTheVlanTableAfterTheFreshRead)
{
    TSimSwitch& sw = AddSwitch(0);
    SampleVlans(sw);
    ASSERT_TRUE(Open({&sw}, kPorts0)) << w.Error();
    ClickRow("m_ListView", 3);
    Choose("m_Type", "802.1Q");
    Type("m_Tagged", "300");
    Click("m_Apply");
    EXPECT_EQ(Column("m_ListView", 3)[3], "300"); // the page read the table again
    ASSERT_TRUE(w.OpenPage(kTable0)) << w.Error();
    const int row = static_cast<int>(Column("m_List", 1).indexOf("300"));
    ASSERT_GE(row, 0);
    EXPECT_EQ(Column("m_List", 3)[row], "Port.04");
}

TEST_F(VlanPortSettingsPage, StaysEmptyAndDisabledOutside8021qMode)
{
    TSimSwitch& sw = AddSwitch(0);
    Vlans(sw).mode = 1;
    ASSERT_TRUE(Open({&sw}, kPorts0)) << w.Error();
    EXPECT_EQ(Rows("m_ListView"), 0);
    EXPECT_FALSE(Enabled("m_ListView") || Enabled("m_Apply"));
}

// ---- Port-based groups ----------------------------------------------------------

// Three groups on a switch in port-based mode.
void SampleGroups(TSimSwitch& sw)
{
    TSimVlanState& s = Vlans(sw);
    s.mode = 1;
    s.portGroups.rows = {VeskSim::SimPortGroupRecord(10, 0x5, "lab"), VeskSim::SimPortGroupRecord(20, 0x2, "office"),
                         VeskSim::SimPortGroupRecord(30, 0x80000008u, "spare")};
}

// Clicks every member port item whose selection differs from the wanted one
// (a click toggles an item of the list).
void SelectPorts(TPageSteps& steps, std::initializer_list<int> items)
{
    auto* ports = steps.Get<QListWidget>("m_Ports");
    for (int row = 0; ports && row < ports->count(); ++row)
        if (ports->item(row)->isSelected() != (std::find(items.begin(), items.end(), row) != items.end()))
            WindowTest::ClickRow(ports, row);
    steps.w.Settle();
}

// A group of the first port typed in and added.
void AddGroup(TPageSteps& steps, int vid, const char* name)
{
    steps.Type("m_GroupName", name);
    steps.SetSpin("m_Vid", vid);
    SelectPorts(steps, {0});
    steps.Click("m_Add");
}

// The VLAN ids of the switch's groups, in its order.
QStringList Vids(TSimSwitch& sw)
{
    QStringList vids;
    for (const auto& r : Vlans(sw).portGroups.rows)
        vids << QString::number(Vesk::GetBE16(r.data()));
    return vids;
}

class PortBasedVlanPage : public TPageTest {
protected:
    void SelectPorts(std::initializer_list<int> items) { SnmpVlanTest::SelectPorts(*this, items); }
    // The switch's group of a VLAN: members and name; members ~0 when none.
    static std::pair<u32, std::string> Group(const TSimSwitch& sw, u16 vlan)
    {
        auto& s = const_cast<TSimSwitch&>(sw).State<TSimVlanState>();
        for (const auto& r : s.portGroups.rows)
            if (Vesk::GetBE16(r.data()) == vlan)
                return {Vesk::GetBE32(r.data() + 2),
                        std::string(reinterpret_cast<const char*>(r.data() + 6),
                                    strnlen(reinterpret_cast<const char*>(r.data() + 6), 16))};
        return {~0u, {}};
    }
};

TEST_F(PortBasedVlanPage, ListsTheGroupsWithTheirMemberPorts)
{
    TSimSwitch& sw = AddSwitch(0);
    SampleGroups(sw);
    PortNames(sw)[2] = "Port.XX";
    ASSERT_TRUE(Open({&sw}, kGroups0)) << w.Error();
    EXPECT_EQ(Column("m_List", 0), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(Column("m_List", 1), (QStringList{"lab", "office", "spare"}));
    EXPECT_EQ(Column("m_List", 2), (QStringList{"10", "20", "30"}));
    // Hidden ports and bits past the port records add nothing.
    EXPECT_EQ(Column("m_List", 3), (QStringList{"Port.01", "Port.02", "Port.04"}));
    auto* ports = Get<QListWidget>("m_Ports");
    ASSERT_EQ(ports->count(), 11); // 8 ports and 4 trunk groups, one hidden
    EXPECT_EQ(ports->item(2)->text(), "Port.04");
    EXPECT_FALSE(Enabled("m_Add") || Enabled("m_Edit") || Enabled("m_Delete"));
}

TEST_F(PortBasedVlanPage, EnablesAddEditAndDeleteByWhatTheEditorsHold)
{
    struct TCase {
        const char* name;
        int vid;
        std::initializer_list<int> ports;
        bool add, edit, del;
    };
    const TCase cases[] = {
        {"", 99, {0}, false, false, false}, {"new", 99, {}, false, false, false}, {"new", 99, {0}, true, false, false},
        {"", 10, {}, false, false, true},   {"x", 10, {0, 3}, false, true, true},
    };
    TSimSwitch& sw = AddSwitch(0);
    SampleGroups(sw);
    ASSERT_TRUE(Open({&sw}, kGroups0)) << w.Error();
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.vid));
        Type("m_GroupName", c.name);
        SetSpin("m_Vid", c.vid);
        SelectPorts(c.ports);
        EXPECT_EQ(Enabled("m_Add"), c.add);
        EXPECT_EQ(Enabled("m_Edit"), c.edit);
        EXPECT_EQ(Enabled("m_Delete"), c.del);
    }
}

TEST_F(PortBasedVlanPage, AddsEditsAndDeletesAGroupOnEverySelectedSwitch)
{
    TSimSwitch& a = AddSwitch(0);
    TSimSwitch& b = AddSwitch(0);
    SampleGroups(a);
    SampleGroups(b);
    ASSERT_TRUE(Open({&a, &b}, kGroups0)) << w.Error();

    Type("m_GroupName", "a-rather-long-group-name");
    SetSpin("m_Vid", 40);
    SelectPorts({0, 1});
    Click("m_Add");
    for (TSimSwitch* sw : {&a, &b})
        EXPECT_EQ(Group(*sw, 40), std::make_pair(0x3u, std::string("a-rather-long-gr"))); // 16 bytes reach it
    EXPECT_EQ(Column("m_List", 2), (QStringList{"10", "20", "30", "40"}));

    ClickRow("m_List", 0);
    EXPECT_EQ(Get<QLineEdit>("m_GroupName")->text(), "lab");
    EXPECT_EQ(Get<QSpinBox>("m_Vid")->value(), 10);
    auto* ports = Get<QListWidget>("m_Ports");
    EXPECT_TRUE(ports->item(0)->isSelected() && ports->item(2)->isSelected() && !ports->item(1)->isSelected());
    EXPECT_TRUE(Enabled("m_Edit") && Enabled("m_Delete") && !Enabled("m_Add"));
    Type("m_GroupName", "bench");
    SelectPorts({4});
    Click("m_Edit");
    for (TSimSwitch* sw : {&a, &b})
        EXPECT_EQ(Group(*sw, 10), std::make_pair(0x10u, std::string("bench")));

    SetSpin("m_Vid", 20);
    Click("m_Delete");
    for (TSimSwitch* sw : {&a, &b})
        EXPECT_EQ(Group(*sw, 20).first, ~0u);
    EXPECT_EQ(Column("m_List", 1), (QStringList{"bench", "spare", "a-rather-long-gr"}));
}

// An edited group takes on each switch the member ports the page lists and
// keeps that switch's own others (a port named "Port.XX" on the first); a
// switch without the group refuses the edit and is named.
TEST_F(PortBasedVlanPage, EditKeepsEachSwitchsUnlistedMembersAndNamesASwitchWithoutTheGroup)
{
    TSimSwitch& a = AddSwitch(0);
    TSimSwitch& b = AddSwitch(0);
    SampleGroups(a);
    PortNames(a)[2] = "Port.XX";
    Vlans(b).mode = 1;
    Vlans(b).portGroups.rows = {VeskSim::SimPortGroupRecord(10, 0x2, "lab")};
    ASSERT_TRUE(Open({&a, &b}, kGroups0)) << w.Error();

    ClickRow("m_List", 0); // group 10: ports 1 and 3, the third one hidden
    SelectPorts({1});
    Click("m_Edit");
    EXPECT_TRUE(TakeBoxes().isEmpty());
    EXPECT_EQ(Group(a, 10).first, 0x6u) << "its hidden port stays a member";
    EXPECT_EQ(Group(b, 10).first, 0x2u) << "the third port is not its member";

    ClickRow("m_List", 1); // group 20, on the first switch only
    Type("m_GroupName", "desk");
    Click("m_Edit");
    EXPECT_EQ(TakeBoxes(), QStringList{"Port Based VLAN: the change was not confirmed by " + SwitchName(b) +
                                       ": refused, Error: 0x0001."});
    EXPECT_EQ(Group(a, 20).second, "desk");
    EXPECT_EQ(Group(b, 20).first, ~0u);
}

// The page on two switches that both hold the sample groups.
bool OpenWithGroups(TPageSteps& steps, TSimSwitch& a, TSimSwitch& b)
{
    SampleGroups(a);
    SampleGroups(b);
    return steps.Open({&a, &b}, kGroups0);
}

// A change sent while a read of that switch's groups is still on its way:
// both report under the table's code, the read first. Each is told for what
// it is, on the shown switch and on a second one: a refused change names its
// switch, a refused read is a failed read of the shown switch, and the page
// ends up showing the groups the shown switch holds.
TEST(PortBasedVlanChanges, TellsAChangesReportFromAReadOfTheGroupsStillOnItsWay)
{
    struct TCase {
        const char* what;
        int slow;    // the switch whose read is on its way: 0 the shown one
        u16 refused; // what it refuses: the read (0x402) or the change (0x403)
        int named;   // the switch the change failure names; -1 none
        bool readFailure;
    };
    const TCase cases[] = {
        {"shown switch refuses the change", 0, 0x0403, 0, false},
        {"second switch refuses the change", 1, 0x0403, 1, false},
        {"shown switch refuses the read", 0, 0x0402, -1, true},
        {"second switch refuses the read", 1, 0x0402, -1, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        TPageSteps steps;
        TSimSwitch& a = steps.AddSwitch(0);
        TSimSwitch& b = steps.AddSwitch(0);
        ASSERT_TRUE(OpenWithGroups(steps, a, b)) << steps.w.Error();
        TSimSwitch& slow = c.slow == 0 ? a : b;
        // The read after the first change stays on its way ...
        slow.HoldReplies(1, 0x0402);
        if (c.refused == 0x0402)
            slow.ForceStatus(0x0402, 0x1100);
        AddGroup(steps, 40, "first");
        ASSERT_EQ(slow.HeldCount(), 1u);
        // ... and the second change is answered after it.
        if (c.refused == 0x0403)
            slow.ForceStatus(0x0403, 0x1100);
        slow.HoldReplies(1, 0x0403);
        AddGroup(steps, 50, "second");
        ASSERT_EQ(slow.HeldCount(), 2u);
        EXPECT_TRUE(steps.TakeBoxes().isEmpty());
        steps.w.net.ReleaseHeld();
        steps.w.Settle();

        QStringList boxes;
        if (c.named >= 0)
            boxes << "Port Based VLAN: the change was not confirmed by " + SwitchName(c.named == 0 ? a : b) +
                         ": refused, Error: 0x1100.";
        if (c.readFailure)
            boxes << "Retrieve vlan port info failed!";
        EXPECT_EQ(steps.TakeBoxes().join("\n").toStdString(), boxes.join("\n").toStdString());
        EXPECT_EQ(steps.Column("m_List", 2).join(" ").toStdString(), Vids(a).join(" ").toStdString());
        EXPECT_EQ(Vids(slow).contains("50"), c.refused != 0x0403);
    }
}

// Two Adds to one switch: the first is never answered, the second is still
// on its way when the first times out. Each change ends by its own report:
// the switch is named once, for the first, and holds the second.
TEST(PortBasedVlanChanges, TwoAddsToOneSwitchEndByTheirOwnReports)
{
    constexpr Vesk::u64 kTimeOut = Vesk::kDefaultSessionTimeoutMs;
    TPageSteps steps;
    TSimSwitch& a = steps.AddSwitch(0);
    TSimSwitch& b = steps.AddSwitch(0);
    ASSERT_TRUE(OpenWithGroups(steps, a, b)) << steps.w.Error();
    b.DropReplies(1, 0x0403);
    AddGroup(steps, 40, "first");
    steps.w.services.AdvanceClock(kTimeOut / 2);
    steps.w.Settle();
    b.HoldReplies(1, 0x0403);
    AddGroup(steps, 50, "second");
    ASSERT_EQ(b.HeldCount(), 1u);
    EXPECT_TRUE(steps.TakeBoxes().isEmpty());

    steps.w.services.AdvanceClock(kTimeOut / 2 + 1000);
    steps.w.Settle();
    steps.w.net.ReleaseHeld();
    steps.w.Settle();
    EXPECT_EQ(steps.TakeBoxes().join("\n").toStdString(),
              ("Port Based VLAN: the change was not confirmed by " + SwitchName(b) +
               ": no answer came (Timeout); the change may have been made.")
                  .toStdString());
    EXPECT_TRUE(Vids(b).contains("40") && Vids(b).contains("50"));
}

TEST(PortBasedVlanModes, IsDisabledIn8021qModeAndSaysWhenTheGroupsCannotBeRead)
{
    {
        TPageSteps steps;
        TSimSwitch& sw = steps.AddSwitch(0);
        Vlans(sw).mode = 2;
        ASSERT_TRUE(steps.Open({&sw}, kGroups0)) << steps.w.Error();
        EXPECT_EQ(steps.Rows("m_List"), 0);
        EXPECT_EQ(steps.Get<QListWidget>("m_Ports")->count(), 0);
        EXPECT_FALSE(steps.Enabled("m_List") || steps.Enabled("m_GroupName") || steps.Enabled("m_Vid"));
        EXPECT_TRUE(steps.TakeBoxes().isEmpty());
    }
    TPageSteps steps;
    TSimSwitch& sw = steps.AddSwitch(0);
    Vlans(sw).mode = 1;
    sw.ForceStatus(0x0402, 1, 10);
    ASSERT_TRUE(steps.Open({&sw}, kGroups0)) << steps.w.Error();
    // At every fill of the page: once per chain of Gets that ends in the table.
    const QStringList boxes = steps.TakeBoxes();
    EXPECT_FALSE(boxes.isEmpty());
    EXPECT_EQ(boxes.count("Retrieve vlan port info failed!"), boxes.size());
    EXPECT_EQ(steps.Rows("m_List"), 0);
    EXPECT_EQ(steps.Get<QListWidget>("m_Ports")->count(), 12);
    // A complete group typed for a VID is not sent: the groups were not read.
    steps.Type("m_GroupName", "typed");
    steps.SetSpin("m_Vid", 10);
    steps.Get<QListWidget>("m_Ports")->item(0)->setSelected(true);
    EXPECT_FALSE(steps.Enabled("m_Add") || steps.Enabled("m_Edit") || steps.Enabled("m_Delete"));
}

TEST_F(PortBasedVlanPage, HeaderClicksSortAscendingThenDescendingPerColumn)
{
    TSimSwitch& sw = AddSwitch(0);
    SampleGroups(sw);
    ASSERT_TRUE(Open({&sw}, kGroups0)) << w.Error();
    ClickHeader("m_List", 1);
    EXPECT_EQ(Column("m_List", 1), (QStringList{"lab", "office", "spare"}));
    ClickHeader("m_List", 1);
    EXPECT_EQ(Column("m_List", 1), (QStringList{"spare", "office", "lab"}));
    ClickHeader("m_List", 3); // masks 0x5, 0x2, 0x80000008 as unsigned numbers
    EXPECT_EQ(Column("m_List", 2), (QStringList{"20", "10", "30"}));
}

// ---- VLAN table ----------------------------------------------------------------------

class VlanTablePage : public TPageTest {};

TEST(VlanTableModes, ListsTheVlansOfTheSwitchsMode)
{
    {
        TPageSteps steps; // 802.1Q: untagged and tagged ports
        TSimSwitch& sw = steps.AddSwitch(0);
        SampleVlans(sw);
        Vlans(sw).vlans[7] = {0x80000000u, 0x5};
        ASSERT_TRUE(steps.Open({&sw}, kTable0)) << steps.w.Error();
        EXPECT_EQ(steps.Column("m_List", 1), (QStringList{"1", "2", "3", "4", "5", "7"}));
        const QStringList untagged = steps.Column("m_List", 2);
        EXPECT_TRUE(untagged[0].startsWith("Port.01, Port.04, Port.05")) << untagged[0].toStdString();
        EXPECT_EQ(untagged[5], ""); // a bit past the port names adds nothing
        EXPECT_EQ(steps.Column("m_List", 3)[5], "Port.01, Port.03");
        EXPECT_EQ(steps.Column("m_List", 3)[1], "Port.02");
    }
    {
        TPageSteps steps; // port based: the groups, no tagged ports
        TSimSwitch& sw = steps.AddSwitch(1);
        Vlans(sw).mode = 1;
        Vlans(sw).portGroups.rows = {VeskSim::SimPortGroupRecord(10, 0x5, "lab")};
        ASSERT_TRUE(steps.Open({&sw}, InVlan("VLAN Table"))) << steps.w.Error();
        EXPECT_EQ(steps.Column("m_List", 1), QStringList{"10"});
        EXPECT_EQ(steps.Column("m_List", 2), QStringList{"Port.01, Port.03"});
        EXPECT_EQ(steps.Column("m_List", 3), QStringList{""});
    }
    TPageSteps steps; // disabled
    TSimSwitch& sw = steps.AddSwitch(0);
    Vlans(sw).mode = 0;
    ASSERT_TRUE(steps.Open({&sw}, kTable0)) << steps.w.Error();
    EXPECT_EQ(steps.TakeBoxes(), QStringList{"VLAN Not Enabled!"});
    EXPECT_EQ(steps.Rows("m_List"), 0);
}

TEST_F(VlanTablePage, SortsByVlanIdAndKeepsTheSortForTheNextFill)
{
    TSimSwitch& sw = AddSwitch(0);
    SampleVlans(sw);
    ASSERT_TRUE(Open({&sw}, kTable0)) << w.Error();
    ClickHeader("m_List", 1);
    ClickHeader("m_List", 1);
    EXPECT_EQ(Column("m_List", 1), (QStringList{"5", "4", "3", "2", "1"}));
    ASSERT_TRUE(Reopen(kTable0)) << w.Error();
    EXPECT_EQ(Column("m_List", 1), (QStringList{"5", "4", "3", "2", "1"}));
    EXPECT_EQ(Column("m_List", 0), (QStringList{"5", "4", "3", "2", "1"}));
}

} // namespace
} // namespace SnmpVlanTest
