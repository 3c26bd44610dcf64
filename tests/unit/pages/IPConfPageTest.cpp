// IP Configuration: the list of present and planned settings, the range and
// manual checks, and Apply by MAC with the login digest and the ARP flush.
#include "tests/unit/pages/PageHarness.h"

#include "pages/system/ModuleBasics_IPConf.h"

#include "tests/sim/SimBasics.h"
#include "protocol/VeskAddress.h"
#include "protocol/VeskNetTables.h"
#include "protocol/features/VeskBasicsIPConf.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace PageTest {
namespace {

using Page = TModuleBasicsIPConf;

// Parses dotted text into the u32 form that the simulated switches and the neighbour table hold,
// so addresses can be compared as numbers.
u32 Ip(const char* text) { return Vesk::StringToIp(text); }

class IPConfPage : public PageFixture {
protected:
    void SetUp() override
    {
        PageFixture::SetUp();
        // The table is installed before the page is built, so every neighbour read and deletion
        // the page makes reaches this fixture's `arp`. TearDown sets it back to null before `arp`
        // is destroyed with the fixture.
        Vesk::SetNetworkTables(&arp);
        page = new Page(Context());
        tree = ListModel(page, "m_Tree");
        method = Find<QComboBox>(page, "m_Method");
        apply = Find<QPushButton>(page, "m_Apply");
        set = Find<QPushButton>(page, "m_Set");
    }
    void TearDown() override
    {
        Vesk::SetNetworkTables(nullptr);
        PageFixture::TearDown();
    }
    void Method(int m)
    {
        // The handler is called right after the index is set, so the page has reacted to the
        // chosen method before the next step of the test.
        method->setCurrentIndex(m);
        page->EventOnMethodChange();
    }
    void Edits(const char* a, const char* a2, const char* mask, const char* gw = "0.0.0.0",
               const char* dns1 = "0.0.0.0", const char* dns2 = "0.0.0.0")
    {
        // In the range method `m_Address` and `m_Address2` are the first and last address. In the
        // manual method only `m_Address` is used, and callers leave `m_Address2` empty.
        Find<QLineEdit>(page, "m_Address")->setText(a);
        Find<QLineEdit>(page, "m_Address2")->setText(a2);
        Find<QLineEdit>(page, "m_Mask")->setText(mask);
        Find<QLineEdit>(page, "m_Gateway")->setText(gw);
        Find<QLineEdit>(page, "m_Dns1")->setText(dns1);
        Find<QLineEdit>(page, "m_Dns2")->setText(dns2);
    }
    // (planned IP, icon) of every device row in list order.
    std::vector<std::pair<std::string, int>> Plans() const
    {
        // Rows for which PlanAt returns null are address headings, so only device rows are
        // collected.
        std::vector<std::pair<std::string, int>> out;
        for (int row = 0; row < tree->rowCount(); ++row)
            if (const TIpConfPlan* plan = page->PlanAt(row))
                out.emplace_back(Vesk::IpToString(plan->ip), Image(tree, row));
        return out;
    }
    // The rows of the present addresses, each followed by its devices.
    std::vector<int> AddressRows() const
    {
        std::vector<int> out;
        for (int row = 0; row < tree->rowCount(); ++row)
            if (!page->PlanAt(row))
                out.push_back(row);
        return out;
    }
    // Row 1 is the first device row because row 0 is always the heading of the first address
    // group.
    const TIpConfPlan* FirstPlan() const { return page->PlanAt(1); }
    TArpTable arp;
    Page* page = nullptr;
    QAbstractItemModel* tree = nullptr;
    QComboBox* method = nullptr;
    QPushButton* apply = nullptr;
    QPushButton* set = nullptr;
};

TEST_F(IPConfPage, TreeGroupsDevicesByPresentAddressAndCountsThoseWithout)
{
    TDevice* a = AddDevice(1, "10.0.0.9");
    TDevice* b = AddDevice(2, "10.0.0.9");
    TDevice* c = AddDevice(3, "10.0.0.3");
    TDevice* d = AddDevice(4, "10.0.0.4");
    d->SetIp(0);
    Enter(page, {a, b, c, d});
    shell.services.timers.back()->Expire(); // replies within 500 ms show at the next notification
    page->Notify(b, Vesk::kCmdBasicsIPConfGet, 0);
    EXPECT_EQ(Find<QLabel>(page, "m_NumDevices")->text(), "Total 4 devices:");
    ASSERT_EQ(AddressRows(), (std::vector<int>{0, 2}));
    EXPECT_EQ(Cell(tree, 0), "10.0.0.3");
    EXPECT_EQ(Cell(tree, 2), "10.0.0.9");
    EXPECT_EQ(tree->rowCount() - 3, 2) << "both devices of 10.0.0.9 under it";
    EXPECT_EQ(tree->index(3, 0).data(RecordList::kLevelRole).toInt(), 1);
    EXPECT_EQ(Cell(tree, 1),
              "00:00:00:00:00:03 => 10.0.0.3/255.255.255.0, gw = 10.0.0.1, dns1 = 0.0.0.0, dns2 = 0.0.0.0");
    EXPECT_EQ(Image(tree, 1), Page::kIconPresent);
    EXPECT_EQ(Image(tree, 0), Page::kIconAddress);
    EXPECT_EQ(Find<QTreeView>(page, "m_Tree")->currentIndex().row(), 1);
}

TEST_F(IPConfPage, RangeSkipsNetworkBroadcastGatewayAndDnsAndMarksAddressesInUse)
{
    TDevice* a = AddDevice(1, "10.0.0.9");
    TDevice* b = AddDevice(2, "10.0.0.9");
    TDevice* c = AddDevice(3, "10.0.1.3");
    Enter(page, {a, b, c});
    Method(Page::kAutoRange);
    struct TCase {
        const char *begin, *end, *mask, *gw, *dns1;
        std::vector<std::pair<std::string, int>> plans;
        bool apply;
    };
    const TCase cases[] = {
        {"10.0.1.0",
         "10.0.1.255",
         "255.255.255.0",
         "10.0.1.1",
         "10.0.1.2",
         {{"10.0.1.3", Page::kIconInUse}, {"10.0.1.4", Page::kIconPlanned}, {"10.0.1.5", Page::kIconPlanned}},
         true},
        {"10.0.1.254",
         "10.0.2.1",
         "255.255.255.0",
         "0.0.0.0",
         "0.0.0.0",
         {{"10.0.1.254", Page::kIconPlanned}, {"10.0.2.1", Page::kIconPlanned}, {"0.0.0.0", Page::kIconNoAddress}},
         false},
        {"10.0.1.1",
         "10.0.1.9",
         "255.255.255.255",
         "0.0.0.0",
         "0.0.0.0",
         {{"0.0.0.0", Page::kIconNoAddress}, {"0.0.0.0", Page::kIconNoAddress}, {"0.0.0.0", Page::kIconNoAddress}},
         false},
        // No host under the mask: answered without walking the range.
        {"1.0.0.1",
         "223.255.255.254",
         "255.255.255.255",
         "0.0.0.0",
         "0.0.0.0",
         {{"0.0.0.0", Page::kIconNoAddress}, {"0.0.0.0", Page::kIconNoAddress}, {"0.0.0.0", Page::kIconNoAddress}},
         false},
        {"1.0.0.1",
         "223.255.255.254",
         "255.0.0.0",
         "0.0.0.0",
         "1.0.0.2",
         {{"1.0.0.1", Page::kIconPlanned}, {"1.0.0.3", Page::kIconPlanned}, {"1.0.0.4", Page::kIconPlanned}},
         true},
    };
    for (const TCase& t : cases) {
        Edits(t.begin, t.end, t.mask, t.gw, t.dns1);
        set->click();
        auto plans = Plans();
        // Both lists are sorted, so the test checks which addresses and icons were planned, not
        // which device got each one.
        std::sort(plans.begin(), plans.end());
        auto expected = t.plans;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(plans, expected) << t.begin << "-" << t.end << "/" << t.mask;
        EXPECT_EQ(On(apply), t.apply);
    }
    // Ranges that are too short or have no hosts are not input errors, so none of these cases
    // raises a message box.
    EXPECT_TRUE(shell.services.boxes.empty());
}

TEST_F(IPConfPage, WrongInputAnswersWithTheMessageAndKeepsThePlans)
{
    TDevice* a = AddDevice(1, "10.0.0.9");
    Enter(page, {a});
    Method(Page::kAutoRange);
    for (const auto& [begin, end, mask] :
         {std::tuple{"10.0.0.9", "10.0.0.1", "255.255.255.0"}, std::tuple{"10.0.0.1", "10.0.0.9", "255.0.255.0"},
          std::tuple{"10.0.0.1", "10.0.0.9", "255.255.255.1"}}) {
        Edits(begin, end, mask);
        set->click();
    }
    EXPECT_EQ(shell.services.boxes, (std::vector<QString>(3, "Wrong range/netmask!")));
    Method(Page::kManual);
    // A manual address equal to the all-ones broadcast is rejected. The device then keeps its
    // present icon because no plan was stored.
    Edits("255.255.255.255", "", "255.255.255.0");
    set->click();
    EXPECT_EQ(shell.services.boxes.back(), "Wrong IP/Netmask!");
    EXPECT_EQ(Plans()[0].second, Page::kIconPresent);
}

TEST_F(IPConfPage, ManualWithDhcpCheckedStoresDhcpWhateverTheEditsHold)
{
    TDevice* a = AddDevice(1, "10.0.0.9");
    Enter(page, {a});
    Method(Page::kManual);
    // Checking DHCP disables the address edit. The junk typed afterwards is never parsed: the plan
    // stores dhcp 1 with address 0, and no message appears.
    Find<QCheckBox>(page, "m_Dhcp")->setChecked(true);
    EXPECT_FALSE(On(Find<QLineEdit>(page, "m_Address")));
    Edits("junk", "", "junk");
    set->click();
    const TIpConfPlan* plan = FirstPlan();
    EXPECT_EQ(plan->dhcp, 1);
    EXPECT_EQ(plan->ip, 0u);
    EXPECT_TRUE(shell.services.boxes.empty());
    // Discard drops the plan, so the row shows the present settings again.
    page->EventOnDiscardClick();
    EXPECT_EQ(Image(tree, 1), Page::kIconPresent);
}

TEST_F(IPConfPage, ManualSetMovesTheRowAmongItsAddressAndTheSelectionGoesWithIt)
{
    TDevice* a = AddDevice(1, "10.0.0.9");
    TDevice* b = AddDevice(2, "10.0.0.9");
    Enter(page, {a, b});
    auto* view = Find<QTreeView>(page, "m_Tree");
    ASSERT_EQ(view->currentIndex().row(), 1);
    EXPECT_EQ(page->PlanAt(1)->mac, a->GetMac());
    Method(Page::kManual);
    Edits("10.0.0.50", "", "255.255.255.0");
    set->click();
    EXPECT_EQ(page->PlanAt(2)->mac, a->GetMac()) << "a's planned address now sorts after b's";
    EXPECT_EQ(view->currentIndex().row(), 2);
    EXPECT_EQ(Image(tree, 2), Page::kIconPlanned);
    // Rows chosen by the operator: IPConfRowsTest in the main window.
}

TEST_F(IPConfPage, ApplySendsPlansByMacWithTheDigestAndFlushesTheOldAddresses)
{
    TDevice* a = AddDevice(1, "10.0.0.7");
    TDevice* b = AddDevice(2, "10.0.0.8");
    // There are three neighbour rows but only two devices; the test expects exactly two deletions.
    arp.entries = {Ip("10.0.0.7"), Ip("10.0.0.8"), Ip("10.0.0.99")};
    Enter(page, {a, b});
    Method(Page::kAutoRange);
    Edits("10.0.5.10", "10.0.5.20", "255.255.0.0", "10.0.0.1");
    set->click();

    // The login queue is empty here, so AskLogin returns false and Apply stops before sending.
    apply->click(); // login cancelled
    shell.logins.push_back({"", "pw"});
    apply->click(); // empty user name
    // Neither the cancelled login nor the empty user name sent an IPConfSet to the switch.
    EXPECT_EQ(net.Switches()[0]->RequestCount(Vesk::kCmdBasicsIPConfSet), 0u);

    shell.logins.push_back({"admin", ""});
    apply->click();
    const auto& sent = callback.sent;
    EXPECT_EQ(std::count_if(sent.begin(), sent.end(),
                            [](const TSentDatagram& d) {
                                return d.Command() == Vesk::kCmdBasicsIPConfSet && d.ip == 0xFFFFFFFF;
                            }),
              2);
    EXPECT_EQ(arp.deleted.size(), 2u);
    Pump();
    // Addresses follow the range in device order (.10, then .11). The gateway comes from the edit,
    // not from the range.
    EXPECT_EQ(net.Switches()[0]->Ip(), Ip("10.0.5.10"));
    EXPECT_EQ(net.Switches()[1]->Ip(), Ip("10.0.5.11"));
    EXPECT_EQ(net.Switches()[0]->State<VeskSim::TSimIpState>().gateway, Ip("10.0.0.1"));
}

TEST_F(IPConfPage, ASwitchThatRefusesItsPlanIsNamedWithTheStatus)
{
    TDevice* a = AddDevice(1, "10.0.0.7");
    TDevice* b = AddDevice(2, "10.0.0.8");
    Enter(page, {a, b});
    Method(Page::kAutoRange);
    Edits("10.0.5.10", "10.0.5.20", "255.255.0.0");
    set->click();
    // Only the second switch answers its IPConfSet with status 0x0001. The first still applies its
    // plan.
    net.Switches()[1]->ForceStatus(Vesk::kCmdBasicsIPConfSet, 0x0001);
    shell.logins.push_back({"admin", ""});
    // Boxes are cleared so that the count below covers only what Apply raised.
    shell.services.boxes.clear();
    apply->click();
    Pump();
    QCoreApplication::processEvents(); // the failures of one turn are named together

    EXPECT_EQ(net.Switches()[0]->Ip(), Ip("10.0.5.10"));
    EXPECT_EQ(net.Switches()[1]->Ip(), Ip("10.0.0.8"));
    ASSERT_EQ(shell.services.boxes.size(), 1u);
    EXPECT_TRUE(shell.services.boxes[0].startsWith("IP Configuration: the change was not confirmed by "));
    EXPECT_TRUE(shell.services.boxes[0].contains("10.0.0.8"));
    EXPECT_TRUE(shell.services.boxes[0].endsWith("refused, Error: 0x0001."));
}

TEST_F(IPConfPage, RebuildsAtMostOncePerHalfSecondForTheSameSelection)
{
    TDevice* a = AddDevice(1, "10.0.0.7");
    TDevice* b = AddDevice(2, "10.0.0.8");
    Enter(page, {a, b});
    // The DHCP method plans DHCP for every device at once, so the first row turns to the planned
    // icon.
    Method(Page::kDhcp);
    EXPECT_EQ(Plans()[0].second, Page::kIconPlanned);
    page->Notify(a, Vesk::kCmdBasicsIPConfGet, 0);
    EXPECT_EQ(Plans()[0].second, Page::kIconPlanned) << "throttled";
    // Firing the throttle timer ends the half-second window, so the next Get notification rebuilds
    // the tree from present settings and drops the DHCP plans.
    shell.services.timers.back()->Expire();
    page->Notify(a, Vesk::kCmdBasicsIPConfGet, 0);
    EXPECT_EQ(Plans()[0].second, Page::kIconPresent) << "a rebuild shows the present settings again";
    // Deactivate(false) succeeds here and empties the tree.
    EXPECT_TRUE(page->Deactivate(false));
    EXPECT_EQ(tree->rowCount(), 0);
}

} // namespace
} // namespace PageTest
