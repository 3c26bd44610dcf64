// The device tree: nodes follow the device map, groups per sort mode,
// selection rules and the page events they raise.
#include "platform/qt/Bitmaps.h"
#include "tests/unit/shell/ShellHarness.h"

#include "app/api/PageRegistry.h"
#include "app/shell/DeviceTree.h"
#include "app/shell/MainTreeItem.h"
#include "app/shell/ModuleFrame.h"
#include "app/shell/ModuleTree.h"

#include "protocol/VeskCommands.h"

#include <QApplication>
#include <QComboBox>
#include <QScrollBar>
#include <QTest>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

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

// The page the page host opens for a selected switch: records the switches
// it is entered for, and may refuse to be left.
class TSwitchPage final : public QWidget, public TModule {
public:
    explicit TSwitchPage(QWidget* owner) : QWidget(owner) {}
    QString GetTitle() override { return "Basics"; }
    QWidget* GetFrame() override { return this; }
    void Notify(Vesk::TDevice* device, u16 code, u16) override
    {
        if (code == kPageEntered)
            entered.push_back(device);
    }
    bool Deactivate(bool force) override { return allowLeave || force; }
    int Refresh(bool) override { return 0; }
    std::vector<Vesk::TDevice*> entered;
    bool allowLeave = true;
};

class DeviceTreeTest : public TShellTest {
protected:
    // Makes TSwitchPage the page a selected switch opens at; before CreateForm.
    static void UseSwitchPage()
    {
        RegisterPageClass("TModuleBasics", [](const TPageContext& context) { return new TSwitchPage(context.host); });
    }
    static TSwitchPage* SwitchPage() { return dynamic_cast<TSwitchPage*>(FindPage("TModuleBasics")); }
    // Switches of model `id` with consecutive addresses from `ip`, in tree order.
    std::vector<Vesk::TDevice*> Switches(Vesk::u64 firstMac, const char* id, const char* ip, u32 count)
    {
        std::vector<Vesk::TDevice*> out;
        for (u32 i = 0; i < count; ++i)
            out.push_back(Discovered(firstMac + i, id, Ip(ip) + i));
        return out;
    }
    // The selected devices, the shown one first.
    Vesk::TDeviceList Targets() const
    {
        Vesk::TDeviceList out;
        form->GetTargetDevices(out);
        return out;
    }
    // The devices at these indices, in this order.
    static Vesk::TDeviceList At(const std::vector<Vesk::TDevice*>& devices, const std::vector<int>& indices)
    {
        Vesk::TDeviceList out;
        for (int i : indices)
            out.push_back(devices[static_cast<std::size_t>(i)]);
        return out;
    }
    bool InView(QTreeWidgetItem* node) const
    {
        return Tree()->visualItemRect(node).intersects(Tree()->viewport()->rect());
    }
    // An operator's step in the tree: a click on one of `devices` with
    // modifiers, or Ctrl+A.
    static constexpr int kCtrlA = -1;
    struct TStep {
        int device; // an index into devices, or kCtrlA
        Qt::KeyboardModifiers modifiers;
    };
    void Do(const TStep& step, const std::vector<Vesk::TDevice*>& devices)
    {
        if (step.device == kCtrlA)
            QTest::keyClick(Tree(), Qt::Key_A, Qt::ControlModifier);
        else
            ClickNode(DeviceNode(devices[static_cast<std::size_t>(step.device)]), step.modifiers);
    }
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
    const std::vector<Vesk::TDevice*> devices = Switches(1, "M1", "10.0.0.1", 5); // a to e in tree order
    enum { a, b, c, d, e };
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
        for (const TStep& step : t.steps)
            Do(step, devices);
        const Vesk::TDeviceList expected = At(devices, t.order);
        Vesk::TDeviceList targets;
        EXPECT_EQ(form->GetTargetDevices(targets), static_cast<int>(expected.size())) << t.name;
        EXPECT_EQ(targets, expected) << t.name;
        EXPECT_TRUE(form->IsTargetDevice(expected.front())) << t.name;
        for (Vesk::TDevice* device : devices)
            EXPECT_EQ(form->IsAmongTargetDevices(device),
                      std::find(expected.begin(), expected.end(), device) != expected.end())
                << t.name;
        EXPECT_EQ(Tree()->selectedItems().size(), static_cast<qsizetype>(expected.size())) << t.name;
        EXPECT_EQ(Tree()->Selected(), DeviceNode(expected.front())) << t.name;
    }
}

