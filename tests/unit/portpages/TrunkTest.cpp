// The trunk pages of both forms in the real main window.
#include "tests/unit/portpages/PortPageTest.h"

#include "pages/common/SelectedSend.h"
#include "pages/ports/TrunkRules.h"

#include "protocol/VeskAddress.h"
#include "protocol/VeskDevice.h"
#include "protocol/features/VeskPortTrunk.h"
#include "tests/sim/SimSwitching.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>
#include <tuple>

namespace PortPagesTest {
namespace {

using VeskSim::TSimTrunkGroup;

// A group as {members, type, work ports}.
using TGroup = std::tuple<u32, int, int>;
TGroup Group(const TSimTrunkGroup& g) { return {g.members, g.type, g.workPorts}; }

// The ticked items of a check list, by caption.
QStringList Ticked(const QListWidget* list)
{
    QStringList ticked;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked)
            ticked << list->item(i)->text();
    return ticked;
}

class TrunkPage : public TPortPageTest {
protected:
    // A click on the item's check box.
    void Tick(QListWidget* list, int item, bool on)
    {
        list->item(item)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
        Settle();
    }
    // The controls of a group row of the second form (1-based).
    template <class W>
    W* InStrip(int group, const char* name) const
    {
        auto* strip = Get<QWidget>(QString("m_Strip%1").arg(group).toLatin1().constData());
        return strip->findChild<W*>(name);
    }
    QStringList StripTicks(int group) const { return Ticked(InStrip<QListWidget>(group, "m_Ports")); }
    QString Work(int group) const { return InStrip<QLineEdit>(group, "m_WorkPorts")->text(); }
    void TypeWork(int group, const QString& text)
    {
        auto* edit = InStrip<QLineEdit>(group, "m_WorkPorts");
        edit->selectAll();
        edit->insert(text);
        Settle();
    }
    bool ApplyEnabled() const { return Get<QPushButton>("m_Apply")->isEnabled(); }
};

// First form.
TEST_F(TrunkPage, ListsTheGroupsAndEditsTheSelectedOne)
{
    TSimSwitch& a = Switch(0); // 8 ports, 4 groups of up to 4 ports
    TSimSwitch& b = Switch(0);
    Ports(a).trunks[0] = {0, 0, 0};
    Ports(a).trunks[2] = {0x13, 1, 0}; // ports 1, 2 and 5
    ASSERT_TRUE(Show("Port Configuration/Port Trunk", {&a, &b}));
    ASSERT_EQ(Rows("m_ListView"), 4);
    EXPECT_EQ(Row("m_ListView", 2), (QStringList{"Trunk.03", "802.3ad LACP", "1, 2, 5"}));
    EXPECT_EQ(Row("m_ListView", 0), (QStringList{"Trunk.01", "Static", ""}));
    EXPECT_FALSE(Get<QListWidget>("m_Member")->isEnabled());

    ClickRow("m_ListView", 2);
    auto* members = Get<QListWidget>("m_Member");
    ASSERT_EQ(members->count(), 8);
    EXPECT_EQ(Ticked(members), (QStringList{"Port.01", "Port.02", "Port.05"}));
    Tick(members, 4, false);
    Tick(members, 7, true);
    EXPECT_EQ(Cell("m_ListView", 2, 2), "1, 2, 8");
    ClickRow("m_ListView", 1);
    Choose("m_Type", 1);
    Tick(Get<QListWidget>("m_Member"), 3, true);
    Click("m_Apply");

    for (TSimSwitch* sw : {&a, &b}) {
        const auto& trunks = Ports(*sw).trunks;
        EXPECT_EQ(Group(trunks[1]), TGroup(0x8, 1, 0));
        EXPECT_EQ(Group(trunks[2]), TGroup(0x83, 1, 0));
        EXPECT_EQ(Group(trunks[0]), TGroup(0, 0, 0));
    }
    EXPECT_EQ(Row("m_ListView", 1), (QStringList{"Trunk.02", "802.3ad LACP", "4"})) << "refilled from the fresh read";
}

// The member check boxes lie inside the list's frame, clear of it and of
// each other.
TEST_F(TrunkPage, TheMemberBoxesLieInsideTheListClearOfItsFrameAndEachOther)
{
    TSimSwitch& sw = Switch(0);
    ASSERT_TRUE(Show("Port Configuration/Port Trunk", {&sw}));
    ClickRow("m_ListView", 0);
    auto* members = Get<QListWidget>("m_Member");
    ASSERT_EQ(members->count(), 8);
    const QRect inside = members->viewport()->rect().adjusted(1, 1, -1, -1);
    for (int item = 0; item < members->count(); ++item) {
        const QRect box = members->visualItemRect(members->item(item));
        SCOPED_TRACE(members->item(item)->text().toStdString());
        EXPECT_TRUE(inside.contains(box)) << "item at " << box.top() << ", " << box.left();
        EXPECT_GE(box.height(), members->sizeHintForRow(item));
        for (int other = item + 1; other < members->count(); ++other)
            EXPECT_FALSE(box.intersects(members->visualItemRect(members->item(other))));
    }
}

// The switch refuses a port in two groups and more members than the model
// allows: Apply waits until the groups fit.
TEST_F(TrunkPage, ApplyWaitsWhileAPortIsInTwoGroupsOrAGroupIsTooLarge)
{
    TSimSwitch& sw = Switch(0);
    ASSERT_TRUE(Show("Port Configuration/Port Trunk", {&sw}));
    ClickRow("m_ListView", 1);
    auto* members = Get<QListWidget>("m_Member");
    Tick(members, 0, true); // port 1 is group 1's
    EXPECT_FALSE(ApplyEnabled());
    Tick(members, 0, false);
    EXPECT_TRUE(ApplyEnabled());
    for (int item = 2; item < 7; ++item)
        Tick(members, item, true);
    EXPECT_FALSE(ApplyEnabled()) << "five members, four allowed";
    Tick(members, 6, false);
    EXPECT_TRUE(ApplyEnabled());
}

TEST_F(TrunkPage, TheTypeHeaderGivesEveryGroupTheOppositeOfTheFirstGroupsType)
{
    TSimSwitch& sw = Switch(0);
    Ports(sw).trunks[1].type = 1;
    ASSERT_TRUE(Show("Port Configuration/Port Trunk", {&sw}));
    ClickHeader("m_ListView", 1);
    EXPECT_EQ(Column("m_ListView", 1), QStringList(4, "802.3ad LACP"));
    ClickHeader("m_ListView", 1);
    EXPECT_EQ(Column("m_ListView", 1), QStringList(4, "Static"));
}

// The static empty groups shown for a failed read are never sent: they would
// clear every group of the switch.
TEST_F(TrunkPage, AFailedReadListsStaticEmptyGroupsThatNothingSends)
{
    TSimSwitch& sw = Switch(0);
    Ports(sw).trunks[2] = {0x30, 1, 0};
    sw.ForceStatus(Vesk::kCmdPortTrunkGet, 1, 1000);
    ASSERT_TRUE(Show("Port Configuration/Port Trunk", {&sw}));
    ASSERT_EQ(Rows("m_ListView"), 4);
    EXPECT_EQ(Row("m_ListView", 2), (QStringList{"Trunk.03", "Static", ""}));
    EXPECT_FALSE(ApplyEnabled());
    ClickRow("m_ListView", 1);
    Tick(Get<QListWidget>("m_Member"), 3, true);
    EXPECT_FALSE(ApplyEnabled()) << "an edit does not turn it on";
    PressReturn(Get<QListWidget>("m_Member"));
    EXPECT_EQ(sw.RequestCount(Vesk::kCmdPortTrunkSet), 0u);
    EXPECT_EQ(Group(Ports(sw).trunks[2]), TGroup(0x30, 1, 0));

    sw.ClearFaults();
    Trigger("acRefresh");
    EXPECT_TRUE(ApplyEnabled()) << "a read that comes in allows Apply";
    EXPECT_EQ(Row("m_ListView", 2), (QStringList{"Trunk.03", "802.3ad LACP", "5, 6"}));
}

// A member bit is the same port on every model: a switch of another port
// count with as many groups takes the groups shown when it has every member
// port; else it is named and left as it was. A larger switch keeps its own
// groups of the ports beyond those shown where the page leaves the group
// empty or sends it as the switch holds it; a group the page would join
// with those ports leaves the switch out.
struct TTrunkOtherCase {
    const char* name;
    bool shownLarger;         // the shown switch has 12 ports, the other 8; else the other way round
    int group, item;          // the member item ticked (0-based) in the group (0-based)
    std::vector<u32> own;     // the other switch's member masks before
    QString cause;            // empty: the other switch takes the groups
    std::vector<u32> members; // then its member masks
    int largerLimit = 4;      // the members a group of the 12-port model may have
};

class TrunkOtherModel : public TrunkPage, public ::testing::WithParamInterface<TTrunkOtherCase> {};

TEST_P(TrunkOtherModel, TakesTheGroupsWhenItHasTheirPortsOrIsNamed)
{
    const TTrunkOtherCase& c = GetParam();
    VeskSim::TSimModel model = VeskSim::TSimModel::FromText("TRUNK-12-" + std::to_string(c.largerLimit), 12, 4, 0);
    model.type.TrunkMemberNum = c.largerLimit;
    const int twelve = model.Register();
    ASSERT_GE(twelve, 0);
    TSimSwitch& shown = c.shownLarger ? w.AddSwitch(twelve) : Switch(0);
    TSimSwitch& other = c.shownLarger ? Switch(0) : w.AddSwitch(twelve);
    for (TSimSwitch* sw : {&shown, &other})
        for (std::size_t g = 0; g < 4; ++g)
            Ports(*sw).trunks[g] = {g == 0 ? 0x3u : 0u, 0, 0};
    for (std::size_t g = 0; g < c.own.size(); ++g)
        Ports(other).trunks[g].members = c.own[g];
    ASSERT_TRUE(Show("Port Configuration/Port Trunk", {&shown, &other}));
    TakeBoxes();
    ClickRow("m_ListView", c.group);
    Tick(Get<QListWidget>("m_Member"), c.item, true);
    Click("m_Apply");

    EXPECT_EQ(shown.RequestCount(Vesk::kCmdPortTrunkSet), 1u);
    if (!c.cause.isEmpty()) {
        EXPECT_EQ(TakeBoxes(),
                  QStringList{"Nothing was sent to " + Pages::SwitchName(Vesk::FindDevice(other.Mac(), false)) + ": " +
                              c.cause + "."});
        EXPECT_EQ(other.RequestCount(Vesk::kCmdPortTrunkSet), 0u);
        return;
    }
    EXPECT_TRUE(TakeBoxes().isEmpty());
    std::vector<u32> members;
    for (const TSimTrunkGroup& g : Ports(other).trunks)
        members.push_back(g.members);
    EXPECT_EQ(members, c.members);
}

// Ticking port 4 into group 2 sends groups 1 = ports 1, 2 and 2 = port 4.
INSTANTIATE_TEST_SUITE_P(TrunkPage, TrunkOtherModel,
                         ::testing::Values(
                             // Its group 1 = ports 9, 10 would become ports 1, 2, 9, 10.
                             TTrunkOtherCase{"LargerSwitchWhoseGroupWouldTakeInShownPorts",
                                             false,
                                             1,
                                             3,
                                             {0x300, 0x400},
                                             PortPages::LeftTrunkGroupHolds(1, 9),
                                             {}},
                             TTrunkOtherCase{"LargerSwitchKeepsItsGroupsThePageLeavesEmpty",
                                             false,
                                             1,
                                             3,
                                             {0x3, 0, 0x300, 0x400},
                                             {},
                                             {0x3, 0x8, 0x300, 0x400}},
                             TTrunkOtherCase{
                                 "LargerSwitchKeepsTheGroupItHolds", false, 1, 3, {0x303}, {}, {0x303, 0x8, 0, 0}},
                             TTrunkOtherCase{"LargerSwitchOverItsMemberLimit",
                                             false,
                                             0,
                                             2,
                                             {},
                                             "its model allows at most 2 member ports in a group",
                                             {},
                                             2},
                             TTrunkOtherCase{"SmallerSwitch", true, 1, 7, {}, {}, {0x3, 0x80, 0, 0}},
                             TTrunkOtherCase{"SmallerSwitchLackingAMember", true, 2, 9, {}, Pages::LeftNoPort(10), {}}),
                         [](const auto& c) { return std::string(c.param.name); });

// A switch's group of ports the page does not show is wholly its own where
// the page leaves the group empty: an unchanged Apply keeps its kind (an
// LACP trunk to a neighbour stays LACP) and, on the second form, its work
// ports; a group the page sends shown members in takes the page's kind. The
// first form shows the ports of the shown switch's model (here 8 of the
// other's 12); the second form takes only switches of the shown port count
// and does not show the ports the shown switch names "Port.XX".
struct TKeptGroupCase {
    const char* name;
    const char* path;
    int pageSet;
    bool secondForm;
    int shownPorts;
    u32 shownHidden; // ports the shown switch names "Port.XX"
};

class TrunkKeptGroup : public TrunkPage, public ::testing::WithParamInterface<TKeptGroupCase> {
protected:
    // Ticks port 4 into group 2 as the page's form offers it.
    void TickPortFourIntoGroupTwo()
    {
        if (GetParam().secondForm) {
            Tick(InStrip<QListWidget>(2, "m_Ports"), 3, true);
            return;
        }
        ClickRow("m_ListView", 1);
        Tick(Get<QListWidget>("m_Member"), 3, true);
    }
    TGroup GroupOf(TSimSwitch& sw, std::size_t g) const
    {
        TSimTrunkGroup group = Ports(sw).trunks.at(g);
        if (!GetParam().secondForm)
            group.workPorts = 0; // the first form has no work ports
        return Group(group);
    }
};

TEST_P(TrunkKeptGroup, ASwitchKeepsItsUnshownGroupWithItsKind)
{
    const TKeptGroupCase& c = GetParam();
    const std::string id = std::string("KEPT-") + c.name;
    const int shownModel = VeskSim::TSimModel::FromText(id + "-SHOWN", c.shownPorts, 4, c.pageSet).Register();
    const int twelve = VeskSim::TSimModel::FromText(id + "-12", 12, 4, c.pageSet).Register();
    ASSERT_GE(shownModel, 0);
    ASSERT_GE(twelve, 0);
    TSimSwitch& shown = w.AddSwitch(shownModel);
    TSimSwitch& other = w.AddSwitch(twelve);
    for (TSimSwitch* sw : {&shown, &other})
        for (std::size_t g = 0; g < 4; ++g)
            Ports(*sw).trunks[g] = {g == 0 ? 0x3u : 0u, 0, static_cast<u8>(g == 0 ? 2 : 0)};
    for (int port = 0; port < 32; ++port)
        if (c.shownHidden & (u32{1} << port))
            Ports(shown).names.at(static_cast<std::size_t>(port)) = "Port.XX";
    Ports(other).trunks[1] = {0, 1, 0};     // an empty group of kind LACP
    Ports(other).trunks[2] = {0x300, 1, 2}; // ports 9 and 10, LACP to a neighbour
    Ports(other).lacpActive = 0x300;
    ASSERT_TRUE(Show(c.path, {&shown, &other}));
    TakeBoxes();

    Click("m_Apply");
    EXPECT_EQ(TakeBoxes(), QStringList{});
    EXPECT_EQ(other.RequestCount(Vesk::kCmdPortTrunkSet), 1u);
    const TGroup kept(0x300, 1, c.secondForm ? 2 : 0);
    EXPECT_EQ(GroupOf(other, 2), kept) << "the trunk the page never showed stays LACP";
    EXPECT_EQ(GroupOf(other, 0), GroupOf(shown, 0));
    if (c.secondForm) {
        EXPECT_EQ(Ports(other).lacpActive, 0x300u);
    }

    // Port 4 into group 2: that group takes the page's kind on both.
    TickPortFourIntoGroupTwo();
    Click("m_Apply");
    EXPECT_EQ(TakeBoxes(), QStringList{});
    for (TSimSwitch* sw : {&shown, &other})
        EXPECT_EQ(GroupOf(*sw, 1), TGroup(0x8, 0, c.secondForm ? 1 : 0)) << Vesk::IpToString(sw->Ip());
    EXPECT_EQ(GroupOf(other, 2), kept);
}

INSTANTIATE_TEST_SUITE_P(TrunkPage, TrunkKeptGroup,
                         ::testing::Values(TKeptGroupCase{"FirstForm", "Port Configuration/Port Trunk", 0, false, 8, 0},
                                           TKeptGroupCase{"SecondForm", "Port/Port Trunk", 3, true, 12, 0x300}),
                         [](const auto& c) { return std::string(c.param.name); });

// The shown switch's own groups go out as the page shows them, though their
// only other member is a port it names "Port.XX": the page shows their kind
// and work ports and counts that port among their members. The first form
// shows every port of the shown switch's model, names aside.
struct TShownGroupCase {
    const char* name;
    const char* path;
    int pageSet;
    bool secondForm;
    TSimTrunkGroup before; // group 1, port 1 named "Port.XX"
    bool chooseStatic;     // else port 2 is unticked
    TGroup after;
};
void PrintTo(const TShownGroupCase& c, std::ostream* os) { *os << c.name; }

class TrunkShownGroup : public TrunkPage, public ::testing::WithParamInterface<TShownGroupCase> {};

TEST_P(TrunkShownGroup, GoesOutAsShownWithItsPortLeftOut)
{
    const TShownGroupCase& c = GetParam();
    TSimSwitch& sw = Switch(c.pageSet);
    Ports(sw).names[0] = "Port.XX";
    Ports(sw).trunks[0] = c.before;
    Ports(sw).lacpActive = c.before.type ? c.before.members : 0;
    ASSERT_TRUE(Show(c.path, {&sw}));
    TakeBoxes();

    if (c.secondForm && c.chooseStatic) {
        Choose(InStrip<QComboBox>(1, "m_Lacp"), 0);
    } else if (c.secondForm) {
        Tick(InStrip<QListWidget>(1, "m_Ports"), 0, false); // port 2
        EXPECT_EQ(Work(1), "1") << "port 1 still counts";
    } else {
        ClickRow("m_ListView", 0);
        if (c.chooseStatic)
            Choose("m_Type", 0);
        else
            Tick(Get<QListWidget>("m_Member"), 1, false); // port 2
    }
    Click("m_Apply");

    EXPECT_EQ(TakeBoxes(), QStringList{});
    TSimTrunkGroup group = Ports(sw).trunks[0];
    if (!c.secondForm)
        group.workPorts = 0; // the first form has no work ports
    EXPECT_EQ(Group(group), c.after);
    if (c.secondForm) {
        EXPECT_EQ(Ports(sw).lacpActive, std::get<1>(c.after) ? std::get<0>(c.after) : 0u);
        EXPECT_EQ(InStrip<QComboBox>(1, "m_Lacp")->currentIndex(), std::get<1>(c.after)) << "refilled from the read";
    }
}

INSTANTIATE_TEST_SUITE_P(
    TrunkPage, TrunkShownGroup,
    ::testing::Values(
        TShownGroupCase{
            "SecondFormStaticLosesItsShownPort", "Port/Port Trunk", 1, true, {0x3, 0, 2}, false, {0x1, 0, 1}},
        TShownGroupCase{"SecondFormLacpLosesItsShownPort", "Port/Port Trunk", 1, true, {0x3, 1, 2}, false, {0x1, 1, 1}},
        TShownGroupCase{
            "SecondFormStaticForTheLeftOutPortAlone", "Port/Port Trunk", 1, true, {0x1, 1, 1}, true, {0x1, 0, 1}},
        TShownGroupCase{
            "FirstFormLacpLosesPortTwo", "Port Configuration/Port Trunk", 0, false, {0x3, 1, 0}, false, {0x1, 1, 0}},
        TShownGroupCase{"FirstFormStaticForPortOneAlone",
                        "Port Configuration/Port Trunk",
                        0,
                        false,
                        {0x1, 1, 0},
                        true,
                        {0x1, 0, 0}}),
    [](const auto& c) { return std::string(c.param.name); });

// The causes of a switch left out come in one order: a switch of another
// port count is named for it though its read failed too.
class TrunkCauseOrder : public TrunkPage, public ::testing::WithParamInterface<const char*> {};

TEST_P(TrunkCauseOrder, AnotherPortCountComesBeforeAFailedRead)
{
    TSimSwitch& shown = Switch(1); // 18 ports
    TSimSwitch& other = Switch(3); // 10 ports
    other.ForceStatus(Vesk::kCmdPortTrunkGet, 1, VeskSim::kForever);
    ASSERT_TRUE(Show(GetParam(), {&shown, &other}));
    TakeBoxes();
    Click("m_Apply");
    EXPECT_EQ(TakeBoxes(),
              QStringList{"Nothing was sent to " + Pages::SwitchName(Vesk::FindDevice(other.Mac(), false)) + ": " +
                          Pages::kLeftOtherPortCount + "."});
    EXPECT_EQ(other.RequestCount(Vesk::kCmdPortTrunkSet), 0u);
    EXPECT_EQ(shown.RequestCount(Vesk::kCmdPortTrunkSet), 1u);
}

INSTANTIATE_TEST_SUITE_P(TrunkPage, TrunkCauseOrder,
                         ::testing::Values("Port/Port Trunk", "Port/Port Trunk/LACP State Activity "));

TEST_F(TrunkPage, StatusListsTheGroupsAndSortsEachColumnInItsOwnDirection)
{
    TSimSwitch& sw = Switch(0);
    Ports(sw).trunks[1] = {0x30, 1, 0};
    Ports(sw).trunks[3] = {0x80, 0, 0};
    ASSERT_TRUE(Show("Port Configuration/Port Trunk/Port Trunk Status", {&sw}));
    ASSERT_EQ(Rows("m_List"), 4);
    EXPECT_EQ(Row("m_List", 1), (QStringList{"Trunk.02", "802.3ad LACP", "5, 6"}));

    ClickHeader("m_List", 1);
    EXPECT_EQ(Column("m_List", 1).first(), "802.3ad LACP");
    ClickHeader("m_List", 1);
    EXPECT_EQ(Column("m_List", 1).first(), "Static");
    ClickHeader("m_List", 0);
    EXPECT_EQ(Column("m_List", 0).first(), "Trunk.01");
    ClickHeader("m_List", 1);
    EXPECT_EQ(Column("m_List", 1).first(), "802.3ad LACP") << "the column flips its own last direction";
}

TEST_F(TrunkPage, StatusShowsNothingWithoutAValidRead)
{
    TSimSwitch& sw = Switch(0);
    sw.ForceStatus(Vesk::kCmdPortTrunkGet, 1, 1000);
    ASSERT_TRUE(Show("Port Configuration/Port Trunk/Port Trunk Status", {&sw}));
    EXPECT_EQ(Rows("m_List"), 0);
}

// Second form.
TEST_F(TrunkPage, GroupRowsShowKindWorkPortsAndMembersAmongTheShownPorts)
{
    TSimSwitch& sw = Switch(1); // 18 ports, 8 groups
    Ports(sw).names[0] = "Port.XX";
    Ports(sw).trunks[1] = {0x30, 1, 1};
    ASSERT_TRUE(Show("Port/Port Trunk", {&sw}));
    EXPECT_EQ(InStrip<QComboBox>(2, "m_Lacp")->currentText(), "Enable");
    EXPECT_EQ(Work(2), "1");
    EXPECT_EQ(InStrip<QListWidget>(2, "m_Ports")->count(), 17);
    EXPECT_EQ(StripTicks(2), (QStringList{"Port.04", "Port.05"})) << "ports 5 and 6 among the shown ports";
    EXPECT_EQ(StripTicks(1), QStringList{"Port.01"}) << "port 1 is hidden, port 2 is the first shown";
    EXPECT_EQ(InStrip<QComboBox>(8, "m_Lacp")->currentText(), "Disable");
}

TEST_F(TrunkPage, ATickBeyondTheModelsMemberLimitIsTakenBack)
{
    TSimSwitch& sw = Switch(3); // groups of up to 4 ports
    ASSERT_TRUE(Show("Port/Port Trunk", {&sw}));
    auto* ports = InStrip<QListWidget>(3, "m_Ports");
    for (int item = 4; item < 9; ++item)
        Tick(ports, item, true);
    EXPECT_EQ(TakeBoxes(), QStringList{"port number must be <=4"});
    EXPECT_EQ(StripTicks(3).size(), 4);
    EXPECT_EQ(Work(3), "4");
}

// The port ticked, not another member of the grown group, leaves the others.
struct TickCase {
    const char* what;
    TSimTrunkGroup first, second;
    int tickedItem; // into the second group
    QStringList firstAfter, secondAfter;
};
void PrintTo(const TickCase& c, std::ostream* os) { *os << c.what; }

class TrunkTick : public TrunkPage, public ::testing::WithParamInterface<TickCase> {};

TEST_P(TrunkTick, APortTickedIntoAGroupLeavesTheOthers)
{
    const TickCase& c = GetParam();
    TSimSwitch& sw = Switch(1);
    Ports(sw).trunks[0] = c.first;
    Ports(sw).trunks[1] = c.second;
    ASSERT_TRUE(Show("Port/Port Trunk", {&sw}));
    Tick(InStrip<QListWidget>(2, "m_Ports"), c.tickedItem, true);
    EXPECT_EQ(StripTicks(1), c.firstAfter);
    EXPECT_EQ(Work(1), QString::number(c.firstAfter.size()));
    EXPECT_EQ(StripTicks(2), c.secondAfter);
    EXPECT_EQ(Work(2), QString::number(c.secondAfter.size()));
    EXPECT_TRUE(ApplyEnabled());
}

INSTANTIATE_TEST_SUITE_P(
    Groups, TrunkTick,
    ::testing::Values(
        TickCase{
            "the ticked port is the group's last", {0x4, 0, 1}, {0x3, 0, 2}, 2, {}, {"Port.01", "Port.02", "Port.03"}},
        TickCase{
            "a member after the ticked port", {0x8, 0, 1}, {0x21, 0, 2}, 3, {}, {"Port.01", "Port.04", "Port.06"}}));

struct WorkCase {
    int lacp;
    const char* work;
    const char* message;
};

class TrunkWorkPorts : public TrunkPage, public ::testing::WithParamInterface<WorkCase> {};

TEST_P(TrunkWorkPorts, ApplyChecksEachGroupsWorkPortsAndSendsNothingOnAFault)
{
    const WorkCase& c = GetParam();
    TSimSwitch& sw = Switch(1);
    Ports(sw).trunks[0] = {0x7, static_cast<u8>(c.lacp), 3};
    ASSERT_TRUE(Show("Port/Port Trunk", {&sw}));
    TypeWork(1, c.work);
    Click("m_Apply");
    EXPECT_EQ(TakeBoxes(), QStringList{c.message});
    EXPECT_EQ(sw.RequestCount(Vesk::kCmdPortTrunkSet), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Groups, TrunkWorkPorts,
    ::testing::Values(WorkCase{0, "2", "work ports must be the same as group ports in Static Trunking Group"},
                      WorkCase{1, "0", "work ports should be at last one port"},
                      WorkCase{1, "4", "work ports should be smaller than Group ports"},
                      WorkCase{0, "three", "'three' is not a valid integer value"}));

TEST_F(TrunkPage, ApplySendsEveryGroupAndTheNewLacpMembersAsActiveToEverySelectedSwitch)
{
    TSimSwitch& a = Switch(1);
    TSimSwitch& b = Switch(1);
    ASSERT_TRUE(Show("Port/Port Trunk", {&a, &b}));
    Choose(InStrip<QComboBox>(2, "m_Lacp"), 1);
    for (int item : {4, 5, 6})
        Tick(InStrip<QListWidget>(2, "m_Ports"), item, true);
    TypeWork(2, "2");
    Click("m_Apply");
    ASSERT_TRUE(TakeBoxes().isEmpty());
    for (TSimSwitch* sw : {&a, &b}) {
        EXPECT_EQ(Group(Ports(*sw).trunks[0]), TGroup(0x3, 0, 2));
        EXPECT_EQ(Group(Ports(*sw).trunks[1]), TGroup(0x70, 1, 2));
        EXPECT_EQ(Ports(*sw).lacpActive, 0x70u);
    }
    EXPECT_EQ(Work(2), "2") << "refilled from the fresh read";
}

// Each switch keeps the active or passive mode of its LACP ports: Apply
// without a change leaves both switches as they were, and a port that joins
// an LACP group is active on each.
TEST_F(TrunkPage, ApplyKeepsEachSwitchsPassivePortsPassive)
{
    TSimSwitch& a = Switch(1);
    TSimSwitch& b = Switch(1);
    for (TSimSwitch* sw : {&a, &b})
        Ports(*sw).trunks[1] = {0x30, 1, 2};
    Ports(a).lacpActive = 0x10; // port 6 passive
    Ports(b).lacpActive = 0x20; // port 5 passive
    ASSERT_TRUE(Show("Port/Port Trunk", {&a, &b}));
    Click("m_Apply");
    ASSERT_TRUE(TakeBoxes().isEmpty());
    EXPECT_EQ(Ports(a).lacpActive, 0x10u);
    EXPECT_EQ(Ports(b).lacpActive, 0x20u);
    EXPECT_EQ(Group(Ports(b).trunks[1]), TGroup(0x30, 1, 2));

    Tick(InStrip<QListWidget>(2, "m_Ports"), 6, true); // port 7 joins group 2
    Click("m_Apply");
    ASSERT_TRUE(TakeBoxes().isEmpty());
    EXPECT_EQ(Ports(a).lacpActive, 0x50u);
    EXPECT_EQ(Ports(b).lacpActive, 0x60u);
    EXPECT_EQ(Group(Ports(b).trunks[1]), TGroup(0x70, 1, 3));
}

// A member port named "Port.XX" is not shown but stays in its group, and
// counts among its members.
TEST_F(TrunkPage, AMemberPortLeftOutStaysInItsGroup)
{
    TSimSwitch& sw = Switch(1);
    Ports(sw).names[0] = "Port.XX";
    Ports(sw).trunks[0] = {0x3, 0, 2};
    ASSERT_TRUE(Show("Port/Port Trunk", {&sw}));
    EXPECT_EQ(StripTicks(1), QStringList{"Port.01"});
    Click("m_Apply");
    ASSERT_TRUE(TakeBoxes().isEmpty());
    EXPECT_EQ(Group(Ports(sw).trunks[0]), TGroup(0x3, 0, 2));

    Tick(InStrip<QListWidget>(1, "m_Ports"), 1, true); // port 3
    EXPECT_EQ(Work(1), "3");
    Click("m_Apply");
    ASSERT_TRUE(TakeBoxes().isEmpty());
    EXPECT_EQ(Group(Ports(sw).trunks[0]), TGroup(0x7, 0, 3));
}

TEST_F(TrunkPage, ActivityOffersOnlyLacpMembersAndSendsTheirModes)
{
    TSimSwitch& sw = Switch(1);
    Ports(sw).trunks[1] = {0x30, 1, 2};
    Ports(sw).lacpActive = 0x10;
    ASSERT_TRUE(Show("Port/Port Trunk/LACP State Activity ", {&sw}));
    auto check = [this](int port) {
        return Get<QWidget>(QString("m_PortRow%1").arg(port).toLatin1().constData())->findChild<QCheckBox*>("m_Active");
    };
    EXPECT_EQ(check(1)->text(), "N/A") << "a static group's port";
    EXPECT_FALSE(check(1)->isEnabled());
    EXPECT_EQ(check(3)->text(), "N/A") << "a port of no group";
    EXPECT_EQ(check(5)->text(), "Active");
    EXPECT_TRUE(check(5)->isChecked());
    EXPECT_EQ(check(6)->text(), "Passive");
    ASSERT_TRUE(check(6)->isEnabled());

    check(6)->click();
    check(5)->click();
    EXPECT_EQ(check(6)->text(), "Passive") << "a tick changes no caption";
    Click("m_Apply");
    EXPECT_EQ(Ports(sw).lacpActive, 0x20u);
    EXPECT_EQ(Group(Ports(sw).trunks[1]), TGroup(0x30, 1, 2)) << "the groups go back as read";
    EXPECT_EQ(Group(Ports(sw).trunks[0]), TGroup(0x3, 0, 2));
    EXPECT_EQ(check(6)->text(), "Active");
}

TEST_F(TrunkPage, AggregatorInformationShowsActorAndPartnerOfLacpGroups)
{
    TSimSwitch& sw = Switch(1);
    Ports(sw).names[2] = "Port.XX";
    Ports(sw).trunks[1] = {0x30, 1, 1};
    ASSERT_TRUE(Show("Port/Port Trunk/Aggregator Information", {&sw}));
    std::string actorMac = sw.Mac().ToString();
    actorMac.erase(std::remove(actorMac.begin(), actorMac.end(), ':'), actorMac.end());
    ASSERT_EQ(Rows("m_List"), 3) << "groups without members have no rows";
    EXPECT_EQ(Row("m_List", 0), (QStringList{"Static Trunking Group1", "", "", "1, 2"}));
    EXPECT_EQ(Row("m_List", 1), (QStringList{"LACP Group2-Actor", "32768", QString::fromStdString(actorMac),
                                             "4-2-128-selected, 5-2-128-standby"}));
    EXPECT_EQ(Row("m_List", 2),
              (QStringList{"LACP Group2-Partner", "32768", "001B21000001", "20-257-128, 21-257-128"}));

    ClickHeader("m_List", 0);
    EXPECT_EQ(Column("m_List", 0).first(), "LACP Group2-Actor");
    ClickHeader("m_List", 0);
    EXPECT_EQ(Column("m_List", 0).first(), "Static Trunking Group1");
}

class TrunkUnread : public TrunkPage, public ::testing::WithParamInterface<const char*> {};

TEST_P(TrunkUnread, SecondFormPagesSayWhenTheGroupsCouldNotBeRead)
{
    TSimSwitch& sw = Switch(1);
    sw.ForceStatus(Vesk::kCmdPortTrunkGet, 1, 1000);
    ASSERT_TRUE(Show(GetParam(), {&sw}));
    EXPECT_TRUE(TakeBoxes().contains("Retrieve device info failed!"));
}

// The activity page sends the groups it read back with the modes: unread,
// they would go out empty and clear the switch's trunks.
TEST_F(TrunkPage, ActivityCannotApplyGroupsItCouldNotRead)
{
    TSimSwitch& sw = Switch(1);
    Ports(sw).trunks[1] = {0x30, 1, 2};
    sw.ForceStatus(Vesk::kCmdPortTrunkGet, 1, 1000);
    ASSERT_TRUE(Show("Port/Port Trunk/LACP State Activity ", {&sw}));
    EXPECT_FALSE(Get<QPushButton>("m_Apply")->isEnabled());
}

// With two switches chosen, each keeps its own groups: Apply without a
// change writes nothing new to either, and a turned tick changes that port's
// mode only where it is an LACP member.
TEST_F(TrunkPage, ActivitySendsEachSwitchItsOwnGroups)
{
    TSimSwitch& a = Switch(1);
    TSimSwitch& b = Switch(1);
    Ports(a).trunks[1] = {0x30, 1, 2};
    Ports(a).lacpActive = 0x10;
    Ports(b).trunks[1] = {0, 0, 0};
    Ports(b).trunks[3] = {0x300, 1, 1};
    Ports(b).lacpActive = 0x100;
    const auto groupsOf = [](TSimSwitch& sw) {
        std::vector<TGroup> groups;
        for (const TSimTrunkGroup& g : Ports(sw).trunks)
            groups.push_back(Group(g));
        return groups;
    };
    const std::vector<TGroup> groupsA = groupsOf(a), groupsB = groupsOf(b);
    ASSERT_TRUE(Show("Port/Port Trunk/LACP State Activity ", {&a, &b}));
    Click("m_Apply");
    EXPECT_EQ(a.RequestCount(Vesk::kCmdPortTrunkSet), 1u);
    EXPECT_EQ(groupsOf(a), groupsA);
    EXPECT_EQ(groupsOf(b), groupsB) << "the second switch keeps its LACP group";
    EXPECT_EQ(Ports(a).lacpActive, 0x10u);
    EXPECT_EQ(Ports(b).lacpActive, 0x100u);

    Get<QWidget>("m_PortRow6")->findChild<QCheckBox*>("m_Active")->click();
    Click("m_Apply");
    EXPECT_EQ(Ports(a).lacpActive, 0x30u);
    EXPECT_EQ(Ports(b).lacpActive, 0x100u) << "port 6 is no LACP member there";
    EXPECT_EQ(groupsOf(b), groupsB);
}

INSTANTIATE_TEST_SUITE_P(Pages, TrunkUnread,
                         ::testing::Values("Port/Port Trunk", "Port/Port Trunk/LACP State Activity ",
                                           "Port/Port Trunk/Aggregator Information"));

} // namespace
} // namespace PortPagesTest
