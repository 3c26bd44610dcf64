// Discovery: one Find per filter target, the basic-settings chain, the fetch
// timer's retry passes, and the whole path against simulated switches over
// UDP on loopback.
#include "tests/unit/shell/LoopbackSwitches.h"

#include "app/shell/ModuleTree.h"
#include "tests/sim/SimNetwork.h"

#include "protocol/VeskCommands.h"
#include "app/startup/DeviceModelFile.h"

namespace ShellTest {
namespace {

class DiscoveryTest : public TShellTest {
protected:
    // A discovery with one unicast target (the Find hook is installed by
    // the Find it sends).
    void Discover()
    {
        FilterDialog()->Core()->Settings().unicast = {{Ip("10.0.0.200"), 0xFFFFFFFFu}};
        Action("acDiscovery")->trigger();
    }
    // Whether the settings fetch (every 400 ms) is counting.
    bool FetchTimerArmed() const
    {
        const std::vector<u32> armed = services.clock.ArmedIntervals();
        return std::find(armed.begin(), armed.end(), 400u) != armed.end();
    }
    // The chain's requests to a device, without the status monitor's Ping2.
    std::vector<u16> ChainTo(u32 ip) const
    {
        std::vector<u16> out = transport.CommandsTo(ip);
        out.erase(std::remove(out.begin(), out.end(), Vesk::kCmdPing2), out.end());
        return out;
    }
};

TEST_F(DiscoveryTest, OneFindPerTargetToAddressOrNotMask)
{
    localSubnets = {{Ip("192.168.1.20"), Ip("255.255.255.0")}};
    CreateForm();
    FilterDialog()->Core()->Settings().unicast = {{Ip("10.0.0.5"), 0xFFFFFFFFu}};
    Action("acDiscovery")->trigger();
    EXPECT_EQ(transport.FindTargets(), (std::vector<u32>{Ip("192.168.1.255"), Ip("10.0.0.5")}));

    // Method 0: the committed subnet, then the unicast entries.
    Filter::TFilterSettings& s = FilterDialog()->Core()->Settings();
    s.method = Filter::kMethodLocalSubnet;
    s.address = Ip("172.16.4.1");
    s.mask = Ip("255.255.0.0");
    transport.sent.clear();
    Action("acDiscovery")->trigger();
    EXPECT_EQ(transport.FindTargets(), (std::vector<u32>{Ip("172.16.255.255"), Ip("10.0.0.5")}));
}

TEST_F(DiscoveryTest, DiscoveryDeletesEveryDeviceFirst)
{
    AddModel("M1");
    CreateForm();
    Discovered(1, "M1", Ip("10.0.0.1"));
    ASSERT_EQ(DevicesNode()->text(0), "Devices (1)");
    Action("acDiscovery")->trigger();
    EXPECT_TRUE(Vesk::GetDeviceMap().empty());
    EXPECT_EQ(DevicesNode()->childCount(), 0);
    EXPECT_TRUE(transport.FindTargets().empty()); // no local subnet, no unicast entry
}

TEST_F(DiscoveryTest, ChainAsksFourGetsEachAfterTheLastSucceeded)
{
    AddModel("M1");
    CreateForm();
    Discover();
    Vesk::TDevice* d = Discovered(1, "M1", Ip("10.0.0.1"));
    for (u16 command : {u16(0x0104), u16(0x0106), u16(0x0115), u16(7)})
        Answer(d, command, 0);
    EXPECT_EQ(ChainTo(Ip("10.0.0.1")), (std::vector<u16>{0x0104, 0x0106, 0x0115, 7}));
}

TEST_F(DiscoveryTest, FailedStepEndsTheChainAndUnknownModelsGetNone)
{
    AddModel("M1");
    CreateForm();
    Discover();
    Vesk::TDevice* d = Discovered(1, "M1", Ip("10.0.0.1"));
    Answer(d, 0x0104, 0);
    Answer(d, 0x0106, 5); // the device's own error status
    Discovered(2, "OTHER", Ip("10.0.0.2"));
    EXPECT_EQ(ChainTo(Ip("10.0.0.1")), (std::vector<u16>{0x0104, 0x0106}));
    EXPECT_TRUE(transport.CommandsTo(Ip("10.0.0.2")).empty());
}

TEST_F(DiscoveryTest, FetchTimerRetriesMissingSettingsForAtMostSixPasses)
{
    AddModel("M1");
    CreateForm();
    for (int round = 0; round < 2; ++round) { // the second round counts from 0 again
        Discover();
        EXPECT_TRUE(FetchTimerArmed());
        services.clock.Advance(4000); // no device yet: passes are not counted
        EXPECT_TRUE(FetchTimerArmed());

        Discovered(1, "M1", Ip("10.0.0.1")); // its system settings never arrive
        transport.sent.clear();
        services.clock.Advance(400 * 10);
        EXPECT_EQ(transport.CommandsTo(Ip("10.0.0.1")), std::vector<u16>(6, 0x0104)) << round;
        EXPECT_FALSE(FetchTimerArmed());
    }
}

TEST_F(DiscoveryTest, FetchTimerStopsAtTheFirstPassWithNothingMissing)
{
    AddModel("M1");
    CreateForm();
    Discover();
    Vesk::TDevice* d = Discovered(1, "M1", Ip("10.0.0.1"));
    Answer(d, 0x0104, 0, {'x', 0, 0, 0});
    transport.sent.clear();
    services.clock.Advance(400);
    EXPECT_FALSE(FetchTimerArmed());
    EXPECT_TRUE(transport.CommandsTo(Ip("10.0.0.1")).empty());
}

// A pass over more devices than one slice asks in steps a tick apart: every
// device without its settings exactly once, none that has them, and a
// discovery in the middle of a pass ends it (a device found again with the
// same MAC is not asked by the old pass).
TEST_F(DiscoveryTest, FetchPassOverManyDevicesAsksEachMissingDeviceOnce)
{
    AddModel("M1");
    CreateForm();
    Discover();
    constexpr u32 kCount = 1201; // more than two slices
    const u32 base = Ip("10.1.0.1");
    for (u32 i = 0; i < kCount; ++i)
        Discovered(i + 1, "M1", base + i);
    Answer(Vesk::FindDeviceByIp(base + 600), 0x0104, 0, {'x', 0, 0, 0});
    auto asked = [&] {
        std::map<u32, int> count;
        for (const VeskTest::TSentDatagram& d : transport.sent)
            if (d.Command() == 0x0104)
                ++count[d.ip];
        return count;
    };
    // Up to the first tick of the next pass.
    auto untilAsked = [&] {
        transport.sent.clear();
        for (int ms = 0; ms < 1000 && asked().empty(); ++ms)
            services.clock.Advance(1);
    };
    untilAsked();
    const std::size_t firstSlice = asked().size();
    EXPECT_GT(firstSlice, 0u);
    EXPECT_LT(firstSlice, kCount - 1); // the rest waits for the next ticks
    services.clock.Advance(5);
    const std::map<u32, int> pass = asked();
    EXPECT_EQ(pass.size(), kCount - 1);
    EXPECT_EQ(pass.count(base + 600), 0u);
    for (const auto& [ip, n] : pass)
        EXPECT_EQ(n, 1) << Vesk::IpToString(ip);

    // The next pass is cut short by a discovery.
    untilAsked();
    ASSERT_FALSE(asked().empty());
    ASSERT_LT(asked().size(), kCount - 1);
    Discover();
    Discovered(kCount, "M1", base + kCount - 1); // the pass's last device, found again
    transport.sent.clear();
    services.clock.Advance(5);
    EXPECT_TRUE(asked().empty());
    services.clock.Advance(400);
    EXPECT_EQ(asked().count(base + kCount - 1), 1u);
}

// A Discovery over devices grouped one per address drops every group; the
// other nodes of the tree keep their expanded or collapsed state, and the
// groups of the devices found again are shown expanded.
TEST_F(DiscoveryTest, RediscoveryKeepsTheExpandedStateOfTheOtherNodes)
{
    AddModel("M1");
    CreateForm();
    MainWindow::ChooseSortMode(form.get(), 2);
    Discover();
    Discovered(1, "M1", Ip("10.0.0.1"));
    Discovered(2, "M1", Ip("10.0.0.2"));
    ASSERT_EQ(DevicesNode()->childCount(), 2);
    // Every node but the groups and devices, and its state; one collapsed.
    QTreeWidgetItem* root = Tree()->topLevelItem(0);
    std::vector<QTreeWidgetItem*> others{root};
    for (int i = 0; i < root->childCount(); ++i)
        if (root->child(i) != DevicesNode())
            others.push_back(root->child(i));
    others.push_back(DevicesNode());
    ASSERT_GE(others.size(), 3u);
    others[1]->setExpanded(false);
    std::vector<bool> before;
    for (QTreeWidgetItem* item : others)
        before.push_back(item->isExpanded());

    Discover();
    EXPECT_EQ(DevicesNode()->childCount(), 0);
    for (std::size_t i = 0; i < others.size(); ++i)
        EXPECT_EQ(others[i]->isExpanded(), before[i]) << others[i]->text(0).toStdString();
    Discovered(3, "M1", Ip("10.0.0.3"));
    ASSERT_EQ(DevicesNode()->childCount(), 1);
    EXPECT_TRUE(DevicesNode()->child(0)->isExpanded());
}

// A Discovery while switches are selected by clicks, in either grouping:
// the Devices node becomes the selection, as the view shows it, and the
// switches found again are chosen by a click as before.
TEST_F(DiscoveryTest, RediscoveryWithSelectedSwitchesLeavesTheDevicesNodeSelected)
{
    AddModel("M1");
    CreateForm();
    for (int sortMode : {0, 2}) {
        MainWindow::ChooseSortMode(form.get(), sortMode);
        Discover();
        Vesk::TDevice* a = Discovered(1, "M1", Ip("10.0.0.1"));
        Vesk::TDevice* b = Discovered(2, "M1", Ip("10.0.0.2"));
        if (sortMode == 0)
            SelectDevices({b, a});
        else
            SelectDevices({b});
        Discover();
        EXPECT_EQ(DevicesNode()->childCount(), 0) << sortMode;
        EXPECT_EQ(Tree()->SelectionOrder(), QList<QTreeWidgetItem*>{DevicesNode()}) << sortMode;
        EXPECT_EQ(Tree()->selectedItems(), QList<QTreeWidgetItem*>{DevicesNode()}) << sortMode;
        EXPECT_EQ(Tree()->currentItem(), DevicesNode()) << sortMode;
        Vesk::TDevice* again = Discovered(2, "M1", Ip("10.0.0.2"));
        SelectDevices({again});
        Vesk::TDevice* target = nullptr;
        EXPECT_EQ(form->GetTargetDevice(target), 1) << sortMode;
        EXPECT_EQ(target, again) << sortMode;
    }
}

// A filter of more unicast addresses than one slice of Finds: the first
// slice goes at once, the rest a tick apart, each address exactly once; a
// Discovery in the middle starts the addresses over.
TEST_F(DiscoveryTest, ThousandsOfFindTargetsGoInSlicesEachOnce)
{
    CreateForm();
    constexpr u32 kCount = 2500;
    const u32 base = Ip("10.2.0.1");
    std::vector<u32> all;
    for (u32 i = 0; i < kCount; ++i) {
        FilterDialog()->Core()->Settings().unicast.push_back({base + i, 0xFFFFFFFFu});
        all.push_back(base + i);
    }
    Action("acDiscovery")->trigger();
    const std::size_t first = transport.FindTargets().size();
    EXPECT_GT(first, 0u);
    EXPECT_LT(first, kCount);
    services.clock.Advance(1);
    ASSERT_LT(transport.FindTargets().size(), kCount) << "at least three slices";
    Action("acDiscovery")->trigger(); // starts over
    services.clock.Advance(10);
    std::vector<u32> sent = transport.FindTargets();
    ASSERT_GT(sent.size(), kCount);
    const std::vector<u32> secondDiscovery(sent.end() - kCount, sent.end());
    EXPECT_EQ(secondDiscovery, all);
    EXPECT_EQ(sent.size(), 2 * first + kCount) << "the first Discovery's slices stop";
}

TEST_F(DiscoveryTest, FilterDialogStartsDiscoveryOnlyOnOk)
{
    CreateForm();
    FilterDialog()->Core()->Settings().unicast = {{Ip("10.0.0.5"), 0xFFFFFFFFu}};
    for (int result : {int(QDialog::Rejected), int(QDialog::Accepted)}) {
        transport.sent.clear();
        services.onDialog = [&](QDialog* dialog) {
            EXPECT_EQ(dialog->objectName(), "TFilterForm");
            return result;
        };
        Action("acFilter")->trigger();
        EXPECT_EQ(transport.FindTargets().size(), result == QDialog::Accepted ? 1u : 0u);
    }
}

// The real socket, receive thread and dispatcher against simulated switches
// on their own loopback addresses.
TEST(DiscoveryOverUdpTest, SimulatedSwitchesAppearWithTheirNames)
{
    TLoopbackSwitches sims("SimModelA", 0x020000000100, Ip("127.61.0.10"), 3);
    std::string error;
    ASSERT_TRUE(sims.Start(error)) << error;
    TTestServices services;
    std::unique_ptr<TMainForm> form = sims.NewForm(services);
    ASSERT_TRUE(form);
    MainWindow::Action(form.get(), "acDiscovery")->trigger();

    auto named = [&] {
        Vesk::TDeviceList all;
        form->GetAllDevices(all);
        int n = 0;
        for (Vesk::TDevice* d : all)
            n += !d->GetName().empty();
        return n;
    };
    EXPECT_TRUE(WaitFor([&] { return named() == 3; }));
    EXPECT_EQ(MainWindow::DevicesNode(form.get())->text(0), "Devices (3)");
    QTreeWidgetItem* node = MainWindow::DeviceNode(form.get(), Vesk::FindDeviceByIp(Ip("127.61.0.11")));
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->text(0).toStdString(), "sw-01:01 (127.61.0.11, 02:00:00:00:01:01)");
}

} // namespace
} // namespace ShellTest
