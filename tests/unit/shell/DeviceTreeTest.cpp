// The device tree: nodes follow the device map, groups per sort mode,
// selection rules and the page events they raise.
#include "platform/qt/Bitmaps.h"
#include "tests/unit/shell/ShellHarness.h"

#include "app/shell/DeviceTree.h"
#include "app/shell/MainTreeItem.h"
#include "app/shell/ModuleFrame.h"

#include "protocol/VeskCommands.h"

#include <QComboBox>
#include <QTest>

#include <algorithm>
#include <cstring>

namespace ShellTest {
namespace {

class TEventPage final : public TModule {
public:
    virtual ~TEventPage() = default;
    QString GetTitle() override { return "Events"; }
    QWidget* GetFrame() override { return nullptr; }
    void Notify(Vesk::TDevice*, u16 code, u16) override { codes.push_back(code); }
    bool Deactivate(bool) override { return allowLeave; }
    int Refresh(bool) override { return 0; }
    std::vector<u16> codes;
    bool allowLeave = true;
};

class DeviceTreeTest : public TShellTest {
protected:
    QStringList GroupCaptions() const
    {
        QStringList out;
        for (int i = 0; i < DevicesNode()->childCount(); ++i)
            out << DevicesNode()->child(i)->text(0);
        return out;
    }
    void SetMode(int mode) { MainWindow::ChooseSortMode(form.get(), mode); }
};

TEST_F(DeviceTreeTest, FirstFindReplyAddsTheNodeOnTheAddressChange)
{
    AddModel("M1");
    CreateForm();
    TEventPage page;
    form->AddPageNode(&page, Tree()->topLevelItem(0));
    ASSERT_TRUE(form->SelectPage("Events"));
    page.codes.clear();
    Vesk::TDevice* d = Discovered(1, "M1", Ip("10.0.0.1"));
    // type change: nothing (no accepted IP yet); IP: node added, then caption
    EXPECT_EQ(page.codes, (std::vector<u16>{kPageNodeAdded, kPageNameChanged, 0}));
    QTreeWidgetItem* node = DeviceNode(d);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->text(0), " (10.0.0.1, 00:00:00:00:00:01)");
    EXPECT_EQ(DevicesNode()->text(0), "Devices (1)");
}

TEST_F(DeviceTreeTest, UnknownModelsAndRefusedAddressesGetNoNode)
{
    AddModel("M1");
    CreateForm();
    Filter::TFilterSettings& s = FilterDialog()->Core()->Settings();
    s.begin = Ip("10.0.0.0");
    s.end = Ip("10.0.0.255");
    s.unicast = {{Ip("192.168.7.7"), 0xFFFFFFFFu}};
    struct TCase {
        Vesk::u64 mac;
        const char* id;
        const char* ip;
        bool node;
    };
    const TCase cases[] = {
        {1, "M1", "10.0.0.5", true},
        {2, "OTHER", "10.0.0.6", false}, // model not in the table
        {3, "M1", "10.0.1.5", false},    // outside the range
        {4, "M1", "192.168.7.7", true},  // a unicast entry
    };
    for (const TCase& c : cases) {
        Vesk::TDevice* d = Discovered(c.mac, c.id, Ip(c.ip));
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(DeviceNode(d) != nullptr, c.node) << c.ip;
    }
    // A device whose address leaves the range loses its node.
    Vesk::TDevice* d = Vesk::FindDevice(VeskTest::MacOf(1), false);
    d->SetIp(Ip("10.9.9.9"));
    EXPECT_EQ(DeviceNode(d), nullptr);
    EXPECT_EQ(DevicesNode()->text(0), "Devices (1)");
}

TEST_F(DeviceTreeTest, GroupsInEverySortMode)
{
    const int m1 = AddModel("M1");
    AddModel("M2");
    localSubnets = {{Ip("10.0.0.1"), Ip("255.255.255.0")}};
    CreateForm();
    (void)m1;
    FilterDialog()->Core()->Settings().unicast = {{Ip("172.16.0.9"), 0xFFFFFFFFu}};
    Vesk::TDevice* a = Discovered(1, "M2", Ip("10.0.0.20"));
    Discovered(2, "M1", Ip("172.16.0.9"));
    Discovered(3, "M1", Ip("10.0.0.10"));
    Vesk::TDevice* d = Discovered(4, "M2", Ip("192.168.5.5"));
    d->SetFlags(Vesk::kDeviceLocalCardMac);
    struct TCase {
        int mode;
        QStringList groups;
    };
    const TCase cases[] = {
        {kSortNone, {"All Devices"}},
        {kSortModel, {"M1", "M2"}},
        {kSortIp, {"10.0.0.10", "10.0.0.20", "172.16.0.9", "192.168.5.5"}},
        {kSortFilter, {"Unicast Devices", "10.0.0.1/255.255.255.0", "Others"}},
        {kSortLocalRemote, {"Remote", "Local"}},
        {kSortNone, {"All Devices"}},
    };
    SelectDevices({a});
    for (const TCase& c : cases) {
        SetMode(c.mode);
        EXPECT_EQ(GroupCaptions(), c.groups) << c.mode;
        Vesk::TDeviceList all;
        form->GetAllDevices(all);
        EXPECT_EQ(all.size(), 4u);
        // The selection survives the regrouping, as the view shows it, and
        // every group is open.
        Vesk::TDevice* target = nullptr;
        EXPECT_EQ(form->GetTargetDevice(target), 1);
        EXPECT_EQ(target, a);
        EXPECT_EQ(Tree()->selectedItems(), QList<QTreeWidgetItem*>{DeviceNode(a)}) << c.mode;
        EXPECT_EQ(Tree()->currentItem(), DeviceNode(a)) << c.mode;
        for (int i = 0; i < DevicesNode()->childCount(); ++i)
            EXPECT_TRUE(DevicesNode()->child(i)->isExpanded()) << c.mode << " " << i;
    }
}

// Devices of one group keep their order through every regrouping, and two
// selected devices stay selected in their order.
TEST_F(DeviceTreeTest, RegroupingKeepsTheDeviceOrderAndAMultiSelection)
{
    AddModel("M1");
    AddModel("M2");
    CreateForm();
    Vesk::TDevice* a = Discovered(1, "M2", Ip("10.0.0.30"));
    Vesk::TDevice* b = Discovered(2, "M1", Ip("10.0.0.10"));
    Vesk::TDevice* c = Discovered(3, "M2", Ip("10.0.0.20"));
    SelectDevices({c, a});
    auto devicesOf = [&](int group) {
        Vesk::TDeviceList out;
        for (int i = 0; i < DevicesNode()->child(group)->childCount(); ++i)
            out.push_back(TMainTreeItem::Of(DevicesNode()->child(group)->child(i))->device);
        return out;
    };
    SetMode(kSortModel);
    ASSERT_EQ(GroupCaptions(), (QStringList{"M1", "M2"}));
    EXPECT_EQ(devicesOf(0), Vesk::TDeviceList{b});
    EXPECT_EQ(devicesOf(1), (Vesk::TDeviceList{a, c}));
    Vesk::TDeviceList targets;
    EXPECT_EQ(form->GetTargetDevices(targets), 2);
    EXPECT_EQ(targets, (Vesk::TDeviceList{c, a}));
    EXPECT_EQ(Tree()->selectedItems().size(), 2);
    SetMode(kSortNone);
    EXPECT_EQ(devicesOf(0), (Vesk::TDeviceList{b, a, c}));
    targets.clear();
    EXPECT_EQ(form->GetTargetDevices(targets), 2);
    EXPECT_EQ(targets, (Vesk::TDeviceList{c, a}));
}

TEST_F(DeviceTreeTest, FlagChangeMovesTheDeviceToTheOtherGroup)
{
    AddModel("M1");
    CreateForm();
    SetMode(kSortLocalRemote);
    Vesk::TDevice* a = Discovered(1, "M1", Ip("10.0.0.1"));
    EXPECT_EQ(GroupCaptions(), QStringList{"Local"});
    a->SetFlags(Vesk::kDeviceLocalCardMac);
    EXPECT_EQ(GroupCaptions(), QStringList{"Remote"});
    EXPECT_EQ(DeviceNode(a)->parent()->text(0), "Remote");
    // Back again: the deleted group is made anew, not found stale.
    a->ClearFlags(Vesk::kDeviceLocalCardMac);
    EXPECT_EQ(GroupCaptions(), QStringList{"Local"});
    EXPECT_EQ(DeviceNode(a)->parent()->text(0), "Local");
}

// Devices arriving out of key order while a mode is set: each new group
// takes its place among the others.
TEST_F(DeviceTreeTest, GroupsStayInKeyOrderAsDevicesArrive)
{
    localSubnets = {{Ip("10.0.0.1"), Ip("255.255.255.0")}, {Ip("10.0.9.1"), Ip("255.255.255.0")}};
    struct TArrival {
        const char* id;
        const char* ip;
        bool remote;
    };
    const TArrival arrivals[] = {
        {"M2", "192.168.5.5", false}, {"M1", "10.0.9.7", true}, {"M2", "10.0.0.20", false},
        {"M1", "172.16.0.9", false},  {"M2", "10.0.0.3", true},
    };
    struct TCase {
        int mode;
        QStringList groups;
    };
    const TCase cases[] = {
        {kSortModel, {"M1", "M2"}},
        {kSortIp, {"10.0.0.3", "10.0.0.20", "10.0.9.7", "172.16.0.9", "192.168.5.5"}},
        {kSortFilter, {"Unicast Devices", "10.0.0.1/255.255.255.0", "10.0.9.1/255.255.255.0", "Others"}},
        {kSortLocalRemote, {"Remote", "Local"}},
    };
    for (const TCase& c : cases) {
        TearDown();
        SetUp();
        AddModel("M1");
        AddModel("M2");
        CreateForm();
        FilterDialog()->Core()->Settings().unicast = {{Ip("172.16.0.9"), 0xFFFFFFFFu}};
        SetMode(c.mode);
        Vesk::u64 mac = 1;
        for (const TArrival& a : arrivals) {
            Vesk::TDevice* d = Discovered(mac++, a.id, Ip(a.ip));
            if (a.remote)
                d->SetFlags(Vesk::kDeviceLocalCardMac);
        }
        EXPECT_EQ(GroupCaptions(), c.groups) << c.mode;
        EXPECT_EQ(DevicesNode()->text(0), "Devices (5)");
    }
}

TEST_F(DeviceTreeTest, DeviceImageFollowsTheFlags)
{
    AddModel("M1");
    CreateForm();
    Vesk::TDevice* a = Discovered(1, "M1", Ip("10.0.0.1"));
    const QImage plain = DeviceNode(a)->icon(0).pixmap(16).toImage();
    a->SetFlags(Vesk::kDeviceLoggedIn);
    const QImage login = DeviceNode(a)->icon(0).pixmap(16).toImage();
    EXPECT_NE(plain, login);
    EXPECT_EQ(login, LoadBitmap("RC_BITMAP_16X16_DEVICE_LOGIN").toImage());
}

TEST_F(DeviceTreeTest, MultiSelectionStaysAmongSiblingsInSelectionOrder)
{
    AddModel("M1");
    AddModel("M2");
    CreateForm();
    SetMode(kSortModel);
    Vesk::TDevice* a = Discovered(1, "M1", Ip("10.0.0.1"));
    Vesk::TDevice* b = Discovered(2, "M1", Ip("10.0.0.2"));
    Vesk::TDevice* other = Discovered(3, "M2", Ip("10.0.0.3"));
    SelectDevices({b, a});
    Vesk::TDeviceList targets;
    EXPECT_EQ(form->GetTargetDevices(targets), 2);
    EXPECT_EQ(targets, (Vesk::TDeviceList{b, a}));
    EXPECT_TRUE(form->IsTargetDevice(b));
    EXPECT_FALSE(form->IsTargetDevice(a));
    EXPECT_TRUE(form->IsAmongTargetDevices(a));

    // A node of another group starts a new selection.
    ClickNode(DeviceNode(other), Qt::ControlModifier);
    targets.clear();
    EXPECT_EQ(form->GetTargetDevices(targets), 1);
    EXPECT_EQ(targets, Vesk::TDeviceList{other});
}

// Ranges and additions made with the mouse and the keyboard keep the order
// the devices were selected in: the first clicked stays the shown one, the
// others follow in the order they joined (a range in tree order).
TEST_F(DeviceTreeTest, ShiftRangesCtrlAdditionsAndCtrlAKeepTheSelectionOrder)
{
    AddModel("M1");
    CreateForm();
    std::vector<Vesk::TDevice*> devices; // a to e in tree order
    for (u32 i = 0; i < 5; ++i)
        devices.push_back(Discovered(i + 1, "M1", Ip("10.0.0.1") + i));
    enum { a, b, c, d, e };
    const int kCtrlA = -1;
    struct TStep {
        int device; // kCtrlA: Ctrl+A in the tree
        Qt::KeyboardModifiers modifiers;
    };
    struct TCase {
        const char* name;
        std::vector<TStep> steps;
        std::vector<int> order;
    };
    const TCase cases[] = {
        {"range down, then additions",
         {{c, Qt::NoModifier}, {e, Qt::ShiftModifier}, {a, Qt::ControlModifier}, {b, Qt::ControlModifier}},
         {c, d, e, a, b}},
        {"range up", {{d, Qt::NoModifier}, {b, Qt::ShiftModifier}}, {d, b, c}},
        {"Ctrl+A", {{d, Qt::NoModifier}, {kCtrlA, Qt::NoModifier}}, {d, a, b, c, e}},
        {"Ctrl+A after an addition",
         {{e, Qt::NoModifier}, {a, Qt::ControlModifier}, {kCtrlA, Qt::NoModifier}},
         {e, a, b, c, d}},
    };
    for (const TCase& t : cases) {
        ClickNode(DevicesNode());
        for (const TStep& step : t.steps) {
            if (step.device == kCtrlA)
                QTest::keyClick(Tree(), Qt::Key_A, Qt::ControlModifier);
            else
                ClickNode(DeviceNode(devices[static_cast<std::size_t>(step.device)]), step.modifiers);
        }
        Vesk::TDeviceList expected;
        for (int i : t.order)
            expected.push_back(devices[static_cast<std::size_t>(i)]);
        Vesk::TDeviceList targets;
        EXPECT_EQ(form->GetTargetDevices(targets), static_cast<int>(expected.size())) << t.name;
        EXPECT_EQ(targets, expected) << t.name;
        EXPECT_TRUE(form->IsTargetDevice(expected.front())) << t.name;
        for (Vesk::TDevice* device : devices)
            EXPECT_EQ(form->IsAmongTargetDevices(device),
                      std::find(expected.begin(), expected.end(), device) != expected.end())
                << t.name;
        EXPECT_EQ(Tree()->selectedItems().size(), static_cast<qsizetype>(expected.size())) << t.name;
        EXPECT_EQ(Tree()->currentItem(), DeviceNode(expected.front())) << t.name;
    }
}

TEST_F(DeviceTreeTest, NonDeviceNodeHasNoTarget)
{
    AddModel("M1");
    CreateForm();
    Discovered(1, "M1", Ip("10.0.0.1"));
    ClickNode(DevicesNode());
    Vesk::TDevice* target = reinterpret_cast<Vesk::TDevice*>(1);
    EXPECT_EQ(form->GetTargetDevice(target), 0);
    EXPECT_EQ(target, nullptr);
}

TEST_F(DeviceTreeTest, PageThatRefusesToBeLeftKeepsTheSelection)
{
    CreateForm();
    TEventPage page;
    QTreeWidgetItem* node = form->AddPageNode(&page, Tree()->topLevelItem(0));
    ASSERT_TRUE(form->SelectPage("Events"));
    page.allowLeave = false;
    EXPECT_FALSE(Tree()->SelectNode(DevicesNode()));
    EXPECT_EQ(Tree()->Selected(), node);
    // The same through a click.
    ClickNode(DevicesNode());
    EXPECT_EQ(Tree()->Selected(), node);
}

TEST_F(DeviceTreeTest, SelectPageWalksTitlesAndStopsAtTheDeepestMatch)
{
    CreateForm();
    TEventPage page;
    form->AddPageNode(&page, Tree()->topLevelItem(0));
    EXPECT_TRUE(form->SelectPage("Events/No Such Page"));
    EXPECT_EQ(form->ShownPage(), &page);
    EXPECT_TRUE(form->SelectPage("Nothing"));
    EXPECT_EQ(Tree()->Selected(), Tree()->topLevelItem(0));
}

TEST_F(DeviceTreeTest, UnsupportedDeviceDisablesThePageHost)
{
    AddModel("M1");
    CreateForm();
    // Rebuild with identification texts set.
    TShellSetup setup;
    setup.services = &services;
    setup.transport = &transport;
    setup.basics = &basics;
    setup.syslogPort = 0;
    setup.supportIds = {"4242.", "", ""};
    form.reset();
    form = std::make_unique<TMainForm>(setup);
    ASSERT_TRUE(form->EventOnMainFormCreate());
    Vesk::TDevice* good = Discovered(1, "M1", Ip("10.0.0.1"));
    Vesk::TDevice* bad = Discovered(2, "M1", Ip("10.0.0.2"));
    for (auto [device, text] : {std::pair{good, "4242.1.7"}, std::pair{bad, "999.1"}}) {
        std::vector<u8> payload(text, text + std::strlen(text));
        payload.resize(16, 0);
        auto* get = basics.NewSession(0x0104);
        ASSERT_TRUE(Vesk::TSession::Start(std::unique_ptr<Vesk::TSession>(get), device, nullptr));
        Answer(device, 0x0104, 0, payload);
    }
    SelectDevices({good});
    EXPECT_TRUE(PageHost()->isEnabled());
    services.answers = {kBoxOk};
    SelectDevices({bad});
    EXPECT_FALSE(PageHost()->isEnabled());
    ASSERT_EQ(services.boxes.size(), 1u);
    EXPECT_EQ(services.boxes[0].text, "The program can't support this device");
}

} // namespace
} // namespace ShellTest
