// The MAC Blacklist, MAC Address Aging and Port Security pages in the real
// main window: MAC addresses typed as twelve hexadecimal digits and listed in
// the colon form, a bad entry keeping Add and Delete disabled; the lists read
// over several replies; changes sent to every selected switch and read back.
#include "tests/unit/addresspages/PageDriver.h"

#include "tests/sim/SimSecurityLists.h"
#include "tests/sim/SimSwitching.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTreeView>

#include <algorithm>

namespace AddressPagesTest {
namespace {

using VeskSim::TSimSecurityListsState;

// The address held two ways, as the 48-bit number the simulated records use and as the colon form
// the lists show: six bytes in upper-case hex, most significant first, so 0x00A0B1C2D3E4 reads
// 00:A0:B1:C2:D3:E4.
constexpr Vesk::u64 kListed = 0x00A0B1C2D3E4ull;
const QString kListedText = "00:A0:B1:C2:D3:E4";

// Uses the records' own equality, so a record only counts if every field matches. An empty table
// gives false.
bool Has(const VeskSim::TSimTable& table, const VeskSim::TSimRecord& record)
{
    return std::find(table.rows.begin(), table.rows.end(), record) != table.rows.end();
}

// ---- MAC Blacklist --------------------------------------------------------------

const char* const kBlacklistPath = "Security/MAC Blacklist";

using MacBlacklistPage = TPageDriver;

// More addresses than one reply carries: the list shows them all, in the
// device's order, in the colon form.
TEST_F(MacBlacklistPage, ListsEveryBlockedAddressReadOverSeveralReplies)
{
    // Appends kListed after whatever the simulated switch already lists. Its showing as the last
    // row proves the later replies were read and kept in the device's order.
    TSimSwitch& sw = *Switches({0})[0];
    Lists(sw).blacklist.rows.push_back(VeskSim::SimMacRecord(kListed));
    ASSERT_TRUE(OpenFor({&sw}, kBlacklistPath)) << w.Error();
    const QStringList rows = Column(Control<QTreeView>("m_List"), 0);
    // The row count must equal the device's table size, so no reply's rows are lost or shown
    // twice.
    ASSERT_EQ(rows.size(), static_cast<qsizetype>(Lists(sw).blacklist.rows.size()));
    EXPECT_EQ(rows.front(), "02:BB:00:00:00:00");
    EXPECT_EQ(rows.back(), kListedText);
}

// What is typed decides the buttons: a listed address can only be deleted,
// one not listed only added; anything but twelve digits neither.
TEST_F(MacBlacklistPage, TypedAddressEnablesAddOrDelete)
{
    TSimSwitch& sw = *Switches({0})[0];
    Lists(sw).blacklist.rows.push_back(VeskSim::SimMacRecord(kListed));
    ASSERT_TRUE(OpenFor({&sw}, kBlacklistPath)) << w.Error();
    struct TCase {
        const char* typed;
        const char* shown;
        bool add;
        bool del;
    };
    // Each case is what is typed, what the field then shows, and the two button states. Letters
    // are lowered and colons kept. Only exactly twelve hex digits enable a button: kListed's
    // digits give Delete, and the same digits ending in 5 give Add.
    const TCase cases[] = {
        {"00A0B1C2D3E4", "00a0b1c2d3e4", false, true}, {"00a0b1c2d3e5", "00a0b1c2d3e5", true, false},
        {"00A0B1C2D3E", "00a0b1c2d3e", false, false},  {"00:A0:B1:C2:", "00:a0:b1:c2:", false, false},
        {"00A0B1C2D3EG", "00a0b1c2d3eg", false, false}, {"", "", false, false},
    };
    auto* mac = Control<QLineEdit>("m_MAC");
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.typed);
        // Each case's shown text is the typed text alone, so the cases do not build on one
        // another.
        Type(mac, c.typed);
        EXPECT_EQ(mac->text(), c.shown);
        EXPECT_EQ(Control<QPushButton>("m_Add")->isEnabled(), c.add);
        EXPECT_EQ(Control<QPushButton>("m_Delete")->isEnabled(), c.del);
    }
}

