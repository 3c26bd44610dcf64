// The DHCP server pages against simulated switches in the main window: the
// server settings and their checks, the client table (a paged table shown
// only once its last page is in) and the one address per port.
#include "tests/unit/systempages/SystemPagesWindow.h"

#include "tests/sim/SimBasics.h"
#include "tests/sim/SimSwitching.h"

#include "protocol/VeskAddress.h"
#include "protocol/features/VeskBasicsDhcp.h"
#include "tests/fixtures/Ipv4.h"

#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTreeView>

namespace SystemPagesTest {
namespace {

using VeskSim::TSimDhcpState;
using VeskSim::TSimLease;

// Any page-set type other than 0 picks the System tree, so Base(1) gives "System/DHCP Server" and
// Base(0) gives "Basics/DHCP Server"; the two paths below hang their child pages under it.
QString Base(int pageSetType) { return pageSetType == 0 ? "Basics/DHCP Server" : "System/DHCP Server"; }
QString EntriesPath(int pageSetType) { return Base(pageSetType) + "/Client Entries"; }
QString BindingPath(int pageSetType) { return Base(pageSetType) + "/Port and IP Binding"; }

using VeskTest::Ip;

// The server on with a pool of 10.1.0.10-90/16, gateway .1, DNS .2, two hours.
void UsePool(TSimDhcpState& dhcp)
{
    dhcp.server = true;
    dhcp.startAddress = Ip("10.1.0.10");
    dhcp.endAddress = Ip("10.1.0.90");
    dhcp.netmask = Ip("255.255.0.0");
    dhcp.gateway = Ip("10.1.0.1");
    dhcp.dns = Ip("10.1.0.2");
    dhcp.leaseTime = 7200;
}

// An empty fixture, so these tests get their own suite name; every helper they call (AddSwitch,
// Show, Get, Type, Click) comes from SystemPages.
class DhcpServer : public SystemPages {};

TEST_F(DhcpServer, ShowsTheFirstSelectedSwitchAndSendsTheShownSettingsToEveryOne)
{
    // Only a gets the pool, and b keeps the simulator's own settings. a comes first in the Show
    // list below, so the page must show a's pool, not b's.
    TSimSwitch& a = AddSwitch(1);
    TSimSwitch& b = AddSwitch(1);
    UsePool(a.State<TSimDhcpState>());
    ASSERT_TRUE(Show({&a, &b}, Base(1))) << w.Error();

    EXPECT_EQ(Get<QComboBox>("m_Server")->currentText(), "Enable");
    EXPECT_EQ(Get<QLineEdit>("m_Start")->text(), "10.1.0.10");
    EXPECT_EQ(Get<QLineEdit>("m_End")->text(), "10.1.0.90");
    EXPECT_EQ(Get<QLineEdit>("m_Mask")->text(), "255.255.0.0");
    EXPECT_EQ(Get<QLineEdit>("m_Gateway")->text(), "10.1.0.1");
    EXPECT_EQ(Get<QLineEdit>("m_Dns")->text(), "10.1.0.2");
    EXPECT_EQ(Get<QSpinBox>("m_Lease")->value(), 7200);
    // The shown pool passes the page's checks, so Apply is on before anything is typed.
    ASSERT_TRUE(Get<QPushButton>("m_Apply")->isEnabled());

    Type("m_End", "10.1.0.200");
    Type("m_Gateway", "not an address"); // optional: taken as none
    Get<QSpinBox>("m_Lease")->setValue(600);
    // The reads of a made so far; the check after Apply compares against this count to prove the
    // page read again.
    const std::size_t reads = a.RequestCount(Vesk::kCmdBasicsDhcpGet);
    Click("m_Apply");
    // Both get the settings as shown, those the operator left alone too.
    for (TSimSwitch* sw : {&a, &b}) {
        const TSimDhcpState& s = sw->State<TSimDhcpState>();
        EXPECT_TRUE(s.server);
        EXPECT_EQ(s.startAddress, Ip("10.1.0.10"));
        EXPECT_EQ(s.endAddress, Ip("10.1.0.200"));
        EXPECT_EQ(s.netmask, Ip("255.255.0.0"));
        // The text that is not an address reaches both switches as 0.
        EXPECT_EQ(s.gateway, 0u);
        EXPECT_EQ(s.dns, Ip("10.1.0.2"));
        EXPECT_EQ(s.leaseTime, 600u);
    }
    EXPECT_GT(a.RequestCount(Vesk::kCmdBasicsDhcpGet), reads);
    EXPECT_EQ(Get<QLineEdit>("m_Gateway")->text(), "0.0.0.0") << "the fresh read";
}

TEST_F(DhcpServer, ApplyWaitsForAPoolOfHostAddressesBelowEachOtherAndANetmask)
{
    TSimSwitch& sw = AddSwitch(0);
    // With the server on, the page starts with the address edits enabled.
    sw.State<TSimDhcpState>().server = true;
    ASSERT_TRUE(Show({&sw}, Base(0))) << w.Error();
    // server is the Server combo's index: 1 turns the server on and enables the edits, 0 turns it
    // off.
    struct TCase {
        int server;
        const char *start, *end, *mask;
        bool enabled;
    };
    // Each invalid case breaks one rule: start equal to end, start above end, a zero start, a
    // broadcast end, a loopback pool, a mask with a gap, a zero mask, and an end that is not an
    // address. The last row has an invalid pool and a zero mask, yet Apply is on, because with the
    // server off the pool is not checked.
    const TCase cases[] = {
        {1, "192.168.1.10", "192.168.1.20", "255.255.255.0", true},
        {1, "192.168.1.10", "192.168.1.10", "255.255.255.0", false},
        {1, "192.168.1.20", "192.168.1.10", "255.255.255.0", false},
        {1, "0.0.0.0", "192.168.1.10", "255.255.255.0", false},
        {1, "192.168.1.10", "255.255.255.255", "255.255.255.0", false},
        {1, "127.0.0.2", "127.0.0.9", "255.0.0.0", false},
        {1, "192.168.1.10", "192.168.1.20", "255.0.255.0", false},
        {1, "192.168.1.10", "192.168.1.20", "0.0.0.0", false},
        {1, "192.168.1.10", "192.168.1.x", "255.255.255.0", false},
        {0, "192.168.1.20", "192.168.1.10", "0.0.0.0", true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.server << " " << c.start << " " << c.end << " " << c.mask);
        // Turn the server on first, because the edits are disabled while it is off (see the check
        // below) and would not take the typed text.
        Choose("m_Server", 1);
        Type("m_Start", c.start);
        Type("m_End", c.end);
        Type("m_Mask", c.mask);
        // Only then set the case's server state, so Apply is judged on the typed values with that
        // state.
        Choose("m_Server", c.server);
        EXPECT_EQ(Get<QPushButton>("m_Apply")->isEnabled(), c.enabled);
        EXPECT_EQ(Get<QLineEdit>("m_Start")->isEnabled(), c.server == 1);
    }
    // Off: the record still carries what the edits hold.
    Click("m_Apply");
    const TSimDhcpState& s = sw.State<TSimDhcpState>();
    EXPECT_FALSE(s.server);
    EXPECT_EQ(s.startAddress, Ip("192.168.1.20"));
    EXPECT_EQ(s.endAddress, Ip("192.168.1.10"));
}

TEST_F(DhcpServer, LeavingAnAddressShowsWhatIsKept)
{
    TSimSwitch& sw = AddSwitch(1);
    // The server is on, so the edits are enabled and take focus.
    sw.State<TSimDhcpState>().server = true;
    ASSERT_TRUE(Show({&sw}, Base(1))) << w.Error();
    struct TCase {
        const char* edit;
        const char* typed;
        const char* shown;
    };
    for (const TCase& c : {TCase{"m_Start", "10.2", "10.0.0.2"}, TCase{"m_Mask", "junk", "255.255.255.255"},
                           TCase{"m_Gateway", "127.0.0.1", "0.0.0.0"}, TCase{"m_Dns", "8.8.4.4", "8.8.4.4"}}) {
        auto* edit = Get<QLineEdit>(c.edit);
        Type(edit, c.typed);
        // Moving the focus away is what makes the edit show the kept value.
        Leave(edit);
        EXPECT_EQ(edit->text(), c.shown) << c.edit;
    }
}

// A switch whose read fails after another's shows the page's empty pool,
// never the other's, and gets nothing.
TEST_F(DhcpServer, AFailedReadAfterAnotherSwitchShowsNoPoolAndSendsNothing)
{
    TSimSwitch& a = AddSwitch(1);
    TSimSwitch& b = AddSwitch(1);
    UsePool(a.State<TSimDhcpState>());
    // b comes first in the selection, so it is the switch whose settings the page shows and sends.
    ASSERT_TRUE(Show({&b, &a}, Base(1))) << w.Error();
    // From here on, b's DHCP reads fail. a is unaffected.
    b.ForceStatus(Vesk::kCmdBasicsDhcpGet, 0x0100, 100);
    // Show a first, so its pool is on the page before b's read fails.
    ASSERT_TRUE(w.SelectDevice(a) && w.Settle()) << w.Error();
    ASSERT_EQ(Get<QLineEdit>("m_Start")->text(), "10.1.0.10");
    ASSERT_TRUE(w.SelectDevice(b) && w.Settle()) << w.Error();
    EXPECT_EQ(Get<QComboBox>("m_Server")->currentText(), "Disable");
    for (const char* name : {"m_Start", "m_End", "m_Mask", "m_Gateway", "m_Dns"})
        EXPECT_EQ(Get<QLineEdit>(name)->text(), "0.0.0.0") << name;
    EXPECT_EQ(Get<QSpinBox>("m_Lease")->value(), 0);
    EXPECT_FALSE(Get<QPushButton>("m_Apply")->isEnabled());
    // Return in the Server combo is a second way to send. It must not send either, so b gets no
    // Set request.
    PressReturn("m_Server");
    EXPECT_EQ(b.LastRequest(Vesk::kCmdBasicsDhcpSet), nullptr);
}

TEST_F(DhcpServer, UnreadSettingsShowTheServerOffAndSendNothing)
{
    TSimSwitch& sw = AddSwitch(1);
    sw.State<TSimDhcpState>().server = true;
    // The fault is set before Show, so even the page's first read fails.
    sw.ForceStatus(Vesk::kCmdBasicsDhcpGet, 0x0100, 100);
    ASSERT_TRUE(Show({&sw}, Base(1))) << w.Error();
    EXPECT_EQ(Get<QComboBox>("m_Server")->currentText(), "Disable");
    // With the server shown as off, the address edits stay disabled.
    EXPECT_FALSE(Get<QLineEdit>("m_Start")->isEnabled());
    EXPECT_FALSE(Get<QPushButton>("m_Apply")->isEnabled());
    PressReturn("m_Server");
    EXPECT_EQ(sw.LastRequest(Vesk::kCmdBasicsDhcpSet), nullptr);
}

// A fixture that only gives the client table tests their own suite name.
class ClientEntries : public SystemPages {};

TEST_F(ClientEntries, AThousandLeasesFillTheListOnceTheLastPageIsIn)
{
    TSimSwitch& sw = AddSwitch(1);
    auto& dhcp = sw.State<TSimDhcpState>();
    dhcp.startAddress = Ip("10.8.0.1");
    dhcp.MakeLeases(1000); // 31 pages of 32 and one of 8
    ASSERT_TRUE(Show({&sw}, Base(1))) << w.Error();
    // The simulated switch keeps back its next 32 replies to entry requests, so the test can
    // deliver the pages in its own order.
    sw.HoldReplies(32, Vesk::kCmdBasicsDhcpEntry);
    ASSERT_TRUE(w.OpenPage(EntriesPath(1))) << w.Error();
    // All 32 pages have been asked for and are held, and none has reached the page yet.
    std::vector<VeskSim::TDatagram> pages = sw.ReleaseHeld();
    ASSERT_EQ(pages.size(), 32u);
    auto* page = PageObject("TModuleBasicsDhcpEntry");
    ASSERT_NE(page, nullptr);
    // The model is kept across the page change at the end, to prove that leaving the page empties
    // it.
    const QAbstractItemModel* list = TPageWindow::Find<QTreeView>(page, "m_List")->model();
    // Deliver every page but the last. i + 1 < size stops one short.
    for (std::size_t i = 0; i + 1 < pages.size(); ++i)
        w.net.Inject(sw.Ip(), pages[i]);
    ASSERT_TRUE(w.Settle()) << w.Error();
    EXPECT_EQ(list->rowCount(), 0) << "no rows before the last page";
    w.net.Inject(sw.Ip(), pages.back());
    ASSERT_TRUE(w.Settle()) << w.Error();

    ASSERT_EQ(list->rowCount(), 1000);
    EXPECT_EQ(Get<QLabel>("m_Total")->text(), "Total 1000 client entries:");
    // Row 1 has lease time 3600. Row 1000 has 3600 + 999 = 4599, and its MAC ends in 03:e7 (999)
    // with address 10.8.3.232.
    const QStringList first = {"1", "10.8.0.1", "00:1b:21:00:00:00", "Error", "Unassigned", "3600"};
    const QStringList last = {"1000", "10.8.3.232", "00:1b:21:00:03:e7", "Dbase   ", "Dhcp", "4599"};
    for (int column = 0; column < 6; ++column) {
        // Compared lower-cased so the MAC's hex digits match in either case. The exact,
        // space-padded type texts are checked after the loop.
        EXPECT_EQ(Cell(list, 0, column).toLower(), first[column].toLower()) << column;
        EXPECT_EQ(Cell(list, 999, column).toLower(), last[column].toLower()) << column;
    }
    EXPECT_EQ(Cell(list, 2, 3), "Dynamic ");
    EXPECT_EQ(Cell(list, 3, 3), "Sniffed ");
    EXPECT_EQ(Cell(list, 2, 4), "DhcpOffer");

    // Leaving the page empties the list.
    ASSERT_TRUE(w.OpenPage(Base(1))) << w.Error();
    // Leaving for the server page empties the table model kept above.
    EXPECT_EQ(list->rowCount(), 0);
}

TEST_F(ClientEntries, HeaderClicksSortByTheColumnAndAgainReverse)
{
    TSimSwitch& sw = AddSwitch(0);
    auto& leases = sw.State<TSimDhcpState>().leases;
    leases.clear();
    // Four leases in an order that differs from both numeric and text order.
    for (const char* ip : {"10.0.0.30", "10.0.0.4", "9.255.0.1", "10.0.0.200"}) {
        TSimLease l;
        l.address = Ip(ip);
        leases.push_back(l);
    }
    leases[1].type = 1; // "BootpTab" sorts before the "Dynamic " of the others
    ASSERT_TRUE(Show({&sw}, EntriesPath(0))) << w.Error();
    QAbstractItemModel* list = ListModel("m_List");
    const auto column = [&](int c) {
        QStringList texts;
        for (int row = 0; row < list->rowCount(); ++row)
            texts << Cell(list, row, c);
        return texts;
    };
    // Before any header click, the rows keep the order the device sent.
    EXPECT_EQ(column(1), (QStringList{"10.0.0.30", "10.0.0.4", "9.255.0.1", "10.0.0.200"})) << "the device's order";
    ClickHeader("m_List", 1);
    EXPECT_EQ(column(1), (QStringList{"9.255.0.1", "10.0.0.4", "10.0.0.30", "10.0.0.200"}));
    ClickHeader("m_List", 1);
    // A second click on the same header reverses the order.
    EXPECT_EQ(column(1), (QStringList{"10.0.0.200", "10.0.0.30", "10.0.0.4", "9.255.0.1"}));
    ClickHeader("m_List", 0);
    // Column 0 numbers the leases in the device's order, so sorting by it restores that order.
    EXPECT_EQ(column(0), (QStringList{"1", "2", "3", "4"}));
    ClickHeader("m_List", 3);
    // Sorting by type puts the BootpTab lease, the device's second, on the first row.
    EXPECT_EQ(column(0).front(), "2");
}

TEST_F(ClientEntries, AnUnreadTableLeavesTheListEmpty)
{
    TSimSwitch& sw = AddSwitch(1);
    // Every client-table read fails.
    sw.ForceStatus(Vesk::kCmdBasicsDhcpEntry, 0x0100, 100);
    ASSERT_TRUE(Show({&sw}, EntriesPath(1))) << w.Error();
    EXPECT_EQ(ListModel("m_List")->rowCount(), 0);
    // The total label still says 0 entries after the failed read.
    EXPECT_EQ(Get<QLabel>("m_Total")->text(), "Total 0 client entries:");
}

// A fixture that only gives the port-binding tests their own suite name.
class PortBinding : public SystemPages {};

// One row per port of the model, from the 5-port model to the 28-port one.
TEST_F(PortBinding, EveryPortOfTheModelHasItsRow)
{
    // Sample -1 registers a model of its own. The others take the window's sample models.
    for (const int sample : {-1, 0, 3, 4}) {
        // A separate window for each sample, so each model gets its own switch and page.
        WindowTest::TPageWindow window;
        // -1: a model of five ports of the first page-set type.
        const int typeRow = sample < 0 ? VeskSim::TSimModel::FromText("BINDING-5", 5, 0, 0).Register()
                                       : TPageWindow::SampleModel(sample);
        // A negative row means the model could not be had, and the loop stops there.
        ASSERT_GE(typeRow, 0);
        TSimSwitch& sw = window.AddSwitch(typeRow);
        const int ports = sw.Model().type.PortNum;
        SCOPED_TRACE(ports);
        auto& addresses = sw.State<TSimDhcpState>().portAddresses;
        for (std::size_t i = 0; i < addresses.size(); ++i)
            addresses[i] = Ip("10.3.0.0") + static_cast<Vesk::u32>(i) + 1;
        // The model's page-set type picks the tree (Basics or System) for the binding page.
        const int type = sw.Model().type.Type;
        ASSERT_TRUE(window.Open() && window.SelectDevice(sw) && window.LogIn(sw) && window.OpenPage(BindingPath(type)))
            << window.Error();
        const QAbstractItemModel* list = TPageWindow::Find<QTreeView>(window.ShownPage(), "m_ListView")->model();
        ASSERT_EQ(list->rowCount(), ports);
        EXPECT_EQ(Cell(list, 0, 0), "Port.01");
        EXPECT_EQ(Cell(list, 0, 1), "10.3.0.1");
        // The last row is numbered from the port count: 28 ports give "Port.28", 5 give "Port.05".
        EXPECT_EQ(Cell(list, ports - 1, 0), QString::asprintf("Port.%02d", ports));
        EXPECT_EQ(Cell(list, ports - 1, 1), QString::fromStdString(Vesk::IpToString(Ip("10.3.0.0") + ports)));
    }
}

TEST_F(PortBinding, TheChosenRowTakesTheTypedAddressAndApplySendsEveryPort)
{
    TSimSwitch& sw = AddSwitch(0);
    auto& names = sw.State<VeskSim::TSimPortsState>().names;
    names[2] = "Port.XX"; // the third port does not exist
    ASSERT_TRUE(Show({&sw}, BindingPath(0))) << w.Error();
    QAbstractItemModel* list = ListModel("m_ListView");
    // The switch has eight ports (the expected vector below has eight entries), and the one named
    // "Port.XX" gets no row, which leaves 7.
    ASSERT_EQ(list->rowCount(), 7);
    EXPECT_EQ(Cell(list, 2, 0), "Port.03") << "the rows after a missing port are numbered one lower";
    auto* address = Get<QLineEdit>("m_IpAddress");
    EXPECT_FALSE(address->isEnabled()) << "no row chosen";

    auto* view = Get<QTreeView>("m_ListView");
    // Click the centre of the row's first cell to choose it.
    const auto choose = [&](int row) {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                          view->visualRect(list->index(row, 0)).center());
    };
    choose(2);
    ASSERT_TRUE(address->isEnabled());
    Type(address, "192.168.5.4");
    EXPECT_EQ(Cell(list, 2, 1), "192.168.5.4") << "shown in the row at once";
    choose(0);
    Type(address, "127.0.0.1");
    // A loopback address is not kept for the row, and port 0 is sent as 0.
    EXPECT_EQ(Cell(list, 0, 1), "0.0.0.0") << "not a host address";
    choose(6);
    Type(address, "10.9.9.9");
    // Going back to row 2 brings back the address typed there earlier.
    choose(2);
    EXPECT_EQ(address->text(), "192.168.5.4");

