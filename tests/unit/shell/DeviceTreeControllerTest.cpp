// The device tree controller alone, on a bare tree without the window:
// devices come and go through the device callback, regroup when their
// address or the sort mode changes, and report what changed.
#include "tests/unit/shell/ShellHarness.h"

#include "app/shell/DeviceTree.h"
#include "app/shell/MainTreeItem.h"
#include "platform/qt/NodeTree.h"

#include "protocol/VeskDeviceType.h"

namespace ShellTest {
namespace {

using VeskTest::MacOf;

class DeviceTreeControllerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VeskTest::ResetProtocolState();
        for (const char* id : {"M1", "M2"}) {
            const Vesk::TDeviceTypeRecord rec{id, 8, 2, 4, 4, 10, 4, 64, 0};
            rows.push_back(Vesk::AddDeviceType(&rec, {id}));
        }
        filter.Settings().begin = Ip("10.0.0.0");
        filter.Settings().end = Ip("10.0.255.255");
        devicesNode = new TMainTreeItem(TNodeKind::Page, "Devices");
        tree.addTopLevelItem(devicesNode);
        tree.resize(400, 600);
        tree.show();
        devices = std::make_unique<TDeviceTree>(tree, *devicesNode, filter);
        devices->onChanged = [this](Vesk::TDevice* device, u16 code) { events.push_back({device, code}); };
        Vesk::SetDeviceCallback(devices.get());
    }
    void TearDown() override
    {
        VeskTest::ResetProtocolState();
        devices.reset();
    }
    // A device of the model in row `row` at ip, as a Find reply makes it.
    Vesk::TDevice* Add(Vesk::u64 mac, int row, const char* ip)
    {
        Vesk::TDevice* device = Vesk::FindDevice(MacOf(mac), true);
        device->SetTypeIndex(rows[static_cast<std::size_t>(row)]);
        device->SetIp(Ip(ip));
        return device;
    }
    QStringList Groups() const
    {
        QStringList out;
        for (int i = 0; i < devicesNode->childCount(); ++i)
            out << devicesNode->child(i)->text(0) + ":" + QString::number(devicesNode->child(i)->childCount());
        return out;
    }

    struct TEvent {
        Vesk::TDevice* device;
        u16 code;
        bool operator==(const TEvent&) const = default;
    };
    Filter::TFilterCore filter{[] { return TIpMaskVector{{Ip("10.0.0.0"), Ip("255.255.0.0")}}; }};
    TNodeTree tree;
    TMainTreeItem* devicesNode = nullptr;
    std::unique_ptr<TDeviceTree> devices;
    std::vector<int> rows;
    std::vector<TEvent> events;
};

TEST_F(DeviceTreeControllerTest, DevicesGetNodesAndLeaveWithTheirGroups)
{
    Vesk::TDevice* a = Add(1, 0, "10.0.0.1");
    Vesk::TDevice* b = Add(2, 1, "10.0.0.2");
    Add(3, 0, "192.168.0.3"); // refused by the filter: no node
    EXPECT_EQ(devices->DeviceCount(), 2u);
    EXPECT_EQ(devicesNode->text(0), "Devices (2)");
    ASSERT_NE(devices->DeviceNode(a), nullptr);
    EXPECT_EQ(devices->DeviceNode(a)->text(0), " (10.0.0.1, 00:00:00:00:00:01)");
    EXPECT_EQ(Groups(), QStringList{"All Devices:2"});
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), (TEvent{a, kPageNodeAdded}));

    events.clear();
    Vesk::DeleteAllDevices();
    EXPECT_EQ(devices->DeviceCount(), 0u);
    EXPECT_EQ(devicesNode->childCount(), 0);
    EXPECT_EQ(events, (std::vector<TEvent>(2, TEvent{nullptr, kPageNodeRemoved})));
    (void)b;
}

TEST_F(DeviceTreeControllerTest, SortModesRegroupEveryDevice)
{
    Add(1, 1, "10.0.0.9");
    Add(2, 0, "10.0.0.1");
    Add(3, 1, "10.0.0.5");
    struct TCase {
        int mode;
        QStringList groups;
    };
    const TCase cases[] = {
        {kSortModel, {"M1:1", "M2:2"}},
        {kSortIp, {"10.0.0.1:1", "10.0.0.5:1", "10.0.0.9:1"}},
        {kSortFilter, {"10.0.0.0/255.255.0.0:3"}},
        {kSortLocalRemote, {"Local:3"}},
        {kSortNone, {"All Devices:3"}},
    };
    for (const TCase& c : cases) {
        devices->SetSortMode(c.mode);
        EXPECT_EQ(Groups(), c.groups) << c.mode;
        EXPECT_EQ(devices->DeviceCount(), 3u);
    }
}

TEST_F(DeviceTreeControllerTest, AddressChangeMovesTheNodeAndAnAddressOutsideTheFilterRemovesIt)
{
    devices->SetSortMode(kSortIp);
    Vesk::TDevice* a = Add(1, 0, "10.0.0.1");
    a->SetIp(Ip("10.0.0.7"));
    EXPECT_EQ(Groups(), QStringList{"10.0.0.7:1"});
    events.clear();
    a->SetIp(Ip("192.168.9.9"));
    EXPECT_EQ(devices->DeviceNode(a), nullptr);
    EXPECT_EQ(Groups(), QStringList{});
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), (TEvent{a, kPageNodeRemoved}));
}