TEST_F(MacBlacklistPage, AddAndDeleteGoToEverySelectedSwitchAndTheListIsReadAgain)
{
    // Two switches of the same page-set type are both selected. Add and Delete are checked on each
    // switch's own table, not only on the list shown.
    auto switches = Switches({0, 0});
    ASSERT_TRUE(OpenFor({switches[0], switches[1]}, kBlacklistPath)) << w.Error();
    auto* list = Control<QTreeView>("m_List");
    // Counted before Add so that the list read afterwards can be checked to grow by exactly one
    // row.
    const qsizetype before = Column(list, 0).size();
    Type(Control<QLineEdit>("m_MAC"), "00A0B1C2D3E4");
    Click(Control<QPushButton>("m_Add"));
    ASSERT_TRUE(w.Settle());
    for (TSimSwitch* sw : switches)
        EXPECT_TRUE(Has(Lists(*sw).blacklist, VeskSim::SimMacRecord(kListed)));
    EXPECT_EQ(Column(list, 0).size(), before + 1);
    EXPECT_TRUE(Column(list, 0).contains(kListedText)) << "the fresh read";

    // indexOf finds the new row wherever the fresh read placed it. Clicking it loads its digits
    // back into the field.
    ClickRow(list, static_cast<int>(Column(list, 0).indexOf(kListedText)));
    EXPECT_EQ(Control<QLineEdit>("m_MAC")->text(), "00a0b1c2d3e4") << "the line's digits, in lower case";
    EXPECT_TRUE(Control<QPushButton>("m_Delete")->isEnabled());
    Click(Control<QPushButton>("m_Delete"));
    ASSERT_TRUE(w.Settle());
    for (TSimSwitch* sw : switches)
        EXPECT_FALSE(Has(Lists(*sw).blacklist, VeskSim::SimMacRecord(kListed)));
    EXPECT_FALSE(Column(list, 0).contains(kListedText));
}

// A failed read shows an empty list; leaving the page empties it, entering
// again reads it afresh.
TEST_F(MacBlacklistPage, FailedReadShowsNoAddressAndReentryReadsAgain)
{
    TSimSwitch& sw = *Switches({0})[0];
    // Forces a failing status on this request so that the page's first read fails.
    sw.ForceStatus(0x0805, 0x1100);
    ASSERT_TRUE(OpenFor({&sw}, kBlacklistPath)) << w.Error();
    EXPECT_EQ(Control<QTreeView>("m_List")->model()->rowCount(), 0);
    // Leaves for the aging page and comes back. The second entry must show the whole table, so the
    // failed first read leaves nothing that stops a fresh one.
    ASSERT_TRUE(Reenter(kBlacklistPath, "Security/MAC Address Aging")) << w.Error();
    EXPECT_EQ(Control<QTreeView>("m_List")->model()->rowCount(), static_cast<int>(Lists(sw).blacklist.rows.size()));
}

TEST_F(MacBlacklistPage, DiscoveryWhileShownEmptiesAndDisablesThePage)
{
    TSimSwitch& sw = *Switches({0})[0];
    ASSERT_TRUE(OpenFor({&sw}, kBlacklistPath)) << w.Error();
    // Discovery deletes the device under the page. The list must lose its rows, and the list,
    // field and both buttons must be disabled.
    ASSERT_TRUE(Discovery()) << w.Error();
    EXPECT_EQ(Control<QTreeView>("m_List")->model()->rowCount(), 0);
    for (const char* name : {"m_List", "m_MAC", "m_Add", "m_Delete"})
        EXPECT_FALSE(Control<QWidget>(name)->isEnabled()) << name;
}

// ---- MAC Address Aging ----------------------------------------------------------

const char* const kAgingPath = "Security/MAC Address Aging";

using MacAgingPage = TPageDriver;

