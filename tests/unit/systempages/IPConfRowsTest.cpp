// IP Configuration in the main window: the plan editors follow the row the
// operator chooses with the mouse and the keys, Ctrl+click taking the row
// back leaves nothing to edit, and the page's own sorts after a plan keep
// the method and the chosen device. A read that fails is told once and its
// device's row does not show the earlier read's settings as read.
#include "tests/unit/systempages/SystemPagesWindow.h"

#include "tests/window/RowSteps.h"

#include "pages/system/ModuleBasics_IPConf.h"

#include "protocol/VeskAddress.h"
#include "protocol/VeskSession.h"
#include "protocol/features/VeskBasicsIPConf.h"
#include "tests/sim/SimBasics.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>

#include <functional>
#include <ostream>
#include <vector>

namespace SystemPagesTest {
namespace {

using Page = TModuleBasicsIPConf;

QString IpText(const TSimSwitch& sw) { return QString::fromStdString(Vesk::IpToString(sw.Ip())); }
QString MacText(const TSimSwitch& sw) { return QString::fromStdString(sw.Mac().ToString()); }

class IPConfRows : public SystemPages {
protected:
    QAbstractItemView* Tree() { return Get<QAbstractItemView>("m_Tree"); }
    void ClickRow(int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        WindowTest::ClickRow(Tree(), row, modifiers);
        EXPECT_TRUE(w.Settle()) << w.Error();
    }
    void PressKey(Qt::Key key)
    {
        WindowTest::PressKey(Tree(), key);
        EXPECT_TRUE(w.Settle()) << w.Error();
    }
    int Method() { return Get<QComboBox>("m_Method")->currentIndex(); }
    QString Address() { return Get<QLineEdit>("m_Address")->text(); }
    // The Manual editors of one device: shown only while a device row is chosen.
    bool DeviceEdits() { return Get<QLineEdit>("m_Address")->isVisible() && Get<QWidget>("m_Set")->isVisible(); }
    // The device a row lists, by its MAC (an address row: empty).
    QString DeviceAt(int row)
    {
        const QString text = Cell(Tree()->model(), row, 0);
        return text.contains(" => ") ? text.section(" =>", 0, 0).section('(', 0, 0) : QString();
    }
    QList<int> Chosen()
    {
        QList<int> rows;
        for (const QModelIndex& index : Tree()->selectionModel()->selectedRows())
            rows << index.row();
        return rows;
    }
};

TEST_F(IPConfRows, EditorsFollowTheRowChosenByMouseAndKeysThroughThePagesOwnSorts)
{
    TSimSwitch& a = AddSwitch(0);
    TSimSwitch& b = AddSwitch(0);
    TSimSwitch& c = AddSwitch(0);
    c.SetIp(b.Ip()); // two devices under one present address
    ASSERT_TRUE(Show({&a, &b, &c}, "Basics/IP Configuration")) << w.Error();
    ASSERT_EQ(Tree()->model()->rowCount(), 5);
    ASSERT_EQ(Cell(Tree()->model(), 2, 0), IpText(b));
    ASSERT_EQ(DeviceAt(3), MacText(b));
    ASSERT_EQ(DeviceAt(4), MacText(c));
    EXPECT_EQ(Chosen(), QList<int>{1}) << "the page chooses the first device";
    EXPECT_EQ(Method(), Page::kManual) << "a fixed address";
    EXPECT_EQ(Address(), IpText(a));

    // A manual plan sorts b after c; the choice and the editors go with b.
    ClickRow(3);
    EXPECT_EQ(Address(), IpText(b));
    Type("m_Address", "10.77.0.200");
    Type("m_Mask", "255.255.255.0");
    Click("m_Set");
    ASSERT_EQ(DeviceAt(4), MacText(b));
    EXPECT_EQ(Chosen(), QList<int>{4});
    EXPECT_EQ(Address(), "10.77.0.200");

    struct TStep {
        const char* what;
        std::function<void()> step;
        int row;         // the chosen row afterwards, -1: none
        QString address; // what the address edit shows (empty: the edits are gone)
    };
    const TStep steps[] = {
        {"the Up key onto c", [&] { PressKey(Qt::Key_Up); }, 3, IpText(c)},
        {"the Up key onto an address row", [&] { PressKey(Qt::Key_Up); }, 2, {}},
        {"the Down key onto c", [&] { PressKey(Qt::Key_Down); }, 3, IpText(c)},
        {"a click on b", [&] { ClickRow(4); }, 4, "10.77.0.200"},
        {"Ctrl+click taking b back", [&] { ClickRow(4, Qt::ControlModifier); }, -1, {}},
        {"Shift+click on a", [&] { ClickRow(1, Qt::ShiftModifier); }, 1, IpText(a)},
        {"Ctrl+click on c", [&] { ClickRow(3, Qt::ControlModifier); }, 3, IpText(c)},
    };
    for (const TStep& s : steps) {
        s.step();
        EXPECT_EQ(Chosen(), s.row < 0 ? QList<int>{} : QList<int>{s.row}) << s.what;
        EXPECT_EQ(Method(), Page::kManual) << s.what;
        EXPECT_EQ(DeviceEdits(), !s.address.isEmpty()) << s.what;
        if (!s.address.isEmpty()) {
            EXPECT_EQ(Address(), s.address) << s.what;
        }
    }

    // A range plan sorts the tree: the method stays, and so does the choice.
    Choose("m_Method", Page::kAutoRange);
    Type("m_Address", "10.77.5.10");
    Type("m_Address2", "10.77.5.20");
    Type("m_Mask", "255.255.255.0");
    Click("m_Set");
    EXPECT_EQ(Method(), Page::kAutoRange);
    EXPECT_EQ(Get<QLabel>("m_Label3")->text(), "&IP Begin:");
    EXPECT_EQ(Address(), "10.77.5.10");
    EXPECT_EQ(DeviceAt(3), MacText(c));
    EXPECT_EQ(Chosen(), QList<int>{3});
    EXPECT_TRUE(Cell(Tree()->model(), 4, 0).contains("=> 10.77.5.12/")) << "b, last in tree order";
    // Choosing a device with a fixed plan then edits it by hand.
    ClickRow(4);
    EXPECT_EQ(Method(), Page::kManual);
    EXPECT_EQ(Address(), "10.77.5.12");
}

// ---- A read that fails ------------------------------------------------------

const QString kNotRead = QStringLiteral("(Retrieve device info failed)");

struct TFailedReadCase {
    const char* name;
    bool firstFails;                        // the first switch's read fails too
    std::function<void(TSimSwitch&)> fault; // on each switch whose read fails
    bool timesOut;                          // no answer: one session time-out passes
};
void PrintTo(const TFailedReadCase& c, std::ostream* os) { *os << c.name; }

class IPConfFailedRead : public IPConfRows, public ::testing::WithParamInterface<TFailedReadCase> {
protected:
    // The text of the switch's device row.
    QString RowOf(const TSimSwitch& sw)
    {
        for (int row = 0; row < Tree()->model()->rowCount(); ++row)
            if (DeviceAt(row) == MacText(sw))
                return Cell(Tree()->model(), row, 0);
        return {};
    }
};

// Both switches were read with their gateways; Refresh reads them again and
// a read fails. One box tells it; the row of a switch whose read failed says
// so and shows none of its earlier settings, the other row is as read. Read
// again, the rows are as read and nothing is told.
TEST_P(IPConfFailedRead, MarksTheRowAndTellsItOnce)
{
    const TFailedReadCase& c = GetParam();
    TSimSwitch& a = AddSwitch(0);
    TSimSwitch& b = AddSwitch(0);
    a.State<VeskSim::TSimIpState>().gateway = Vesk::StringToIp("10.77.0.253");
    b.State<VeskSim::TSimIpState>().gateway = Vesk::StringToIp("10.77.0.254");
    ASSERT_TRUE(Show({&a, &b}, "Basics/IP Configuration")) << w.Error();
    const QString readA = RowOf(a), readB = RowOf(b);
    ASSERT_TRUE(readA.contains("gw = 10.77.0.253") && !readA.contains(kNotRead)) << readA.toStdString();
    ASSERT_TRUE(readB.contains("gw = 10.77.0.254") && !readB.contains(kNotRead)) << readB.toStdString();

    std::vector<TSimSwitch*> failing = {&b};
    if (c.firstFails)
        failing.push_back(&a);
    for (TSimSwitch* sw : failing)
        c.fault(*sw);
    w.services.boxes.clear();
    Refresh();
    if (c.timesOut) {
        w.services.AdvanceClock(Vesk::kDefaultSessionTimeoutMs);
        ASSERT_TRUE(w.Settle()) << w.Error();
    }
    EXPECT_EQ(w.services.boxes, std::vector<QString>{"Retrieve device info failed!"});
    const QString failedB = RowOf(b);
    EXPECT_TRUE(failedB.startsWith(MacText(b) + kNotRead)) << failedB.toStdString();
    EXPECT_TRUE(failedB.contains(" => " + IpText(b) + "/0.0.0.0, gw = 0.0.0.0")) << failedB.toStdString();
    EXPECT_EQ(RowOf(a).contains(kNotRead), c.firstFails) << RowOf(a).toStdString();
    EXPECT_EQ(RowOf(a).contains("gw = 10.77.0.253"), !c.firstFails) << RowOf(a).toStdString();

    w.services.boxes.clear();
    Refresh();
    EXPECT_TRUE(w.services.boxes.empty());
    EXPECT_EQ(RowOf(a), readA);
    EXPECT_EQ(RowOf(b), readB);
}

INSTANTIATE_TEST_SUITE_P(
    Switch, IPConfFailedRead,
    ::testing::Values(TFailedReadCase{"Refused", false,
                                      [](TSimSwitch& sw) { sw.ForceStatus(Vesk::kCmdBasicsIPConfGet, 0x0001); }, false},
                      TFailedReadCase{"Unanswered", false,
                                      [](TSimSwitch& sw) { sw.DropReplies(1, Vesk::kCmdBasicsIPConfGet); }, true},
                      TFailedReadCase{"BothUnanswered", true,
                                      [](TSimSwitch& sw) { sw.DropReplies(1, Vesk::kCmdBasicsIPConfGet); }, true}),
    [](const ::testing::TestParamInfo<TFailedReadCase>& c) { return std::string(c.param.name); });

} // namespace
} // namespace SystemPagesTest