// Shift with the arrow, Home/End and page keys extends the range from the
// switch last clicked without Shift (the anchor) to the switch the key
// moves to, as in any tree, but only over the switches of that group: at
// the group's first and last switch the keys stop. The switch clicked stays
// the shown one, and the view follows the key.
TEST_F(DeviceTreeTest, ShiftKeysExtendTheRangeFromTheAnchorWithinTheGroup)
{
    UseSwitchPage();
    AddModel("M1");
    AddModel("M2");
    CreateForm();
    SetMode(kSortModel);
    const std::vector<Vesk::TDevice*> group = Switches(1, "M1", "10.0.0.1", 100);
    Switches(1000, "M2", "10.0.1.1", 3); // the group below
    ASSERT_EQ(GroupCaptions(), (QStringList{"M1", "M2"}));
    const int kLast = static_cast<int>(group.size()) - 1;
    auto check = [&](const std::string& name, int anchor, int first, int last, int current) {
        const Vesk::TDeviceList targets = Targets();
        ASSERT_FALSE(targets.empty()) << name;
        EXPECT_EQ(targets.front(), group[static_cast<std::size_t>(anchor)]) << name;
        Vesk::TDeviceList sorted = targets;
        std::sort(sorted.begin(), sorted.end());
        Vesk::TDeviceList range(group.begin() + first, group.begin() + last + 1);
        std::sort(range.begin(), range.end());
        EXPECT_EQ(sorted, range) << name << ": " << targets.size() << " selected";
        EXPECT_EQ(Tree()->selectedItems().size(), static_cast<qsizetype>(range.size())) << name;
        QTreeWidgetItem* at = DeviceNode(group[static_cast<std::size_t>(current)]);
        EXPECT_EQ(Tree()->currentItem(), at) << name;
        EXPECT_TRUE(InView(at)) << name;
        ASSERT_FALSE(SwitchPage()->entered.empty()) << name;
        EXPECT_EQ(SwitchPage()->entered.back(), group[static_cast<std::size_t>(anchor)]) << name;
    };
    struct TPress {
        Qt::Key key;
        int times;
    };
    struct TCase {
        const char* name;
        int anchor;
        std::vector<TPress> presses; // each with Shift
        int first, last, current;    // the range selected, the current switch
    };
    const TCase cases[] = {
        {"four Shift+Down", 2, {{Qt::Key_Down, 4}}, 2, 6, 6},
        {"Shift+Up takes one back", 2, {{Qt::Key_Down, 4}, {Qt::Key_Up, 1}}, 2, 5, 5},
        {"Shift+Up past the anchor", 5, {{Qt::Key_Down, 2}, {Qt::Key_Up, 4}}, 3, 5, 3},
        {"Shift+Home, then Shift+End", 10, {{Qt::Key_Home, 1}, {Qt::Key_End, 1}}, 10, kLast, kLast},
        {"Shift+Home stops at the group's first", 10, {{Qt::Key_Home, 1}}, 0, 10, 0},
        {"Shift+End stops at the group's last", 10, {{Qt::Key_End, 1}}, 10, kLast, kLast},
        {"Shift+Up stops at the group's first", 2, {{Qt::Key_Up, 5}}, 0, 2, 0},
        {"Shift+Down stops at the group's last", kLast - 2, {{Qt::Key_Down, 5}}, kLast - 2, kLast, kLast},
        {"Shift+PgUp stops at the group's first", 50, {{Qt::Key_PageUp, 5}}, 0, 50, 0},
        {"Shift+PgDn stops at the group's last", 10, {{Qt::Key_PageDown, 5}}, 10, kLast, kLast},
    };
    for (const TCase& t : cases) {
        ClickNode(DeviceNode(group[static_cast<std::size_t>(t.anchor)]));
        for (const TPress& press : t.presses)
            for (int i = 0; i < press.times; ++i)
                QTest::keyClick(Tree(), press.key, Qt::ShiftModifier);
        check(t.name, t.anchor, t.first, t.last, t.current);
    }

    // One Shift+PgDn goes a page further, not to the group's end.
    ClickNode(DeviceNode(group.front()));
    int previous = 0;
    for (int page = 1; page <= 2; ++page) {
        QTest::keyClick(Tree(), Qt::Key_PageDown, Qt::ShiftModifier);
        QTreeWidgetItem* current = Tree()->currentItem();
        ASSERT_EQ(current->parent(), DeviceNode(group.front())->parent());
        const int row = current->parent()->indexOfChild(current);
        EXPECT_GT(row, previous + 1) << "page " << page;
        EXPECT_LT(row, kLast) << "page " << page;
        check("Shift+PgDn, page " + std::to_string(page), 0, 0, row, row);
        previous = row;
    }
}