TEST_F(MacAgingPage, ShowsTheDevicesAgingAndSendsTheChangeToEverySelectedSwitch)
{
    auto switches = Switches({0, 0});
    // Only the first switch gets these values, and the page shows them. Apply must then write the
    // edited values to the second switch as well.
    Lists(*switches[0]).agingTime = 300;
    Lists(*switches[0]).autoFlush = 1;
    ASSERT_TRUE(OpenFor({switches[0], switches[1]}, kAgingPath)) << w.Error();
    auto* aging = Control<QSpinBox>("m_AgingTime");
    EXPECT_EQ(aging->value(), 300);
    EXPECT_TRUE(Control<QCheckBox>("m_AutoFlush")->isChecked());

    // One Up step from 300 gives 315. Unticking the box then gives both switches an aging time of
    // 315 and an autoFlush of 0.
    QTest::keyClick(aging, Qt::Key_Up);
    EXPECT_EQ(aging->value(), 315) << "the spin buttons step by 15";
    Click(Control<QCheckBox>("m_AutoFlush"));
    Click(Control<QPushButton>("m_Apply"));
    ASSERT_TRUE(w.Settle());
    for (TSimSwitch* sw : switches) {
        EXPECT_EQ(Lists(*sw).agingTime, 315u);
        EXPECT_EQ(Lists(*sw).autoFlush, 0);
    }
}

// The fallback is never sent: Apply waits for a read of the switch.
TEST_F(MacAgingPage, FailedReadShowsZeroUnticked)
{
    TSimSwitch& sw = *Switches({0})[0];
    Lists(sw).autoFlush = 1;
    // With this read failing, the page falls back to 0 and unticked but keeps Apply disabled.
    sw.ForceStatus(0x080C, 0x1100);
    ASSERT_TRUE(OpenFor({&sw}, kAgingPath)) << w.Error();
    EXPECT_EQ(Control<QSpinBox>("m_AgingTime")->value(), 0);
    EXPECT_FALSE(Control<QCheckBox>("m_AutoFlush")->isChecked());
    EXPECT_FALSE(Control<QPushButton>("m_Apply")->isEnabled());
    // Return in the spin box must not send either. The switch keeps autoFlush 1, so the fallback
    // of 0 was never written.
    QTest::keyClick(Control<QSpinBox>("m_AgingTime"), Qt::Key_Return);
    ASSERT_TRUE(w.Settle());
    EXPECT_EQ(Lists(sw).autoFlush, 1);
}

// ---- Port Security --------------------------------------------------------------

const char* const kPortSecurityPath = "Security/Port Security";

using PortSecurityPage = TPageDriver;

// Entering the page reads the port names, then the port configuration,
// then the bindings, one after the other; the rows name their ports.
TEST_F(PortSecurityPage, ReadsNamesConfigurationAndBindingsInAChain)
{
    TSimSwitch& sw = *Switches({0})[0];
    auto& ports = sw.State<VeskSim::TSimPortsState>();
    // Renames port 2 so the test can check that both the rows and the combo take their port names
    // from the device.
    ports.names[2] = "Uplink";
    // Each record is a port index and an address. The rows keep this table order: port 2 under its
    // new name, then port 0 under its default name.
    Lists(sw).portSecurity.rows = {VeskSim::SimPortSecurityRecord(2, 0x001122334455ull),
                                   VeskSim::SimPortSecurityRecord(0, kListed)};
    ASSERT_TRUE(OpenFor({&sw}, kPortSecurityPath)) << w.Error();
    // The last requests of these three must come in this order, so each read starts only after the
    // one before it.
    EXPECT_EQ(LastRequests(sw, {0x0200, 0x0201, 0x0802}), (std::vector<Vesk::u16>{0x0200, 0x0201, 0x0802}));
    auto* list = Control<QTreeView>("m_List");
    EXPECT_EQ(Column(list, 0), (QStringList{"Uplink", QString::fromStdString(ports.names[0])}));
    EXPECT_EQ(Column(list, 1), (QStringList{"00:11:22:33:44:55", kListedText}));
    // The combo has one item per configured port, named like the rows, so item 2 is Uplink.
    const QStringList items = Items(Control<QComboBox>("m_Port"));
    ASSERT_EQ(items.size(), static_cast<qsizetype>(ports.config.size()));
    EXPECT_EQ(items[2], "Uplink");
}