    Click("m_Apply");
    // Rows map to the device's ports past the missing one: row 2 is port index 3 and row 6 is port
    // index 7, and the skipped port index 2 is sent as 0.
    const std::vector<Vesk::u32> expected = {0, 0, 0, Ip("192.168.5.4"), 0, 0, 0, Ip("10.9.9.9")};
    EXPECT_EQ(sw.State<TSimDhcpState>().portAddresses, expected);
    // Apply is followed by a fresh read, and row 6 shows the value the switch now holds.
    EXPECT_EQ(Cell(list, 6, 1), "10.9.9.9") << "the fresh read";
}

TEST_F(PortBinding, OnlySwitchesWithTheTargetsPortCountReceiveTheBinding)
{
    TSimSwitch& a = AddSwitch(1);
    TSimSwitch& same = AddSwitch(1);
    TSimSwitch& other = AddSwitch(0);
    // a comes first, so its port count is the one each switch must match.
    ASSERT_TRUE(Show({&a, &other, &same}, BindingPath(1))) << w.Error();
    auto* view = Get<QTreeView>("m_ListView");
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                      view->visualRect(view->model()->index(0, 0)).center());
    Type("m_IpAddress", "10.4.4.4");
    Click("m_Apply");
    EXPECT_EQ(a.State<TSimDhcpState>().portAddresses.front(), Ip("10.4.4.4"));
    EXPECT_EQ(same.State<TSimDhcpState>().portAddresses.front(), Ip("10.4.4.4"));
    EXPECT_EQ(other.State<TSimDhcpState>().portAddresses.front(), 0u);
    // The switch with another port count gets no Set request at all.
    EXPECT_EQ(other.RequestCount(Vesk::kCmdBasicsDhcpPortIpSet), 0u) << "refused before sending";
    ASSERT_FALSE(w.services.boxes.empty());
    // The refusal is told in a message box that names the refused switch's address.
    EXPECT_TRUE(w.services.boxes.back().contains(QString::fromStdString(Vesk::IpToString(other.Ip()))));
    EXPECT_TRUE(w.services.boxes.back().endsWith("its model has another port count."))
        << w.services.boxes.back().toStdString();
}

