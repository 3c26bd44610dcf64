// The page tour's row check: on every page whose list loads its rows into
// editors, rows chosen as the operator chooses them (a mouse click on the
// row, then the arrow keys) load into the editors, in the real main window on
// a simulated switch of every page-set type that shows the page. A list that
// loads into editors and has no row here fails, so a new list page joins.
#include "tests/window/PageTour.h"
#include "tests/window/PageWindow.h"
#include "tests/window/RowSteps.h"

#include "pages/common/GridLines.h"
#include "platform/qt/RecordList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>

namespace WindowTest {

// Readable parameters in the test's messages (made by the page tour test).
void PrintTo(const TTourStop& stop, std::ostream* os);

namespace {

using VeskSim::TSimSwitch;

// A list and the editor that shows a field of its chosen row. `prepare`
// switches on what the list waits for (null: nothing).
struct TRowEditorRow {
    const char* pageClass;
    const char* list;
    const char* editor;
    std::function<void(TPageWindow&, QWidget* page)> prepare;
};

void ChooseEnable(TPageWindow& w, QWidget* page)
{
    if (auto* mode = TPageWindow::Find<QComboBox>(page, "m_Mode"))
        WindowTest::ChooseItem(mode, 1);
    w.Settle();
}
void TickActive(TPageWindow& w, QWidget* page)
{
    if (auto* active = TPageWindow::Find<QCheckBox>(page, "m_Active"); active && !active->isChecked())
        active->click();
    w.Settle();
}

const std::vector<TRowEditorRow> kRowEditors = {
    {"TModuleBasicsDhcpPortIp", "m_ListView", "m_IpAddress", nullptr},
    {"TModulePortConfig", "m_ListView", "m_State", nullptr},
    {"TModulePortLimit", "m_ListView", "m_Type", nullptr},
    {"TModulePortLimit2", "m_ListView", "m_InRateEdit", nullptr},
    {"TModulePortTrunk", "m_ListView", "m_Type", nullptr},
    {"TModulePOETable", "m_ListView", "ComboBox1", nullptr},
    {"TModuleQosPort", "m_ListView", "m_Priority", nullptr},
    {"TModuleQosCos", "m_CosList", "m_CosMapping", nullptr},
    {"TModuleQosCos", "m_PortList", "m_PortPriority", nullptr},
    {"TModuleQosTos", "m_ListView", "m_Priority", nullptr},
    {"TModuleQos2Cos", "m_ListView", "m_Mapping", nullptr},
    {"TModuleQos2Port", "m_ListView", "m_Priority", nullptr},
    {"TModuleQos2Tos", "m_ListView", "m_Priority", nullptr},
    {"TModuleMonitorMirror", "m_ListView", "m_SrcTx", nullptr},
    {"TModuleRedundancyRstp", "m_ListView", "m_PortCost", ChooseEnable},
    {"TModuleRedundancyRstp2", "m_ListView", "m_PortCost", ChooseEnable},
    {"TModuleRedundancyFastRecovery", "m_List", "m_Priority", TickActive},
    {"TModuleTarnspan", "m_ListView", "m_PortComboBox", nullptr},
    {"TModuleSecurity8021xPort", "m_ListView", "m_Auth", nullptr},
    {"TModuleSecurityAcl", "m_ListView", "m_GroupId", nullptr},
    {"TModuleSecurityMac", "m_List", "m_MAC", nullptr},
    {"TModuleSecurityPort", "m_List", "m_MAC", nullptr},
    {"TModuleSecurityMac2Filter", "m_ListView", "m_Mac", nullptr},
    {"TModuleSecurityMac2Static", "m_ListView", "m_Mac", nullptr},
    {"TModuleSecurityMultiFilter", "m_ListView", "m_Ip", nullptr},
    {"TModuleSecurityMultiFilter2", "m_ListView", "m_Ip", nullptr},
    {"TModuleWarningEvent", "m_SysList", "m_SysSyslog", nullptr},
    {"TModuleWarningEvent", "m_PortList", "m_PortSyslog", nullptr},
    {"TModuleSnmpCommunity", "m_ListView", "m_Community", nullptr},
    {"TModuleSnmpTrap", "m_List", "m_ServerIp", nullptr},
    {"TModuleSnmpUser", "m_List", "m_Username", nullptr},
    {"TModuleSnmpGroup", "m_List", "m_SecName", nullptr},
    {"TModuleSnmpAccess", "m_List", "m_GroupName", nullptr},
    {"TModuleSnmpMibview", "m_List", "m_Viewname", nullptr},
    {"TModuleVlan8021qPort", "m_ListView", "m_Type", nullptr},
    {"TModuleVlanPortBased", "m_List", "m_GroupName", nullptr},
};
// Lists that load into editors what no cell shows: the IP configuration's
// device tree loads a device's address plan (its own test clicks its rows).
const std::vector<std::pair<std::string, QString>> kLoadsNoCell = {{"TModuleBasicsIPConf", "m_Tree"}};

// Letters and digits only, lower case: a MAC edit holds the digits that its
// cell writes with colons.
QString Plain(QString text) { return text.remove(QRegularExpression("[^A-Za-z0-9]")).toLower(); }

void ExpectLoads(QAbstractItemView* view, QWidget* editor, int row, const std::string& after)
{
    EXPECT_EQ(view->selectionModel()->selectedRows().size(), 1) << after;
    EXPECT_TRUE(view->selectionModel()->isRowSelected(row, {})) << after;
    QStringList cells;
    for (int column = 0; column < view->model()->columnCount(); ++column)
        cells << Plain(view->model()->index(row, column).data().toString());
    const QString shown = Plain(EditorText(editor));
    EXPECT_TRUE(cells.contains(shown)) << after << ": the editor shows \"" << shown.toStdString() << "\", row " << row
                                       << " holds " << cells.join(" | ").toStdString();
}

bool Listed(const std::string& pageClass, const QString& list)
{
    for (const TRowEditorRow& r : kRowEditors)
        if (pageClass == r.pageClass && list == r.list)
            return true;
    for (const auto& [page, name] : kLoadsNoCell)
        if (page == pageClass && name == list)
            return true;
    return false;
}

class RowTour : public ::testing::TestWithParam<TTourStop> {};

TEST_P(RowTour, RowsChosenByMouseAndKeysLoadIntoTheEditors)
{
    const TTourStop& stop = GetParam();
    TPageWindow w;
    TSimSwitch& sw = w.AddSwitch(TPageWindow::SampleModel(stop.pageSetType));
    ASSERT_TRUE(w.Open() && w.SelectDevice(sw) && w.LogIn(sw) && w.OpenPage(stop.path)) << w.Error();
    QWidget* page = w.ShownPage();
    ASSERT_NE(page, nullptr);

    for (auto* view : page->findChildren<RecordList::TRecordListView*>()) {
        if (view->findChild<QObject*>("m_RowEditor", Qt::FindDirectChildrenOnly)) {
            EXPECT_TRUE(Listed(stop.pageClass, view->objectName()))
                << view->objectName().toStdString() << " loads rows into editors: add it to the row tour's table";
        }
    }

    for (const TRowEditorRow& r : kRowEditors) {
        if (stop.pageClass != r.pageClass)
            continue;
        SCOPED_TRACE(r.list);
        auto* view = TPageWindow::Find<RecordList::TRecordListView>(page, r.list);
        QWidget* editor = TPageWindow::Find<QWidget>(page, r.editor);
        ASSERT_TRUE(view && editor) << "no " << r.list << " or " << r.editor;
        if (r.prepare)
            r.prepare(w, page);
        const int rows = view->model()->rowCount();
        if (rows == 0)
            continue; // nothing listed on a factory switch
        const int last = rows - 1;
        ClickRow(view, last);
        w.Settle();
        ExpectLoads(view, editor, last, "a click on the last row");
        if (rows < 2)
            continue;
        PressKey(view, Qt::Key_Up);
        w.Settle();
        ExpectLoads(view, editor, last - 1, "the Up key");
        ClickRow(view, 0);
        w.Settle();
        ExpectLoads(view, editor, 0, "a click on the first row");
    }
}

// The lists without grid lines: the login page's device list, the IP
// configuration's device tree, the save page's outcome list and the MAC
// blacklist (a plain list box); every other list of a page draws them.
const std::vector<std::pair<std::string, QString>> kNoGridLines = {{"TModuleBasics", "m_Devices"},
                                                                   {"TModuleBasicsIPConf", "m_Tree"},
                                                                   {"TModuleSave", "m_ListView"},
                                                                   {"TModuleSecurityMac", "m_List"}};

TEST_P(RowTour, ListsDrawGridLinesWhereThePageAsksForThem)
{
    const TTourStop& stop = GetParam();
    TPageWindow w;
    TSimSwitch& sw = w.AddSwitch(TPageWindow::SampleModel(stop.pageSetType));
    ASSERT_TRUE(w.Open() && w.SelectDevice(sw) && w.LogIn(sw) && w.OpenPage(stop.path)) << w.Error();
    ASSERT_NE(w.ShownPage(), nullptr);
    for (auto* view : w.ShownPage()->findChildren<RecordList::TRecordListView*>()) {
        const bool without = std::find(kNoGridLines.begin(), kNoGridLines.end(),
                                       std::make_pair(stop.pageClass, view->objectName())) != kNoGridLines.end();
        EXPECT_EQ(Pages::ShowsGridLines(view), !without) << view->objectName().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Pages, RowTour, ::testing::ValuesIn(PageTourStops()),
                         [](const ::testing::TestParamInfo<TTourStop>& stop) {
                             return stop.param.pageClass + "_type" + std::to_string(stop.param.pageSetType);
                         });

} // namespace
} // namespace WindowTest