// A binding is a port and an address: the same address on another port is
// another binding. Selecting a row loads both.
TEST_F(PortSecurityPage, PortAndAddressTogetherDecideAddOrDelete)
{
    TSimSwitch& sw = *Switches({0})[0];
    // A single binding on port index 3. That port with this address means Delete, the same address
    // on port 1 means Add, and ten digits mean neither.
    Lists(sw).portSecurity.rows = {VeskSim::SimPortSecurityRecord(3, 0x001122334455ull)};
    ASSERT_TRUE(OpenFor({&sw}, kPortSecurityPath)) << w.Error();
    auto* port = Control<QComboBox>("m_Port");
    const QStringList items = Items(port);
    Choose(port, items[3]);
    Type(Control<QLineEdit>("m_MAC"), "001122334455");
    EXPECT_FALSE(Control<QPushButton>("m_Add")->isEnabled());
    EXPECT_TRUE(Control<QPushButton>("m_Delete")->isEnabled());
    Choose(port, items[1]);
    EXPECT_TRUE(Control<QPushButton>("m_Add")->isEnabled());
    EXPECT_FALSE(Control<QPushButton>("m_Delete")->isEnabled());
    Type(Control<QLineEdit>("m_MAC"), "0011223344");
    EXPECT_FALSE(Control<QPushButton>("m_Add")->isEnabled());

    // Clearing the field first shows that the row click alone loads the address and sets the combo
    // back to index 3.
    Type(Control<QLineEdit>("m_MAC"), "");
    ClickRow(Control<QTreeView>("m_List"), 0);
    EXPECT_EQ(Control<QLineEdit>("m_MAC")->text(), "001122334455");
    EXPECT_EQ(port->currentIndex(), 3);
    EXPECT_TRUE(Control<QPushButton>("m_Delete")->isEnabled());
}

// Add sends the port and the address, Delete the address alone, to every
// selected switch.
TEST_F(PortSecurityPage, AddAndDeleteGoToEverySelectedSwitch)
{
    auto switches = Switches({0, 0});
    for (TSimSwitch* sw : switches)
        Lists(*sw).portSecurity.rows.clear();
    ASSERT_TRUE(OpenFor({switches[0], switches[1]}, kPortSecurityPath)) << w.Error();
    // Combo item 5 becomes port index 5 in the record that each switch stores, as the equality
    // below shows.
    Choose(Control<QComboBox>("m_Port"), Items(Control<QComboBox>("m_Port"))[5]);
    Type(Control<QLineEdit>("m_MAC"), "00a0b1c2d3e4");
    // Unlike the blacklist field, which lowers letters, this field shows them in upper case.
    EXPECT_EQ(Control<QLineEdit>("m_MAC")->text(), "00A0B1C2D3E4") << "shown in upper case";
    Click(Control<QPushButton>("m_Add"));
    ASSERT_TRUE(w.Settle());
    for (TSimSwitch* sw : switches)
        EXPECT_EQ(Lists(*sw).portSecurity.rows, std::vector<VeskSim::TSimRecord>{VeskSim::SimPortSecurityRecord(5, kListed)});
    EXPECT_EQ(Column(Control<QTreeView>("m_List"), 1), QStringList{kListedText}) << "the fresh read";

    Choose(Control<QComboBox>("m_Port"), Items(Control<QComboBox>("m_Port"))[5]);
    Type(Control<QLineEdit>("m_MAC"), "00A0B1C2D3E4");
    Click(Control<QPushButton>("m_Delete"));
    ASSERT_TRUE(w.Settle());
    for (TSimSwitch* sw : switches) {
        // A six-byte payload is the 48-bit address with no port, yet every binding of that address
        // is gone from both switches.
        ASSERT_NE(sw->LastRequest(0x0804), nullptr);
        EXPECT_EQ(sw->LastRequest(0x0804)->PayloadSize(), 6u) << "the address alone";
        EXPECT_TRUE(Lists(*sw).portSecurity.rows.empty());
    }
}

