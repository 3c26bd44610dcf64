// The discovery filter dialog driven as the operator does: controls found by
// their component names, text typed into the edits, buttons clicked. What OK
// commits is read back through the filter server (accepted addresses and
// discovery targets); Cancel commits nothing.
#include "app/shell/FilterForm.h"
#include "tests/unit/shell/LoopbackSwitches.h"
#include "tests/unit/shell/ShellHarness.h"
#include "platform/linux/LinuxNetworkTables.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QAction>
#include <QFile>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

namespace ShellTest {
namespace {

class FilterFormTest : public ::testing::Test {
protected:
    void SetUp() override { Build({{Ip("192.168.1.20"), Ip("255.255.255.0")}, {Ip("10.5.0.7"), Ip("255.255.0.0")}}); }
    void TearDown() override
    {
        dialog.reset();
        core.reset();
    }
    void Build(TIpMaskVector subnets)
    {
        dialog.reset();
        local = std::move(subnets);
        core = std::make_unique<Filter::TFilterCore>([this] { return local; });
        // Routes exist towards 10.0.0.0/8 only.
        auto routes = [](u32 address, TRouteInfo& out) {
            if ((address >> 24) != 10)
                return false;
            out = {Ip("10.0.0.254"), 3, "veth-lab"};
            return true;
        };
        dialog = std::make_unique<TFilterForm>(nullptr, &services, core.get(), routes);
    }

    // The dialog the helpers drive: the test's own, or the main window's.
    QDialog* Driven() const { return driven ? driven : dialog.get(); }

    template <class W>
    W* Find(const char* name) const
    {
        W* w = Driven()->findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // Replaces an edit's text by typing into it, then leaves the edit (Return
    // would press the default button, OK).
    void Type(const char* edit, const QString& text)
    {
        auto* e = Find<QLineEdit>(edit);
        e->setFocus();
        ASSERT_TRUE(e->hasFocus()) << edit;
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, text);
        Find<QPushButton>("m_Cancel")->setFocus();
    }
    QString Text(const char* edit) const { return Find<QLineEdit>(edit)->text(); }
    void Click(const char* button) { Find<QAbstractButton>(button)->click(); }
    // Shows the dialog from the committed settings.
    void Open()
    {
        Driven()->show();
        Driven()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Driven()));
    }
    // Serves the switches and builds a main window whose filter lists none of
    // them (only what the operator enters); the helpers then drive its dialog.
    void WindowOn(TLoopbackSwitches& sims, std::unique_ptr<TMainForm>& form)
    {
        std::string error;
        ASSERT_TRUE(sims.Start(error)) << error;
        form = sims.NewForm(services);
        ASSERT_TRUE(form);
        MainWindow::FilterDialog(form.get())->Core()->Settings().unicast.clear();
        driven = MainWindow::FilterDialog(form.get());
    }
    QStringList RemoteRows() const
    {
        QStringList rows;
        auto* list = Find<QTreeWidget>("m_RemoteList");
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            rows << list->topLevelItem(i)->text(0);
        return rows;
    }
    std::vector<std::pair<u32, u32>> Targets()
    {
        TIpMaskList targets;
        core->GetTargets(targets);
        std::vector<std::pair<u32, u32>> out;
        for (const Vesk::TIpMask& t : targets)
            out.emplace_back(t.ip, t.mask);
        return out;
    }

    TTestServices services;
    TIpMaskVector local;
    std::unique_ptr<Filter::TFilterCore> core;
    std::unique_ptr<TFilterForm> dialog;
    QDialog* driven = nullptr;
};

TEST_F(FilterFormTest, FirstShowIsCustomizeAcceptingEveryAddress)
{
    Open();
    EXPECT_TRUE(Find<QRadioButton>("m_Custom")->isChecked());
    EXPECT_FALSE(Find<QCheckBox>("m_CustomRange")->isChecked());
    EXPECT_EQ(Find<QComboBox>("m_SubnetCombo")->count(), 2);
    EXPECT_EQ(Find<QLabel>("m_GatewayLabel")->text(), "192.168.1.20/255.255.255.0");
    Click("m_Ok");
    for (const char* ip : {"1.2.3.4", "192.168.1.77", "255.255.255.254"})
        EXPECT_TRUE(core->IsAcceptedIp(Ip(ip))) << ip;
    EXPECT_FALSE(core->IsAcceptedIp(0));
    EXPECT_EQ(Targets(), (std::vector<std::pair<u32, u32>>{{Ip("192.168.1.20"), Ip("255.255.255.0")},
                                                            {Ip("10.5.0.7"), Ip("255.255.0.0")}}));
}

