// The MAC Filtering, Static MAC Addresses and both Multicast Filter pages in
// the real main window: numbered entry rows in the device's order, header
// sorts, a selected row loaded into the edits, the rules that enable Add or
// Remove, and the entry sent to every selected switch and read back.
#include "tests/unit/addresspages/PageDriver.h"

#include "tests/sim/SimSecurityLists.h"
#include "tests/sim/SimSwitching.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeView>

#include <algorithm>
#include <ostream>

namespace AddressPagesTest {
namespace {

using VeskSim::TSimSecurityListsState;
using VeskSim::TSimRecord;

QStringList Numbers(int from, int to)
{
    QStringList out;
    for (int n = from; from <= to ? n <= to : n >= to; n += from <= to ? 1 : -1)
        out << QString::number(n);
    return out;
}

void ExpectButtons(QPushButton* add, QPushButton* remove, bool addOn, bool removeOn)
{
    EXPECT_EQ(add->isEnabled(), addOn);
    EXPECT_EQ(remove->isEnabled(), removeOn);
}

// ---- MAC Filtering --------------------------------------------------------------

const char* const kFilterPath = "Security/MAC Address Table/MAC Filtering";

using MacFilteringPage = TPageDriver;

// 300 entries come in three replies (128, 128 and 44); the page shows them
// all, numbered 1 to 300.
TEST_F(MacFilteringPage, NumbersEveryEntryReadOverSeveralReplies)
{
    TSimSwitch& sw = *Switches({1})[0];
    auto& rows = Lists(sw).filters.rows;
    rows.clear();
    for (Vesk::u64 i = 0; i < 300; ++i)
        rows.push_back(VeskSim::SimFilterRecord(static_cast<Vesk::u16>(1 + i % 7), 0x02CC00000000ull + i));
    ASSERT_TRUE(OpenFor({&sw}, kFilterPath)) << w.Error();
    auto* list = Control<QTreeView>("m_ListView");
    EXPECT_EQ(Column(list, 0), Numbers(1, 300));
    EXPECT_EQ(Column(list, 1).front(), "02:CC:00:00:00:00");
    EXPECT_EQ(Column(list, 2).mid(0, 3), (QStringList{"1", "2", "3"}));
}

// An entry is its MAC and VLAN ID together.
TEST_F(MacFilteringPage, SelectedRowLoadsTheEditsAndMacWithVlanDecideAddOrRemove)
{
    TSimSwitch& sw = *Switches({1})[0];
    Lists(sw).filters.rows = {VeskSim::SimFilterRecord(5, 0x00A0B1C2D3E4ull), VeskSim::SimFilterRecord(9, 0x001122334455ull)};
    ASSERT_TRUE(OpenFor({&sw}, kFilterPath)) << w.Error();
    auto* add = Control<QPushButton>("m_Add");
    auto* remove = Control<QPushButton>("m_Remove");
    ExpectButtons(add, remove, false, false);
    ClickRow(Control<QTreeView>("m_ListView"), 1);
    EXPECT_EQ(Control<QLineEdit>("m_Mac")->text(), "001122334455");
    EXPECT_EQ(Control<QSpinBox>("m_VlanId")->value(), 9);
    ExpectButtons(add, remove, false, true);
    Control<QSpinBox>("m_VlanId")->setValue(5);
    ExpectButtons(add, remove, true, false);
    Type(Control<QLineEdit>("m_Mac"), "00:11:22:33:44:55");
    ExpectButtons(add, remove, false, false);
    Type(Control<QLineEdit>("m_Mac"), "00a0b1c2d3e4");
    ExpectButtons(add, remove, false, true);
}

// The first clicks on a column sort it ascending, the next descending.
TEST_F(MacFilteringPage, HeaderClicksSortByVlanAndByMac)
{
    TSimSwitch& sw = *Switches({1})[0];
    Lists(sw).filters.rows = {VeskSim::SimFilterRecord(30, 0x0000000000B0ull), VeskSim::SimFilterRecord(10, 0x0000000000C0ull),
                              VeskSim::SimFilterRecord(20, 0x0000000000A0ull)};
    ASSERT_TRUE(OpenFor({&sw}, kFilterPath)) << w.Error();
    auto* list = Control<QTreeView>("m_ListView");
    ClickHeader(list, 2);
    EXPECT_EQ(Column(list, 2), (QStringList{"10", "20", "30"}));
    ClickHeader(list, 2);
    EXPECT_EQ(Column(list, 2), (QStringList{"30", "20", "10"}));
    ClickHeader(list, 1);
    EXPECT_EQ(Column(list, 1), (QStringList{"00:00:00:00:00:A0", "00:00:00:00:00:B0", "00:00:00:00:00:C0"}));
    ClickHeader(list, 0);
    EXPECT_EQ(Column(list, 0), (QStringList{"1", "2", "3"}));
    ClickHeader(list, 0);
    EXPECT_EQ(Column(list, 0), (QStringList{"3", "2", "1"}));
}

TEST_F(MacFilteringPage, AddAndRemoveGoToEverySelectedSwitch)
{
    auto switches = Switches({1, 1});
    ASSERT_TRUE(OpenFor({switches[0], switches[1]}, kFilterPath)) << w.Error();
    Type(Control<QLineEdit>("m_Mac"), "00A0B1C2D3E4");
    Control<QSpinBox>("m_VlanId")->setValue(42);
    Click(Control<QPushButton>("m_Add"));
    ASSERT_TRUE(w.Settle());
    const TSimRecord entry = VeskSim::SimFilterRecord(42, 0x00A0B1C2D3E4ull);
    for (TSimSwitch* sw : switches)
        EXPECT_EQ(Lists(*sw).filters.rows.back(), entry);
    EXPECT_EQ(Column(Control<QTreeView>("m_ListView"), 1).back(), "00:A0:B1:C2:D3:E4") << "the fresh read";
    EXPECT_TRUE(Control<QPushButton>("m_Remove")->isEnabled());
    Click(Control<QPushButton>("m_Remove"));
    ASSERT_TRUE(w.Settle());
    for (TSimSwitch* sw : switches)
        EXPECT_NE(Lists(*sw).filters.rows.back(), entry);
}

TEST_F(MacFilteringPage, FailedReadShowsNoRowAndDiscoveryDisablesThePage)
{
    TSimSwitch& sw = *Switches({1})[0];
    sw.ForceStatus(0x0810, 0x1100);
    ASSERT_TRUE(OpenFor({&sw}, kFilterPath)) << w.Error();
    EXPECT_EQ(Control<QTreeView>("m_ListView")->model()->rowCount(), 0);
    ASSERT_TRUE(Discovery()) << w.Error();
    for (const char* name : {"m_ListView", "m_Mac", "m_VlanId", "m_Add", "m_Remove"})
        EXPECT_FALSE(Control<QWidget>(name)->isEnabled()) << name;
}

// ---- Static MAC Addresses -------------------------------------------------------

const char* const kStaticPath = "Security/MAC Address Table/Static MAC Addresses";

using StaticMacPage = TPageDriver;

// Ports named "Port.XX" are not offered, and their entries not shown; the
// shown rows are numbered consecutively and name their ports.
TEST_F(StaticMacPage, HidesPortsNamedPortXXAndTheirEntries)
{
    TSimSwitch& sw = *Switches({1})[0];
    auto& names = sw.State<VeskSim::TSimPortsState>().names;
    names[1] = "Port.XX";
    Lists(sw).statics.rows = {VeskSim::SimStaticRecord(0, 3, 0x0000000000A0ull), VeskSim::SimStaticRecord(1, 3, 0x0000000000B0ull),
                              VeskSim::SimStaticRecord(2, 4, 0x0000000000C0ull)};
    ASSERT_TRUE(OpenFor({&sw}, kStaticPath)) << w.Error();
    auto* list = Control<QTreeView>("m_ListView");
    EXPECT_EQ(Column(list, 0), (QStringList{"1", "2"}));
    EXPECT_EQ(Column(list, 1), (QStringList{"00:00:00:00:00:A0", "00:00:00:00:00:C0"}));
    EXPECT_EQ(Column(list, 2), (QStringList{QString::fromStdString(names[0]), QString::fromStdString(names[2])}));
    EXPECT_EQ(Column(list, 3), (QStringList{"3", "4"}));
    const QStringList items = Items(Control<QComboBox>("m_Port"));
    EXPECT_FALSE(items.contains("Port.XX"));
    EXPECT_EQ(items.size(), static_cast<qsizetype>(sw.State<VeskSim::TSimPortsState>().config.size()) - 1);
}

// Selecting a row loads its port too; Add sends the chosen port's record
// position, the VLAN ID and the MAC to every selected switch.
TEST_F(StaticMacPage, SelectedRowLoadsItsPortAndAddSendsTheChosenPort)
{
    auto switches = Switches({1, 1});
    for (TSimSwitch* sw : switches)
        Lists(*sw).statics.rows = {VeskSim::SimStaticRecord(3, 7, 0x001122334455ull)};
    ASSERT_TRUE(OpenFor({switches[0], switches[1]}, kStaticPath)) << w.Error();
    auto* port = Control<QComboBox>("m_Port");
    ClickRow(Control<QTreeView>("m_ListView"), 0);
    EXPECT_EQ(port->currentIndex(), 3);
    EXPECT_EQ(Control<QLineEdit>("m_Mac")->text(), "001122334455");
    EXPECT_EQ(Control<QSpinBox>("m_VlanId")->value(), 7);
    EXPECT_TRUE(Control<QPushButton>("m_Remove")->isEnabled());

    Choose(port, Items(port)[6]);
    Control<QSpinBox>("m_VlanId")->setValue(8);
    Click(Control<QPushButton>("m_Add"));
    ASSERT_TRUE(w.Settle());
    for (TSimSwitch* sw : switches)
        EXPECT_EQ(Lists(*sw).statics.rows.back(), VeskSim::SimStaticRecord(6, 8, 0x001122334455ull));
    EXPECT_EQ(Column(Control<QTreeView>("m_ListView"), 3), (QStringList{"7", "8"})) << "the fresh read";
}

// Refresh All reads only the static table: without port names read, no
// port is offered and no row shown.
TEST_F(StaticMacPage, ReadsNamesConfigurationAndTableInAChain)
{
    TSimSwitch& sw = *Switches({1})[0];
    ASSERT_TRUE(OpenFor({&sw}, kStaticPath)) << w.Error();
    EXPECT_EQ(LastRequests(sw, {0x0200, 0x0201, 0x0813}), (std::vector<Vesk::u16>{0x0200, 0x0201, 0x0813}));
    EXPECT_EQ(Control<QTreeView>("m_ListView")->model()->rowCount(), static_cast<int>(Lists(sw).statics.rows.size()));
}

// ---- Multicast Filter, both forms -----------------------------------------------

const char* const kMultiPath = "Security/MAC Address Table/Multicast Filter";

QStringList StripCaptions(QWidget* page)
{
    QStringList out;
    for (auto* check : page->findChildren<QCheckBox*>())
        out << check->text();
    return out;
}

QCheckBox* Strip(QWidget* page, int row) { return page->findChild<QCheckBox*>(QString::asprintf("Port.%02d", row + 1)); }

struct TMultiForm {
    int pageSetType;
    bool vlan;
    // The member texts of an entry on ports 1 and 4 with the ports 1, 2 and
    // 4 offered: numbered over the offered ports, or by port row.
    const char* memberText;
    // The member bit of the third port row.
    Vesk::u32 thirdRowBit;
};
void PrintTo(const TMultiForm& f, std::ostream* os) { *os << (f.vlan ? "first form" : "second form"); }

class MulticastFilterForms : public TPageDriver, public ::testing::WithParamInterface<TMultiForm> {
protected:
    VeskSim::TSimTable TSimSecurityListsState::*Table() const
    {
        return GetParam().vlan ? &TSimSecurityListsState::multiFilters : &TSimSecurityListsState::multiFilters2;
    }
    TSimRecord Entry(Vesk::u32 members, Vesk::u32 group, Vesk::u16 vlan) const
    {
        return GetParam().vlan ? VeskSim::SimMultiFilterRecord(members, group, vlan)
                               : VeskSim::SimMultiFilter2Record(members, group);
    }
};

// Offered ports 1, 2 and 4 (a gap): three port rows; an entry on ports 1
// and 4 shows the member numbers of its form.
TEST_P(MulticastFilterForms, PortRowsFollowTheOfferedPorts)
{
    TSimSwitch& sw = *Switches({GetParam().pageSetType})[0];
    Lists(sw).availablePorts = 0x0B;
    (Lists(sw).*Table()).rows = {Entry(0x09, 0xEF010203, 4)};
    ASSERT_TRUE(OpenFor({&sw}, kMultiPath)) << w.Error();
    EXPECT_EQ(StripCaptions(Page()), (QStringList{"Port.01", "Port.02", "Port.03"}));
    auto* list = Control<QTreeView>("m_ListView");
    // Number, address, (VLAN ID,) members; the first form ends in an empty column.
    EXPECT_EQ(list->model()->columnCount(), GetParam().vlan ? 5 : 3);
    EXPECT_EQ(Column(list, 1), QStringList{"239.1.2.3"});
    EXPECT_EQ(Column(list, GetParam().vlan ? 3 : 2), QStringList{GetParam().memberText});
}

// Ticking a port row after selecting an entry enables Add, which rewrites
// the entry with the new members on every selected switch.
TEST_P(MulticastFilterForms, SelectedEntryWithOneMorePortIsRewrittenOnEverySwitch)
{
    auto switches = Switches({GetParam().pageSetType, GetParam().pageSetType});
    for (TSimSwitch* sw : switches) {
        Lists(*sw).availablePorts = 0x0B;
        (Lists(*sw).*Table()).rows = {Entry(0x01, 0xEF010203, 4)};
    }
    ASSERT_TRUE(OpenFor({switches[0], switches[1]}, kMultiPath)) << w.Error();
    ClickRow(Control<QTreeView>("m_ListView"), 0);
    EXPECT_EQ(Control<QLineEdit>("m_Ip")->text(), "239.1.2.3");
    EXPECT_TRUE(Strip(Page(), 0)->isChecked());
    EXPECT_FALSE(Control<QPushButton>("m_Add")->isEnabled());
    EXPECT_TRUE(Control<QPushButton>("m_Remove")->isEnabled());
    Click(Strip(Page(), 2));
    EXPECT_TRUE(Control<QPushButton>("m_Add")->isEnabled());
    Click(Control<QPushButton>("m_Add"));
    ASSERT_TRUE(w.Settle());
    for (TSimSwitch* sw : switches)
        EXPECT_TRUE(std::find((Lists(*sw).*Table()).rows.begin(), (Lists(*sw).*Table()).rows.end(),
                              Entry(0x01 | GetParam().thirdRowBit, 0xEF010203, 4)) != (Lists(*sw).*Table()).rows.end());
}

// An entry is its address text: only a valid host address enables a
// button, and a text written otherwise than the row's is another entry.
TEST_P(MulticastFilterForms, AddressTextDecidesAddOrRemove)
{
    TSimSwitch& sw = *Switches({GetParam().pageSetType})[0];
    (Lists(sw).*Table()).rows = {Entry(0x01, 0xEF010000, 1)};
    ASSERT_TRUE(OpenFor({&sw}, kMultiPath)) << w.Error();
    struct TCase {
        const char* typed;
        bool add;
        bool remove;
    };
    const TCase cases[] = {
        {"239.1.0.0", false, true}, {"239.01.0.0", true, false}, {"239.1.1.127", true, false},
        {"127.0.0.1", false, false}, {"0.0.0.0", false, false},   {"group", false, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.typed);
        Type(Control<QLineEdit>("m_Ip"), c.typed);
        EXPECT_EQ(Control<QPushButton>("m_Add")->isEnabled(), c.add);
        EXPECT_EQ(Control<QPushButton>("m_Remove")->isEnabled(), c.remove);
    }
    // A port ticked beside an address that names no group enables nothing
    // (Add would send 255.255.255.255 as the group).
    Type(Control<QLineEdit>("m_Ip"), "group");
    Click(Strip(Page(), 0));
    EXPECT_FALSE(Control<QPushButton>("m_Add")->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Forms, MulticastFilterForms,
                         ::testing::Values(TMultiForm{1, true, "1,3,", 0x8}, TMultiForm{3, false, "1,", 0x4}),
                         [](const ::testing::TestParamInfo<TMultiForm>& form) {
                             return std::string(form.param.vlan ? "First" : "Second");
                         });

using MulticastFilterPage = TPageDriver;

// A model of ten ports whose device offers every port (mask 0): ten rows.
TEST_F(MulticastFilterPage, MaskZeroOffersEveryPortOfTheModel)
{
    TSimSwitch& sw = *Switches({3})[0]; // ten ports
    Lists(sw).availablePorts = 0;
    ASSERT_TRUE(OpenFor({&sw}, kMultiPath)) << w.Error();
    EXPECT_EQ(StripCaptions(Page()).size(), 10);
}

TEST_F(MulticastFilterPage, DiscoveryWhileShownDisablesThePage)
{
    TSimSwitch& sw = *Switches({1})[0];
    ASSERT_TRUE(OpenFor({&sw}, kMultiPath)) << w.Error();
    ASSERT_TRUE(Discovery()) << w.Error();
    EXPECT_EQ(Control<QTreeView>("m_ListView")->model()->rowCount(), 0);
    for (const char* name : {"m_ListView", "m_Ip", "m_VlanId", "PortScrollBox", "m_Add", "m_Remove"})
        EXPECT_FALSE(Control<QWidget>(name)->isEnabled()) << name;
}

} // namespace
} // namespace AddressPagesTest