// Each column keeps its own direction; the first click sorts ascending.
TEST_F(PortSecurityPage, HeaderClicksSortByThatColumn)
{
    TSimSwitch& sw = *Switches({0})[0];
    // The port order 1, 0, 2 and the address order B0, C0, A0 differ from each other and from
    // sorted order. Each sort can therefore be told apart from the table's order.
    Lists(sw).portSecurity.rows = {VeskSim::SimPortSecurityRecord(1, 0x0000000000B0ull),
                                   VeskSim::SimPortSecurityRecord(0, 0x0000000000C0ull),
                                   VeskSim::SimPortSecurityRecord(2, 0x0000000000A0ull)};
    ASSERT_TRUE(OpenFor({&sw}, kPortSecurityPath)) << w.Error();
    auto* list = Control<QTreeView>("m_List");
    const QStringList a = {"00:00:00:00:00:A0"}, b = {"00:00:00:00:00:B0"}, c = {"00:00:00:00:00:C0"};
    // The first click on column 1 sorts ascending; the second click reverses it.
    ClickHeader(list, 1);
    EXPECT_EQ(Column(list, 1), a + b + c);
    ClickHeader(list, 1);
    EXPECT_EQ(Column(list, 1), c + b + a);
    // Column 0's first click sorts ascending whatever column 1 last did. Ports 0, 1 and 2 hold C0,
    // B0 and A0, so the addresses read C0, B0, A0.
    ClickHeader(list, 0);
    EXPECT_EQ(Column(list, 1), c + b + a) << "ports 0, 1, 2 by name";
}

TEST_F(PortSecurityPage, FailedReadShowsNoBindingAndLeavingEmptiesBothLists)
{
    TSimSwitch& sw = *Switches({0})[0];
    // Only the bindings read fails. The port combo is still empty afterwards, so nothing from the
    // earlier names and configuration reads is shown.
    sw.ForceStatus(0x0802, 0x1100);
    ASSERT_TRUE(OpenFor({&sw}, kPortSecurityPath)) << w.Error();
    EXPECT_EQ(Control<QTreeView>("m_List")->model()->rowCount(), 0);
    EXPECT_EQ(Control<QComboBox>("m_Port")->count(), 0);
    // Counts the names requests before re-entering. Exactly one more afterwards shows that a new
    // entry restarts the chain at the names, not at the bindings.
    const std::size_t namesRead = sw.RequestCount(0x0200);
    ASSERT_TRUE(Reenter(kPortSecurityPath, kBlacklistPath)) << w.Error();
    EXPECT_EQ(Control<QTreeView>("m_List")->model()->rowCount(), static_cast<int>(Lists(sw).portSecurity.rows.size()));
    EXPECT_EQ(sw.RequestCount(0x0200), namesRead + 1) << "entering again reads from the port names";
}

TEST_F(PortSecurityPage, DiscoveryWhileShownEmptiesAndDisablesThePage)
{
    TSimSwitch& sw = *Switches({0})[0];
    ASSERT_TRUE(OpenFor({&sw}, kPortSecurityPath)) << w.Error();
    ASSERT_TRUE(Discovery()) << w.Error();
    EXPECT_EQ(Control<QTreeView>("m_List")->model()->rowCount(), 0);
    // This page has the port combo as well, so five controls must end up disabled.
    for (const char* name : {"m_List", "m_MAC", "m_Port", "m_Add", "m_Delete"})
        EXPECT_FALSE(Control<QWidget>(name)->isEnabled()) << name;
}

} // namespace
} // namespace AddressPagesTest