// Each method chosen in the dialog and committed with OK: the subnet it
// accepts and the one discovery target it gives.
TEST_F(FilterFormTest, LocalSubnetAndPrimaryInterfaceAcceptTheirSubnetOnly)
{
    struct TCase {
        const char* radio;
        int comboItem;
        const char* inside;
        const char* outside;
        std::pair<u32, u32> target;
    };
    const TCase cases[] = {
        {"m_Subnet", 1, "10.5.200.1", "10.6.0.1", {Ip("10.5.0.7"), Ip("255.255.0.0")}},
        {"m_Subnet", 0, "192.168.1.254", "192.168.2.1", {Ip("192.168.1.20"), Ip("255.255.255.0")}},
        {"m_Gateway", -1, "192.168.1.1", "10.5.0.1", {Ip("192.168.1.20"), Ip("255.255.255.0")}},
    };
    for (const TCase& c : cases) {
        Open();
        Click(c.radio);
        if (c.comboItem >= 0) {
            auto* combo = Find<QComboBox>("m_SubnetCombo");
            combo->setCurrentIndex(c.comboItem);
            emit combo->activated(c.comboItem);
        }
        EXPECT_FALSE(Find<QLineEdit>("m_CustomIp")->isEnabled()) << c.radio;
        Click("m_Ok");
        EXPECT_TRUE(core->IsAcceptedIp(Ip(c.inside))) << c.inside;
        EXPECT_FALSE(core->IsAcceptedIp(Ip(c.outside))) << c.outside;
        EXPECT_EQ(Targets(), (std::vector<std::pair<u32, u32>>{c.target})) << c.radio;
    }
    // The next show starts from what was committed.
    Open();
    EXPECT_TRUE(Find<QRadioButton>("m_Gateway")->isChecked());
}

TEST_F(FilterFormTest, CustomRangeStandsInsideTheSubnetAndFallsBackOutside)
{
    struct TCase {
        const char* begin;
        const char* end;
        const char* shownBegin;
        const char* shownEnd;
    };
    const TCase cases[] = {
        {"172.16.6.1", "172.16.5.60", "172.16.5.0", "172.16.5.60"},   // begin outside the subnet
        {"172.16.5.50", "172.16.5.40", "172.16.5.50", "172.16.5.255"}, // end below begin
        {"nonsense", "0.0.0.0", "172.16.5.0", "172.16.5.255"},
        {"172.16.5.50", "172.16.5.60", "172.16.5.50", "172.16.5.60"},
    };
    for (const TCase& c : cases) {
        Open();
        Click("m_Custom");
        Type("m_CustomIp", "172.16.5.9");
        Type("m_CustomMask", "255.255.255.0");
        Find<QCheckBox>("m_CustomRange")->setChecked(true);
        EXPECT_TRUE(Find<QLineEdit>("m_CustomBegin")->isEnabled());
        Type("m_CustomBegin", c.begin);
        Type("m_CustomEnd", c.end);
        EXPECT_EQ(Text("m_CustomBegin"), c.shownBegin) << c.begin;
        EXPECT_EQ(Text("m_CustomEnd"), c.shownEnd) << c.end;
        Click("m_Ok");
        const u32 begin = Ip(c.shownBegin), end = Ip(c.shownEnd);
        EXPECT_TRUE(core->IsAcceptedIp(begin));
        EXPECT_TRUE(core->IsAcceptedIp(end));
        EXPECT_FALSE(core->IsAcceptedIp(begin - 1));
        EXPECT_FALSE(core->IsAcceptedIp(end + 1));
    }
    // The committed range shows with the box checked; without the box the
    // whole subnet is accepted again.
    Open();
    EXPECT_TRUE(Find<QCheckBox>("m_CustomRange")->isChecked());
    Find<QCheckBox>("m_CustomRange")->setChecked(false);
    EXPECT_FALSE(Find<QLineEdit>("m_CustomBegin")->isEnabled());
    Click("m_Ok");
    EXPECT_TRUE(core->IsAcceptedIp(Ip("172.16.5.1")));
    EXPECT_TRUE(core->IsAcceptedIp(Ip("172.16.5.255")));
    EXPECT_FALSE(core->IsAcceptedIp(Ip("172.16.4.255")));
}

