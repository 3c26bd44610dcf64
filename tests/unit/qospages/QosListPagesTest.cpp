// The editable per-row lists of the traffic prioritization pages, both
// forms, in the real main window: each list is filled from the target
// switch, a row's value is chosen below the list, a click on the value
// column's header steps every row, and Apply writes one value per row to the
// switches, which answer and are read again.
#include "tests/unit/qospages/QosWindow.h"

#include "protocol/features/VeskQos2.h"

#include <QLabel>

#include <functional>
#include <ostream>
#include <span>

namespace QosTest {
namespace {

const QStringList kQueues = {"Lowest", "Low", "Middle", "High"};
const QStringList kQueues2 = {"Lowest", "Second Low", "Second High", "Highest"};
const QStringList kPriorities = {"Priority.00", "Priority.01", "Priority.02", "Priority.03",
                                 "Priority.04", "Priority.05", "Priority.06", "Priority.07"};
const QStringList kPortPriorities = QStringList{"OFF"} + kPriorities;

QString PortKey(int row) { return QString::asprintf("Port.%02d", row + 1); }
QString PriorityKey(int row) { return kPriorities[row]; }
QString DscpKey(int row) { return QString::number(row); }

// One list page in one page-set type.
struct TListCase {
    const char* name;
    int pageSetType;
    const char* path;
    const char* combo;
    QStringList values; // the value v is the v-th text
    std::function<QString(int row)> key;
    std::function<std::span<Vesk::u8>(TSimPriorityState&)> table; // the switch's values, one per row
    Vesk::u16 getCode;
    Vesk::u16 setCode;
};

void PrintTo(const TListCase& c, std::ostream* os) { *os << c.name; }

const TListCase kListCases[] = {
    {"QosPort_type0", 0, "Traffic Prioritization/Port Based Priority", "m_Priority", kQueues, PortKey,
     [](TSimPriorityState& s) { return std::span<Vesk::u8>(s.portQueue); }, Vesk::kCmdQosPortGet, Vesk::kCmdQosPortSet},
    {"QosPort_type3", 3, "Protocol/Qos Mode/Port Based Priority", "m_Priority", kQueues, PortKey,
     [](TSimPriorityState& s) { return std::span<Vesk::u8>(s.portQueue); }, Vesk::kCmdQosPortGet, Vesk::kCmdQosPortSet},
    {"QosTos_type0", 0, "Traffic Prioritization/TOS Settings", "m_Priority", kQueues, DscpKey,
     [](TSimPriorityState& s) { return std::span<Vesk::u8>(s.tosMap); }, Vesk::kCmdQosTosGet, Vesk::kCmdQosTosSet},
    {"QosTos_type3", 3, "Protocol/Qos Mode/TOS Settings", "m_Priority", kQueues, DscpKey,
     [](TSimPriorityState& s) { return std::span<Vesk::u8>(s.tosMap); }, Vesk::kCmdQosTosGet, Vesk::kCmdQosTosSet},
    {"Qos2Cos_type1", 1, "Protocol/Qos Mode/802.1p Priority", "m_Mapping", kQueues2, PriorityKey,
     [](TSimPriorityState& s) { return std::span<Vesk::u8>(s.cos2Map); }, Vesk::kCmdQos2CosGet, Vesk::kCmdQos2CosSet},
    {"Qos2Port_type1", 1, "Protocol/Qos Mode/Default Ingress Port Priority Mapping", "m_Priority", kPortPriorities,
     PortKey, [](TSimPriorityState& s) { return std::span<Vesk::u8>(s.port2Priority); }, Vesk::kCmdQos2PortGet,
     Vesk::kCmdQos2PortSet},
    {"Qos2Port_type4", 4, "Protocol/Qos Mode/Default Ingress Port Priority Mapping", "m_Priority", kPortPriorities,
     PortKey, [](TSimPriorityState& s) { return std::span<Vesk::u8>(s.port2Priority); }, Vesk::kCmdQos2PortGet,
     Vesk::kCmdQos2PortSet},
    {"Qos2Tos_type4", 4, "Protocol/Qos Mode/TOS/DSCP Priority Mapping", "m_Priority", kPriorities, DscpKey,
     [](TSimPriorityState& s) { return std::span<Vesk::u8>(s.tos2Map); }, Vesk::kCmdQos2TosGet, Vesk::kCmdQos2TosSet},
};

// A pattern that uses every value and differs from row to row.
void Scatter(std::span<Vesk::u8> table, int values)
{
    for (std::size_t i = 0; i < table.size(); ++i)
        table[i] = static_cast<Vesk::u8>((i * 5 + 1) % static_cast<std::size_t>(values));
}

QStringList Texts(std::span<const Vesk::u8> table, const QStringList& values)
{
    QStringList texts;
    for (Vesk::u8 v : table)
        texts << values[v];
    return texts;
}

std::vector<Vesk::u8> Bytes(std::span<const Vesk::u8> table) { return {table.begin(), table.end()}; }

class QosListPage : public ::testing::TestWithParam<TListCase> {
protected:
    // One switch of the case's page-set type with scattered values, the page open.
    TSimSwitch& OpenWithScatter()
    {
        const TListCase& c = GetParam();
        TSimSwitch& sw = win.AddSwitch(c.pageSetType);
        Scatter(c.table(Qos(sw)), static_cast<int>(c.values.size()));
        EXPECT_TRUE(win.OpenPage(c.path)) << win.Error();
        return sw;
    }
    std::span<Vesk::u8> Table(TSimSwitch& sw) const { return GetParam().table(Qos(sw)); }