TEST_F(DeviceTreeControllerTest, SelectionAndLoginsAreReadFromTheNodes)
{
    Vesk::TDevice* a = Add(1, 0, "10.0.0.1");
    Vesk::TDevice* b = Add(2, 0, "10.0.0.2");
    EXPECT_FALSE(devices->IsDeviceSelected());
    ClickTreeNode(&tree, devices->DeviceNode(b));
    Vesk::TDevice* first = nullptr;
    EXPECT_EQ(devices->GetSelectedDevice(first), 1);
    EXPECT_EQ(first, b);
    Vesk::TDeviceList all;
    devices->GetAllDevices(all);
    EXPECT_EQ(all, (Vesk::TDeviceList{a, b}));

    EXPECT_FALSE(devices->AnyLoggedIn());
    a->SetLoggedIn(true);
    EXPECT_TRUE(devices->AnyLoggedIn());
    a->SetLoggedIn(false);
    EXPECT_FALSE(devices->AnyLoggedIn());

    // A login goes with its node: a device that leaves the filter, or that a
    // Discovery deletes, leaves none behind.
    a->SetLoggedIn(true);
    a->SetIp(Ip("192.168.9.9"));
    EXPECT_FALSE(devices->AnyLoggedIn());
    b->SetLoggedIn(true);
    EXPECT_TRUE(devices->AnyLoggedIn());
    Vesk::DeleteAllDevices();
    EXPECT_FALSE(devices->AnyLoggedIn());
}

// A Discovery takes every node out of the view at once before the devices
// are deleted. The pages must hear exactly what deleting them one by one
// told: the same events in the same order, the selection moving to the next
// selected device, and the emptied selection at the last, in every sort mode
// and with none, one or two devices selected.
TEST_F(DeviceTreeControllerTest, DeletingEveryDeviceAtOnceTellsWhatDeletingThemOneByOneTold)
{
    struct TCase {
        int mode;
        std::vector<int> selected; // indexes into the devices, in selection order
    };
    const TCase cases[] = {
        {kSortNone, {}}, {kSortNone, {2}},     {kSortNone, {3, 1}}, {kSortIp, {}},
        {kSortIp, {0}},  {kSortModel, {1, 3}}, {kSortFilter, {3}},  {kSortLocalRemote, {0, 3}},
    };
    for (const TCase& c : cases) {
        std::vector<std::string> traces[2];
        for (bool bulk : {false, true}) {
            devices->SetSortMode(c.mode);
            std::vector<Vesk::TDevice*> made{Add(4, 0, "10.0.0.4"), Add(2, 1, "10.0.0.2"), Add(3, 0, "10.0.0.3"),
                                             Add(1, 1, "10.0.0.1")};
            // A click, then Ctrl+clicks; the window allows several once a
            // device is selected.
            for (std::size_t i = 0; i < c.selected.size(); ++i) {
                QTreeWidgetItem* node = devices->DeviceNode(made[static_cast<std::size_t>(c.selected[i])]);
                ClickTreeNode(&tree, node, i == 0 ? Qt::NoModifier : Qt::ControlModifier);
                tree.SetMultiSelect(true);
            }
            ASSERT_EQ(tree.SelectionOrder().size(), static_cast<qsizetype>(c.selected.size()));
            devices->onSelectionEmptied = [&, bulk] { traces[bulk].push_back("emptied"); };
            devices->onChanged = [&, bulk](Vesk::TDevice* device, u16 code) {
                traces[bulk].push_back((device ? device->GetMac().ToString() : std::string("none")) + " " +
                                       std::to_string(code));
            };
            if (bulk)
                devices->BeforeDeletingAll();
            Vesk::DeleteAllDevices();
            EXPECT_EQ(devicesNode->childCount(), 0);
            EXPECT_EQ(devices->DeviceCount(), 0u);
            EXPECT_EQ(devicesNode->text(0), "Devices (0)");
            EXPECT_TRUE(tree.SelectionOrder().isEmpty());
            EXPECT_TRUE(tree.selectedItems().isEmpty());
            devices->onChanged = nullptr;
            devices->onSelectionEmptied = nullptr;
        }
        EXPECT_EQ(traces[1], traces[0]) << "sort mode " << c.mode << ", " << c.selected.size() << " selected";
    }
}

// A device whose state changes while a Discovery deletes the others (a page
// hearing of one ends its sessions) follows the change without coming back
// into the view, and leaves with its deletion.
TEST_F(DeviceTreeControllerTest, ADeviceChangedDuringTheDeletionStaysOutOfTheView)
{
    devices->SetSortMode(kSortIp);
    Vesk::TDevice* a = Add(1, 0, "10.0.0.1");
    Vesk::TDevice* b = Add(2, 0, "10.0.0.2");
    bool changed = false;
    devices->onChanged = [&](Vesk::TDevice*, u16 code) {
        if (code != kPageNodeRemoved || changed)
            return;
        changed = true;
        Vesk::TDevice* left = Vesk::FindDevice(a->GetMac(), false) ? a : b;
        left->SetLoggedIn(true);
        left->SetIp(Ip("10.0.0.9"));
        EXPECT_EQ(devicesNode->childCount(), 0) << "no group comes back";
        EXPECT_TRUE(devices->AnyLoggedIn());
    };
    devices->BeforeDeletingAll();
    Vesk::DeleteAllDevices();
    EXPECT_TRUE(changed);
    EXPECT_EQ(devicesNode->childCount(), 0);
    EXPECT_EQ(devices->DeviceCount(), 0u);
    EXPECT_FALSE(devices->AnyLoggedIn());
}

} // namespace
} // namespace ShellTest