TEST_F(FilterFormTest, UnicastEntriesAreAcceptedOutsideTheRangeAndBecomeTargets)
{
    Open();
    Click("m_Remote");
    EXPECT_EQ(Find<QPushButton>("m_Remote")->text(), "Re&mote <<");
    Type("m_CustomIp", "172.16.5.9");
    Type("m_CustomMask", "255.255.255.0");

    // One address; the range end follows the address's trailing zero bits.
    Type("m_RemoteIp", "10.9.9.0");
    EXPECT_EQ(Text("m_RemoteIpEnd"), "10.9.9.255");
    Type("m_RemoteIp", "10.9.9.9");
    EXPECT_EQ(Text("m_RemoteIpEnd"), "10.9.9.9");
    Click("m_RemoteAdd");
    Click("m_RemoteAdd"); // listed already: no second row
    Type("m_RemoteIp", "203.0.113.7");
    Click("m_RemoteAdd");
    EXPECT_EQ(RemoteRows(), (QStringList{"10.9.9.9", "203.0.113.7"}));
    auto* list = Find<QTreeWidget>("m_RemoteList");
    EXPECT_EQ(list->topLevelItem(0)->text(1), "10.0.0.254");
    EXPECT_EQ(list->topLevelItem(0)->text(2), "veth-lab");
    EXPECT_EQ(list->topLevelItem(1)->text(1), "(Invalid)"); // no route

    // Invalid input: the message, nothing added.
    services.answers = {kBoxOk, kBoxOk};
    Type("m_RemoteIp", "255.255.255.255");
    Click("m_RemoteAdd");
    Type("m_RemoteIp", "10.0.0.9");
    Type("m_RemoteIpEnd", "10.0.0.3");
    Click("m_RemoteAddRange");
    ASSERT_EQ(services.boxes.size(), 2u);
    EXPECT_EQ(services.boxes[0].text, "Invalid IP address!");
    EXPECT_EQ(services.boxes[1].text, "Invalid IP range!");
    EXPECT_EQ(RemoteRows().size(), 2);

    // Deleting a selected row.
    EXPECT_FALSE(Find<QPushButton>("m_RemoteDelete")->isEnabled());
    list->topLevelItem(1)->setSelected(true);
    EXPECT_TRUE(Find<QPushButton>("m_RemoteDelete")->isEnabled());
    Click("m_RemoteDelete");
    EXPECT_EQ(RemoteRows(), QStringList{"10.9.9.9"});
    // A deleted address can be listed again; Clear empties the list.
    Type("m_RemoteIp", "203.0.113.7");
    Click("m_RemoteAdd");
    EXPECT_EQ(RemoteRows(), (QStringList{"10.9.9.9", "203.0.113.7"}));
    Click("m_RemoteClear");
    Type("m_RemoteIp", "10.9.9.9");
    Click("m_RemoteAdd");
    EXPECT_EQ(RemoteRows(), QStringList{"10.9.9.9"});

    Click("m_Ok");
    EXPECT_TRUE(core->IsAcceptedIp(Ip("10.9.9.9")));
    EXPECT_FALSE(core->IsAcceptedIp(Ip("10.9.9.8")));
    EXPECT_FALSE(core->IsAcceptedIp(Ip("203.0.113.7")));
    EXPECT_EQ(Targets(), (std::vector<std::pair<u32, u32>>{{Ip("192.168.1.20"), Ip("255.255.255.0")},
                                                            {Ip("10.5.0.7"), Ip("255.255.0.0")},
                                                            {Ip("10.9.9.9"), 0xFFFFFFFFu}}));
}

TEST_F(FilterFormTest, RangeOfMoreThanSixtyFourEntriesAsksFirst)
{
    Open();
    Click("m_Remote");
    Type("m_RemoteIp", "10.0.0.1");
    Type("m_RemoteIpEnd", "10.0.0.64");
    Click("m_RemoteAddRange"); // 64 entries: no question
    EXPECT_TRUE(services.boxes.empty());
    EXPECT_EQ(RemoteRows().size(), 64);

    Type("m_RemoteIpEnd", "10.0.0.70");
    services.answers = {kBoxCancel};
    Click("m_RemoteAddRange");
    ASSERT_EQ(services.boxes.size(), 1u);
    EXPECT_EQ(services.boxes[0].buttons, TBoxButtons::OkCancel);
    EXPECT_EQ(RemoteRows().size(), 64);

    services.answers = {kBoxOk};
    Click("m_RemoteAddRange"); // only the six missing ones are added
    EXPECT_EQ(RemoteRows().size(), 70);
    EXPECT_EQ(RemoteRows().back(), "10.0.0.70");

    Click("m_RemoteClear");
    EXPECT_TRUE(RemoteRows().isEmpty());
    EXPECT_FALSE(Find<QPushButton>("m_RemoteClear")->isEnabled());
}