// The view scrolls only to follow the operator: after a Shift+click on the
// last of 200 switches, a Ctrl+click far down, or Ctrl+A, the view stays
// where the operator clicked, once it has settled (the view's own scrolling
// after a click waits for the double-click time to pass).
TEST_F(DeviceTreeTest, TheViewStaysWhereTheOperatorClicked)
{
    AddModel("M1");
    CreateForm();
    const std::vector<Vesk::TDevice*> devices = Switches(1, "M1", "10.0.0.1", 200);
    struct TCase {
        const char* name;
        std::vector<TStep> steps;
        int shown; // the row the operator clicked last, to stay in view
        int selected;
    };
    const TCase cases[] = {
        {"Shift+click on the last", {{0, Qt::NoModifier}, {199, Qt::ShiftModifier}}, 199, 200},
        {"Ctrl+click far down", {{0, Qt::NoModifier}, {150, Qt::ControlModifier}}, 150, 2},
        {"Ctrl+A", {{0, Qt::NoModifier}, {150, Qt::ControlModifier}, {kCtrlA, Qt::NoModifier}}, 150, 200},
    };
    QScrollBar* bar = Tree()->verticalScrollBar();
    for (const TCase& t : cases) {
        int scrolled = 0;
        for (const TStep& step : t.steps) {
            // The operator scrolls to the row, then clicks it.
            if (step.device != kCtrlA) {
                Tree()->scrollToItem(DeviceNode(devices[static_cast<std::size_t>(step.device)]));
                scrolled = bar->value();
            }
            Do(step, devices);
        }
        QTest::qWait(QApplication::doubleClickInterval() + 200);
        QTreeWidgetItem* shown = DeviceNode(devices[static_cast<std::size_t>(t.shown)]);
        EXPECT_GT(scrolled, 0) << t.name;
        EXPECT_EQ(bar->value(), scrolled) << t.name;
        EXPECT_TRUE(InView(shown)) << t.name;
        EXPECT_EQ(Tree()->currentItem(), shown) << t.name;
        const Vesk::TDeviceList targets = Targets();
        EXPECT_EQ(targets.size(), static_cast<std::size_t>(t.selected)) << t.name;
        EXPECT_TRUE(!targets.empty() && targets.front() == devices.front()) << t.name;
    }
}

