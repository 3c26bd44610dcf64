/*
 * Test helpers that drive the real main window against simulated switches. OpenPage logs in to
 * each switch, selects them all, opens a page and keeps it in m_Page. Every other helper looks up
 * its control by object name under that page, so OpenPage must succeed first. Each action ends
 * with w.Settle(), so the window has finished reacting before the test reads cells or items back.
 */
#include "tests/unit/monitorpages/MonitorWindow.h"
#include "tests/window/RowSteps.h"

#include <QAction>
#include <QHeaderView>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace MonitorTest {

// Adds to the simulated network the sample model that TPageWindow gives for this page-set type.
TSimSwitch& MonitorWindow::AddSwitch(int pageSetType) { return w.AddSwitch(WindowTest::TPageWindow::SampleModel(pageSetType)); }

bool MonitorWindow::OpenPage(const QString& path, const char* pageClass)
{
    // A reference to the network's own list, so switches added earlier are all seen here.
    const auto& switches = w.net.Switches();
    if (!w.Open())
        return false;
    // Each switch logged in on its own, the first last so that it ends selected.
    for (auto it = switches.rbegin(); it != switches.rend(); ++it)
        if (!w.SelectDevice(**it) || !w.LogIn(**it))
            return false;
    // After the one-by-one logins, all switches are selected together in the order they were
    // added.
    std::vector<TSimSwitch*> selected;
    for (const auto& sw : switches)
        selected.push_back(sw.get());
    if (!w.SelectDevices(selected))
        return false;
    if (!w.OpenPage(path))
        return false;
    // Searched by class under the whole page area, not by object name.
    m_Page = WindowTest::TPageWindow::Find<QWidget>(w.PageArea(), pageClass);
    return m_Page != nullptr;
}

std::vector<QStringList> MonitorWindow::Cells(const char* list) const
{
    std::vector<QStringList> rows;
    // A missing list has already recorded a non-fatal failure inside Find; the caller gets an
    // empty vector.
    const QTreeView* view = Find<QTreeView>(list);
    if (!view)
        return rows;
    const QAbstractItemModel* model = view->model();
    // Only top-level rows are read, since index(r, c) has no parent. data() uses the display role,
    // so each cell is its shown text.
    for (int r = 0; r < model->rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < model->columnCount(); ++c)
            row << model->index(r, c).data().toString();
        rows.push_back(row);
    }
    return rows;
}

QStringList MonitorWindow::Column(const char* list, int column) const
{
    QStringList texts;
    // value() returns an empty string for a column past a row's end, so a short row adds ""
    // instead of failing.
    for (const QStringList& row : Cells(list))
        texts << row.value(column);
    return texts;
}

void MonitorWindow::ClickHeader(const char* list, int column)
{
    QTreeView* view = Find<QTreeView>(list);
    QHeaderView* header = view->header();
    view->scrollTo(view->model()->index(0, column));
    // The centre of the column's header section in viewport coordinates; for a section at x 200,
    // 80 wide, in a 24-high header, the click lands at (240, 12).
    const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    w.Settle();
}

void MonitorWindow::ClickRow(const char* list, int row, Qt::KeyboardModifiers modifiers)
{
    WindowTest::ClickRow(Find<QTreeView>(list), row, modifiers);
    w.Settle();
}

void MonitorWindow::PressKey(const char* list, Qt::Key key)
{
    WindowTest::PressKey(Find<QTreeView>(list), key);
    w.Settle();
}

void MonitorWindow::Choose(const char* combo, int item)
{
    QComboBox* list = Find<QComboBox>(combo);
    list->setCurrentIndex(item);
    // setCurrentIndex alone does not emit activated, the signal a user's choice raises; it is
    // emitted here by hand so the page reacts as to the operator.
    emit list->activated(item);
    w.Settle();
}

void MonitorWindow::Click(const char* button)
{
    QTest::mouseClick(Find<QPushButton>(button), Qt::LeftButton);
    w.Settle();
}

void MonitorWindow::Trigger(const char* action)
{
    // Actions are looked up in the whole main window, not under the page.
    w.Window()->findChild<QAction*>(action)->trigger();
    w.Settle();
}

QStringList MonitorWindow::Items(const char* combo) const
{
    QStringList items;
    // A missing drop-down list gives an empty list of items.
    if (const QComboBox* list = Find<QComboBox>(combo))
        for (int i = 0; i < list->count(); ++i)
            items << list->itemText(i);
    return items;
}

} // namespace MonitorTest