TEST_F(FilterFormTest, CancelCommitsNothing)
{
    Open();
    Click("m_Remote");
    Type("m_RemoteIp", "10.9.9.9");
    Click("m_RemoteAdd");
    Click("m_Subnet");
    Click("m_Cancel");
    const Filter::TFilterSettings* s = core->GetSettings();
    EXPECT_EQ(s->method, Filter::kMethodCustomize);
    EXPECT_EQ(s->begin, 0u);
    EXPECT_EQ(s->end, 0xFFFFFFFFu);
    EXPECT_TRUE(s->unicast.empty());
    Open();
    EXPECT_TRUE(RemoteRows().isEmpty()); // the next show starts from the committed settings
}

TEST_F(FilterFormTest, WithoutLocalSubnetsOnlyCustomizeIsOffered)
{
    Build({});
    core->Settings().method = Filter::kMethodPrimaryInterface;
    Open();
    EXPECT_TRUE(Find<QRadioButton>("m_Custom")->isChecked());
    EXPECT_FALSE(Find<QRadioButton>("m_Subnet")->isEnabled());
    EXPECT_FALSE(Find<QRadioButton>("m_Gateway")->isEnabled());
    EXPECT_EQ(Find<QLabel>("m_GatewayLabel")->text(), "No networking or fetch subnets failed!");
    Click("m_Ok");
    EXPECT_EQ(core->GetSettings()->method, Filter::kMethodCustomize);
}

// Loopback addresses are taken like any host, so that simulated switches on
// this computer can be listed, customised and accepted.
TEST_F(FilterFormTest, LoopbackAddressesAreTakenInEveryEntry)
{
    Open();
    Click("m_Remote");
    Type("m_CustomIp", "127.0.1.9");
    Type("m_CustomMask", "255.255.255.0");
    EXPECT_EQ(Text("m_CustomIp"), "127.0.1.9");
    EXPECT_EQ(Text("m_CustomBegin"), "127.0.1.0");
    EXPECT_EQ(Text("m_CustomEnd"), "127.0.1.255");

    Type("m_RemoteIp", "127.0.3.0");
    EXPECT_EQ(Text("m_RemoteIpEnd"), "127.0.3.255");
    Type("m_RemoteIpEnd", "127.0.3.2");
    Click("m_RemoteAddRange");
    Type("m_RemoteIp", "127.0.4.1");
    Click("m_RemoteAdd");
    EXPECT_TRUE(services.boxes.empty());
    EXPECT_EQ(RemoteRows(), (QStringList{"127.0.3.0", "127.0.3.1", "127.0.3.2", "127.0.4.1"}));

    Click("m_Ok");
    for (const char* ip : {"127.0.1.1", "127.0.1.255", "127.0.3.2", "127.0.4.1"})
        EXPECT_TRUE(core->IsAcceptedIp(Ip(ip))) << ip;
    for (const char* ip : {"127.0.0.1", "127.0.3.3", "127.0.4.2", "10.0.1.1"})
        EXPECT_FALSE(core->IsAcceptedIp(Ip(ip))) << ip;
    // The next show keeps the loopback subnet instead of 0.0.0.0.
    Open();
    EXPECT_EQ(Text("m_CustomIp"), "127.0.1.9");
    EXPECT_EQ(RemoteRows().size(), 4);
}

// The program's own route lookup answers for this computer's tables while a
// test runs; the other tests see none.
struct TSystemRoutes {
    TSystemRoutes() { Vesk::InstallLinuxNetworkTables(); }
    ~TSystemRoutes() { Vesk::SetNetworkTables(nullptr); }
};