// A Ctrl+click on a selected switch takes that one out and leaves the
// others selected in their order; when it is the shown switch, the next one
// left becomes the shown one and the page is entered for it.
TEST_F(DeviceTreeTest, CtrlClickTakesOneSwitchOutOfTheSelection)
{
    UseSwitchPage();
    AddModel("M1");
    CreateForm();
    const std::vector<Vesk::TDevice*> devices = Switches(1, "M1", "10.0.0.1", 8);
    // The selections the Ctrl+clicks start from.
    const std::vector<TStep> four{
        {0, Qt::NoModifier}, {2, Qt::ControlModifier}, {4, Qt::ControlModifier}, {6, Qt::ControlModifier}};
    const std::vector<TStep> range{{1, Qt::NoModifier}, {5, Qt::ShiftModifier}};
    const std::vector<TStep> all{{3, Qt::NoModifier}, {kCtrlA, Qt::NoModifier}};
    struct TCase {
        const char* name;
        const std::vector<TStep>& from;
        std::vector<int> clicked; // each with Ctrl
        std::vector<int> order;
    };
    const TCase cases[] = {
        {"one of four", four, {4}, {0, 2, 6}},
        {"two of four, one after the other", four, {6, 2}, {0, 4}},
        {"the shown one of four", four, {0}, {2, 4, 6}},
        {"one of a range", range, {3}, {1, 2, 4, 5}},
        {"one after Ctrl+A", all, {5}, {3, 0, 1, 2, 4, 6, 7}},
        {"the shown one after Ctrl+A", all, {3}, {0, 1, 2, 4, 5, 6, 7}},
    };
    for (const TCase& t : cases) {
        ClickNode(DevicesNode());
        for (const TStep& step : t.from)
            Do(step, devices);
        for (int i : t.clicked)
            Do({i, Qt::ControlModifier}, devices);
        const Vesk::TDeviceList expected = At(devices, t.order);
        EXPECT_EQ(Targets(), expected) << t.name;
        EXPECT_EQ(Tree()->selectedItems().size(), static_cast<qsizetype>(expected.size())) << t.name;
        ASSERT_FALSE(SwitchPage()->entered.empty()) << t.name;
        EXPECT_EQ(SwitchPage()->entered.back(), expected.front()) << t.name;
    }
}