    TQosWindow win;
};

TEST_P(QosListPage, ShowsOneRowPerKeyWithTheSwitchsValues)
{
    const TListCase& c = GetParam();
    TSimSwitch& sw = OpenWithScatter();
    ASSERT_NE(win.List(), nullptr);
    QStringList keys;
    for (int row = 0; row < static_cast<int>(Table(sw).size()); ++row)
        keys << c.key(row);
    EXPECT_EQ(win.Column("m_ListView", 0), keys);
    EXPECT_EQ(win.Column("m_ListView", 1), Texts(Table(sw), c.values));
    EXPECT_EQ(win.Find<QComboBox>(c.combo)->count(), c.values.size());

    // No row is selected after a fill: the value below the list waits for one.
    EXPECT_FALSE(win.List()->HasSelectedRows());
    EXPECT_FALSE(win.Find<QComboBox>(c.combo)->isEnabled());
    EXPECT_TRUE(win.w.services.boxes.empty());
}

TEST_P(QosListPage, ARowsValueChosenBelowTheListReachesTheSwitch)
{
    const TListCase& c = GetParam();
    TSimSwitch& sw = OpenWithScatter();
    const std::vector<Vesk::u8> before = Bytes(Table(sw));
    std::vector<Vesk::u8> wanted = before;
    const int last = static_cast<int>(wanted.size()) - 1;

    win.ClickRow("m_ListView", last);
    auto* combo = win.Find<QComboBox>(c.combo);
    ASSERT_TRUE(combo->isEnabled());
    EXPECT_EQ(combo->currentIndex(), wanted.back()) << "the combo box shows the row's value";
    const int chosen = (wanted.back() + 1) % static_cast<int>(c.values.size());
    win.Choose(c.combo, chosen);
    wanted.back() = static_cast<Vesk::u8>(chosen);
    EXPECT_EQ(win.Column("m_ListView", 1).back(), c.values[chosen]);
    EXPECT_EQ(Bytes(Table(sw)), before) << "nothing is sent before Apply";

    const std::size_t gets = sw.RequestCount(c.getCode);
    win.Apply();
    EXPECT_EQ(Bytes(Table(sw)), wanted) << "every other row keeps its value";
    EXPECT_GT(sw.RequestCount(c.getCode), gets) << "the answer makes the page read again";
    EXPECT_EQ(win.Column("m_ListView", 1), Texts(Table(sw), c.values));
}

TEST_P(QosListPage, TheValueHeaderStepsEveryRowFromTheFirstRowsValue)
{
    const TListCase& c = GetParam();
    TSimSwitch& sw = OpenWithScatter();
    const int count = static_cast<int>(c.values.size());
    const std::vector<Vesk::u8> before = Bytes(Table(sw));

    win.ClickHeader("m_ListView", 0);
    EXPECT_EQ(win.Column("m_ListView", 1), Texts(before, c.values)) << "the key header changes nothing";

    // From the first row's value, and round past the last value to the first.
    int expected = before.front();
    for (int click = 0; click < count; ++click) {
        win.ClickHeader("m_ListView", 1);
        expected = (expected + 1) % count;
        EXPECT_EQ(win.Column("m_ListView", 1), QStringList(static_cast<int>(before.size()), c.values[expected]));
    }
    win.ClickRow("m_ListView", 1);
    win.ClickHeader("m_ListView", 1);
    expected = (expected + 1) % count;
    EXPECT_EQ(win.Find<QComboBox>(c.combo)->currentIndex(), expected) << "the selected row's value follows";

    win.Apply();
    EXPECT_EQ(Bytes(Table(sw)), std::vector<Vesk::u8>(before.size(), static_cast<Vesk::u8>(expected)));
}

// A switch that refuses the change is read again, and the page shows what
// the switch holds, not what was typed.
TEST_P(QosListPage, ARefusedChangeShowsTheSwitchsOwnValuesAgain)
{
    const TListCase& c = GetParam();
    TSimSwitch& sw = OpenWithScatter();
    const std::vector<Vesk::u8> held = Bytes(Table(sw));
    win.ClickHeader("m_ListView", 1);
    sw.ForceStatus(c.setCode, 1);
    win.Apply();
    EXPECT_EQ(Bytes(Table(sw)), held);
    EXPECT_EQ(win.Column("m_ListView", 1), Texts(held, c.values));
}

// Values the page could not read show as the first value, and the failed
// read is reported.
TEST_P(QosListPage, UnreadValuesShowAsTheFirstValue)
{
    const TListCase& c = GetParam();
    TSimSwitch& sw = win.AddSwitch(c.pageSetType);
    Scatter(Table(sw), static_cast<int>(c.values.size()));
    sw.ForceStatus(c.getCode, 1);
    ASSERT_TRUE(win.OpenPage(c.path)) << win.Error();
    EXPECT_EQ(win.Column("m_ListView", 1), QStringList(static_cast<int>(Table(sw).size()), c.values.front()));
    EXPECT_EQ(win.w.services.boxes, std::vector<QString>{"Retrieve device info failed!"});
    EXPECT_FALSE(win.Find<QPushButton>("m_Apply")->isEnabled()) << "the first values are never sent";
}

// A Discovery deletes the devices while the page is shown: the page lets go
// of them (no rows, nothing to apply) and, once the switch is found again and
// chosen, reads it afresh.
TEST_P(QosListPage, LetsGoOfDeletedDevicesAndReadsTheSwitchFoundAgain)
{
    const TListCase& c = GetParam();
    TSimSwitch& sw = OpenWithScatter();
    QWidget* page = win.Page();
    ASSERT_NE(page, nullptr);
    auto* list = win.List();
    auto* apply = win.Find<QPushButton>("m_Apply");
    const std::size_t sets = sw.RequestCount(c.setCode);

    win.Discovery();
    ASSERT_NE(Vesk::FindDevice(sw.Mac(), false), nullptr) << "the switch is found again";
    EXPECT_FALSE(page->isVisible());
    EXPECT_EQ(list->Rows(), 0);
    EXPECT_FALSE(apply->isEnabled());
    EXPECT_EQ(sw.RequestCount(c.setCode), sets);

    Scatter(Table(sw), static_cast<int>(c.values.size()) - 1);
    ASSERT_TRUE(win.w.SelectDevice(sw) && win.w.LogIn(sw) && win.w.OpenPage(c.path)) << win.Error();
    EXPECT_EQ(win.Page(), page);
    EXPECT_EQ(win.Column("m_ListView", 1), Texts(Table(sw), c.values));
}

INSTANTIATE_TEST_SUITE_P(BothForms, QosListPage, ::testing::ValuesIn(kListCases),
                         [](const ::testing::TestParamInfo<TListCase>& c) { return std::string(c.param.name); });

} // namespace
} // namespace QosTest