// A remote entry shows the route the system takes to it, its policy rules
// and every table counted: 127.0.1.1 goes over lo (the local table), not
// over the main table's default route. The main window's dialog, with the
// route lookup the program uses.
TEST_F(FilterFormTest, RemoteEntryShowsTheRouteTheSystemTakes)
{
    const TSystemRoutes routes;
    TRecordingTransport transport;
    TShellSetup setup;
    setup.services = &services;
    setup.transport = &transport;
    setup.localSubnets = [] { return TIpMaskVector{}; };
    setup.syslogPort = 0;
    auto form = std::make_unique<TMainForm>(setup);
    ASSERT_TRUE(form->EventOnMainFormCreate());
    driven = MainWindow::FilterDialog(form.get());

    QStringList shown;
    services.onDialog = [&](QDialog*) {
        Open();
        Click("m_Remote");
        Type("m_RemoteIp", "127.0.1.1");
        Click("m_RemoteAdd");
        auto* list = Find<QTreeWidget>("m_RemoteList");
        if (list->topLevelItemCount() == 1)
            for (int column = 0; column < 3; ++column)
                shown << list->topLevelItem(0)->text(column);
        Click("m_Cancel");
        return Driven()->result();
    };
    MainWindow::Action(form.get(), "acFilter")->trigger();
    EXPECT_EQ(shown.join(" | ").toStdString(), "127.0.1.1 | 0.0.0.0 | lo");
    EXPECT_TRUE(transport.sent.empty());
}

// The devices of the window's tree that have reported their name.
int NamedDevices(TMainForm& form)
{
    Vesk::TDeviceList all;
    form.GetAllDevices(all);
    int n = 0;
    for (const Vesk::TDevice* d : all)
        n += !d->GetName().empty();
    return n;
}

// The way the README offers to try the program: simulated switches served
// over UDP on loopback addresses, found by giving their range to the
// discovery filter dialog of the main window and pressing OK.
TEST_F(FilterFormTest, SimulatedSwitchesOnLoopbackAreFoundThroughTheDialog)
{
    TLoopbackSwitches sims("SimTryModel", 0x020000006400, Ip("127.64.1.1"), 4);
    std::unique_ptr<TMainForm> form;
    ASSERT_NO_FATAL_FAILURE(WindowOn(sims, form));

    services.onDialog = [&](QDialog*) {
        Open();
        Click("m_Remote");
        Type("m_RemoteIp", "127.64.1.1");
        Type("m_RemoteIpEnd", "127.64.1.4");
        Click("m_RemoteAddRange");
        Click("m_Ok");
        return Driven()->result();
    };
    MainWindow::Action(form.get(), "acFilter")->trigger();
    EXPECT_TRUE(services.boxes.empty());
    EXPECT_TRUE(WaitFor([&] { return NamedDevices(*form) == 4; }));
    EXPECT_EQ(MainWindow::DevicesNode(form.get())->text(0), "Devices (4)");
    QTreeWidgetItem* node = MainWindow::DeviceNode(form.get(), Vesk::FindDeviceByIp(Ip("127.64.1.4")));
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->text(0).toStdString(), "sw-64:03 (127.64.1.4, 02:00:00:00:64:03)");
}

// A filter file that lists loopback switches brings them in when the dialog
// loads it.
TEST_F(FilterFormTest, FilterFileListingLoopbackSwitchesFindsThem)
{
    TLoopbackSwitches sims("SimTryModel", 0x020000006500, Ip("127.65.1.1"), 2);
    std::unique_ptr<TMainForm> form;
    ASSERT_NO_FATAL_FAILURE(WindowOn(sims, form));

    QTemporaryDir dir;
    services.openName = dir.filePath("filter.xml");
    {
        QFile file(services.openName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<?xml version=\"1.0\"?><Config><Discovery><Method>2</Method><Filters>"
                   "<Filter Address=\"127.65.1.1\"/><Filter Address=\"127.65.1.2\"/>"
                   "</Filters></Discovery></Config>");
    }
    services.onDialog = [&](QDialog*) {
        Open();
        Click("BitBtn2");
        Click("m_Cancel");
        return Driven()->result();
    };
    MainWindow::Action(form.get(), "acFilter")->trigger();
    EXPECT_TRUE(services.boxes.empty());
    EXPECT_EQ(MainWindow::FilterDialog(form.get())->Core()->GetSettings()->unicast.size(), 2u);
    EXPECT_TRUE(WaitFor([&] { return NamedDevices(*form) == 2; }));
}

} // namespace
} // namespace ShellTest