// Every port the page shows goes to each switch as shown, edited or not; a
// port without a row (named "Port.XX" on the shown switch) keeps each
// switch's own address.
TEST_F(PortBinding, ShownPortsGoToEverySwitchAndAPortWithoutARowKeepsEachOnesOwn)
{
    TSimSwitch& a = AddSwitch(0);
    TSimSwitch& b = AddSwitch(0);
    a.State<VeskSim::TSimPortsState>().names[2] = "Port.XX"; // no row for the third port
    for (TSimSwitch* sw : {&a, &b}) {
        auto& addresses = sw->State<TSimDhcpState>().portAddresses;
        for (std::size_t i = 0; i < addresses.size(); ++i)
            addresses[i] = (sw == &a ? Ip("10.6.0.0") : Ip("10.7.0.0")) + static_cast<Vesk::u32>(i) + 1;
    }
    const std::vector<Vesk::u32> beforeA = a.State<TSimDhcpState>().portAddresses;
    const std::vector<Vesk::u32> beforeB = b.State<TSimDhcpState>().portAddresses;
    // a comes first, so the page shows a's addresses, with no row for a's third port.
    ASSERT_TRUE(Show({&a, &b}, BindingPath(0))) << w.Error();
    auto* view = Get<QTreeView>("m_ListView");
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                      view->visualRect(view->model()->index(0, 0)).center());
    Type("m_IpAddress", "10.4.4.4");
    Click("m_Apply");
    // b expects a's addresses, since it gets every shown row as the page holds it. For example,
    // b's port 1 becomes 10.6.0.2.
    std::vector<Vesk::u32> expectA = beforeA, expectB = beforeA;
    expectA[0] = expectB[0] = Ip("10.4.4.4");
    expectB[2] = beforeB[2];
    EXPECT_EQ(a.State<TSimDhcpState>().portAddresses, expectA);
    EXPECT_EQ(b.State<TSimDhcpState>().portAddresses, expectB);
}

TEST_F(PortBinding, AnUnreadBindingShowsNoAddressOnAnyPort)
{
    TSimSwitch& sw = AddSwitch(1);
    // 18 addresses, one per port. They must not show, because the read fails.
    sw.State<TSimDhcpState>().portAddresses.assign(18, Ip("10.5.5.5"));
    sw.ForceStatus(Vesk::kCmdBasicsDhcpPortIpGet, 0x0100, 100);
    ASSERT_TRUE(Show({&sw}, BindingPath(1))) << w.Error();
    QAbstractItemModel* list = ListModel("m_ListView");
    // The rows still come from the port count, even though the addresses were not read.
    ASSERT_EQ(list->rowCount(), 18);
    for (int row = 0; row < 18; ++row)
        EXPECT_EQ(Cell(list, row, 1), "0.0.0.0") << row;
    // Apply stays off, so the zero addresses on the page are never sent.
    EXPECT_FALSE(Get<QPushButton>("m_Apply")->isEnabled());
}

} // namespace
} // namespace SystemPagesTest
