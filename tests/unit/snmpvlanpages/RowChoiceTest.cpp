// The SNMP and VLAN list pages load the row the operator chooses into their
// editors, whichever way it is chosen: a mouse click, the arrow keys, Shift+
// click, Ctrl+click; Ctrl+click on the chosen row leaves no row chosen, and
// the editors that edit a row in place go off with it.
#include "tests/unit/snmpvlanpages/PageSteps.h"

#include "tests/sim/SimSnmp.h"
#include "tests/sim/SimVlan.h"
#include "tests/window/RowSteps.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QRegularExpression>

#include <functional>

namespace SnmpVlanTest {
namespace {

using VeskSim::TSimSwitch;

struct TListPage {
    const char* path;
    int pageSetType;
    std::function<void(TSimSwitch&)> setUp; // null: the switch as it starts
    const char* list;
    const char* editor; // shows a field of the chosen row
    QStringList shows;  // what it shows for rows 0 and 1
    bool offWithoutRow; // edits the row in place: off while no row is chosen
};

// Every port untagged in VLAN 1, the second one tagged in 7 too.
void PortTaggedIn7(TSimSwitch& sw)
{
    auto& s = sw.State<VeskSim::TSimVlanState>();
    s.vlans.clear();
    s.vlans[1] = {0xFFFFFFFFu, 0};
    s.vlans[7] = {0, 0x2};
    s.hybridPorts = 0;
}
// A second entry with a context prefix (entries without one are not listed).
void SecondAccess(TSimSwitch& sw)
{
    sw.State<VeskSim::TSimSnmpState>().access.rows.push_back(
        VeskSim::SimAccessRecord("auditors", "aud", 3, 2, "all", "all", "all"));
}
void PortBasedGroups(TSimSwitch& sw)
{
    auto& s = sw.State<VeskSim::TSimVlanState>();
    s.mode = 1;
    s.portGroups.rows = {VeskSim::SimPortGroupRecord(10, 0x5, "lab"), VeskSim::SimPortGroupRecord(20, 0x2, "office")};
}

const TListPage kPages[] = {
    {"SNMP/Community", 0, nullptr, "m_ListView", "m_Community", {"public", "private"}, true},
    {"SNMP/Trap Settings", 0, nullptr, "m_List", "m_ServerIp", {"192.168.1.100", "192.168.1.101"}, false},
    {"SNMP/SNMPv3 User", 0, nullptr, "m_List", "m_Username", {"observer", "operator"}, false},
    {"Protocol/SNMP/SNMPv3 Group Table", 3, nullptr, "m_List", "m_SecName", {"observer", "operator"}, false},
    {"Protocol/SNMP/SNMPv3 Access Table", 1, SecondAccess, "m_List", "m_GroupName", {"writers", "auditors"}, false},
    {"Protocol/SNMP/SNMPv3 MIBView Table", 4, nullptr, "m_List", "m_SubOidTree", {"1", "1.3.6.1.6.3"}, false},
    {"VLAN/802.1Q VLAN/Port Configuration", 0, PortTaggedIn7, "m_ListView", "m_Type", {"Access", "802.1Q"}, true},
    {"VLAN/Port Based VLAN", 0, PortBasedGroups, "m_List", "m_GroupName", {"lab", "office"}, false},
};

class ListPageRows : public ::testing::TestWithParam<TListPage>, public TPageSteps {
protected:
    QWidget* Editor() { return Get<QWidget>(GetParam().editor); }
    QString Shown() { return WindowTest::EditorText(Editor()); }
    // The editor shows row `row` and is on.
    void ExpectShows(int row, const char* after)
    {
        EXPECT_EQ(Shown(), GetParam().shows[row]) << "after " << after;
        EXPECT_TRUE(Editor()->isEnabled()) << "after " << after;
    }
};

TEST_P(ListPageRows, EditorsLoadTheRowChosenByMouseOrKeys)
{
    const TListPage& p = GetParam();
    TSimSwitch& sw = AddSwitch(p.pageSetType);
    if (p.setUp)
        p.setUp(sw);
    ASSERT_TRUE(Open({&sw}, p.path)) << w.Error();
    ASSERT_GE(Rows(p.list), 2);
    if (p.offWithoutRow) {
        EXPECT_FALSE(Editor()->isEnabled()) << "no row chosen yet";
    }

    ClickRow(p.list, 1);
    ExpectShows(1, "a click on row 1");
    PressKey(p.list, Qt::Key_Up);
    ExpectShows(0, "the Up key");
    PressKey(p.list, Qt::Key_Down);
    ExpectShows(1, "the Down key");
    ClickRow(p.list, 0, Qt::ShiftModifier);
    ExpectShows(0, "Shift+click on row 0");
    ClickRow(p.list, 1, Qt::ControlModifier);
    ExpectShows(1, "Ctrl+click on row 1");
    ClickRow(p.list, 1, Qt::ControlModifier);
    EXPECT_TRUE(Get<QAbstractItemView>(p.list)->selectionModel()->selectedRows().isEmpty());
    if (p.offWithoutRow) {
        EXPECT_FALSE(Editor()->isEnabled()) << "Ctrl+click took the row back";
    }
    ClickRow(p.list, 0);
    ExpectShows(0, "a click on row 0");
}

INSTANTIATE_TEST_SUITE_P(Pages, ListPageRows, ::testing::ValuesIn(kPages),
                         [](const ::testing::TestParamInfo<TListPage>& stop) {
                             QString name = QString(stop.param.path).section('/', -1);
                             name.remove(QRegularExpression("[^A-Za-z0-9]"));
                             return name.toStdString() + "_type" + std::to_string(stop.param.pageSetType);
                         });

} // namespace
} // namespace SnmpVlanTest