// While the page refuses to be left, no click, key or drag changes the
// selection: the switches it was shown for stay selected in their order, the
// current switch, the switch a Shift key extends from and the scroll
// position stay, and the page is not entered again. Once it lets go, a
// Shift key extends from where it did before, and a click selects anew.
TEST_F(DeviceTreeTest, PageThatRefusesToBeLeftKeepsARangeOfSwitches)
{
    UseSwitchPage();
    AddModel("M1");
    CreateForm();
    const std::vector<Vesk::TDevice*> devices = Switches(1, "M1", "10.0.0.1", 80);
    enum { a, b, c, d, e, f, g, h };
    TSwitchPage* page = SwitchPage();
    QScrollBar* bar = Tree()->verticalScrollBar();
    auto key = [this](Qt::Key k, Qt::KeyboardModifiers modifiers) {
        return [this, k, modifiers] { QTest::keyClick(Tree(), k, modifiers); };
    };
    auto click = [this, &devices](int i, Qt::KeyboardModifiers modifiers) {
        return [this, &devices, i, modifiers] { Do({i, modifiers}, devices); };
    };
    auto drag = [this, &devices](int from, int to) {
        return [this, &devices, from, to] {
            QWidget* view = Tree()->viewport();
            QTest::mousePress(view, Qt::LeftButton, {}, Tree()->visualItemRect(DeviceNode(devices[from])).center());
            QTest::mouseMove(view, Tree()->visualItemRect(DeviceNode(devices[to])).center());
            QTest::mouseRelease(view, Qt::LeftButton, {}, Tree()->visualItemRect(DeviceNode(devices[to])).center());
        };
    };
    struct TCase {
        const char* name;
        std::function<void()> step;
    };
    const TCase cases[] = {
        {"a click on another switch", click(g, Qt::NoModifier)},
        {"a click on a selected switch", click(c, Qt::NoModifier)},
        {"a Shift+click that widens the range", click(h, Qt::ShiftModifier)},
        {"a Shift+click that shrinks the range", click(d, Qt::ShiftModifier)},
        {"a Ctrl+click that adds a switch", click(g, Qt::ControlModifier)},
        {"a Ctrl+click that takes one out", click(d, Qt::ControlModifier)},
        {"Shift+Down", key(Qt::Key_Down, Qt::ShiftModifier)},
        {"Shift+Up", key(Qt::Key_Up, Qt::ShiftModifier)},
        {"Shift+Home", key(Qt::Key_Home, Qt::ShiftModifier)},
        {"Shift+End", key(Qt::Key_End, Qt::ShiftModifier)},
        {"Shift+PgDn", key(Qt::Key_PageDown, Qt::ShiftModifier)},
        {"Ctrl+A", key(Qt::Key_A, Qt::ControlModifier)},
        {"Up without Shift", key(Qt::Key_Up, Qt::NoModifier)},
        {"a drag", drag(f, h)},
    };
    // a, then c to e from c: the shown switch a, the current one e, and c
    // the one a Shift key extends from.
    const Vesk::TDeviceList kept{devices[a], devices[c], devices[d], devices[e]};
    for (const TCase& t : cases) {
        page->allowLeave = true;
        ClickNode(DeviceNode(devices[a]));
        ClickNode(DeviceNode(devices[c]), Qt::ControlModifier);
        ClickNode(DeviceNode(devices[e]), Qt::ShiftModifier);
        ASSERT_EQ(Targets(), kept) << t.name;
        page->allowLeave = false;
        const std::size_t entries = page->entered.size();
        const int scrolled = bar->value();
        t.step();
        QTest::qWait(QApplication::doubleClickInterval() + 200);
        EXPECT_EQ(Targets(), kept) << t.name;
        EXPECT_EQ(Tree()->selectedItems().size(), 4) << t.name;
        EXPECT_EQ(Tree()->currentItem(), DeviceNode(devices[e])) << t.name;
        EXPECT_EQ(page->entered.size(), entries) << t.name;
        EXPECT_EQ(bar->value(), scrolled) << t.name;
        page->allowLeave = true;
        QTest::keyClick(Tree(), Qt::Key_Down, Qt::ShiftModifier);
        EXPECT_EQ(Targets(), (Vesk::TDeviceList{devices[a], devices[c], devices[d], devices[e], devices[f]})) << t.name;
        EXPECT_EQ(page->entered.back(), devices[a]) << t.name;
    }
    ClickNode(DeviceNode(devices[b]));
    EXPECT_EQ(Targets(), Vesk::TDeviceList{devices[b]});
    EXPECT_EQ(page->entered.back(), devices[b]);
}

// A selected switch whose node goes while the mouse button is down (its
// model is no longer known) is not brought back when the page refuses the
// click.
TEST_F(DeviceTreeTest, SwitchGoneWhileTheButtonIsDownStaysOutOfARefusedClick)
{
    UseSwitchPage();
    AddModel("M1");
    CreateForm();
    const std::vector<Vesk::TDevice*> devices = Switches(1, "M1", "10.0.0.1", 5);
    enum { a, b, c };
    ClickNode(DeviceNode(devices[a]));
    ClickNode(DeviceNode(devices[c]), Qt::ShiftModifier);
    ASSERT_EQ(Targets(), (Vesk::TDeviceList{devices[a], devices[b], devices[c]}));
    SwitchPage()->allowLeave = false;
    QWidget* view = Tree()->viewport();
    QTest::mousePress(view, Qt::LeftButton, {}, Tree()->visualItemRect(DeviceNode(devices[c])).center());
    devices[a]->SetTypeIndex(0);
    ASSERT_EQ(DeviceNode(devices[a]), nullptr);
    QTest::mouseRelease(view, Qt::LeftButton, {}, Tree()->visualItemRect(DeviceNode(devices[c])).center());
    EXPECT_EQ(Targets(), (Vesk::TDeviceList{devices[b], devices[c]}));
    EXPECT_EQ(Tree()->selectedItems().size(), 2);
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
