/*
 * Drives the traffic prioritization pages through the wrapped page window w. AddSwitch registers
 * simulated switches in the order they are added. OpenPage opens the window, selects and logs in
 * on each switch alone, then selects them all together and opens the page. The other helpers act
 * on controls found by object name on the page shown at the time of each call. Apply and Discovery
 * end by settling the window, so the page shows what the switches answered.
 */
#include "tests/unit/qospages/QosWindow.h"
#include "tests/window/RowSteps.h"

#include <QAction>
#include <QHeaderView>
#include <QMainWindow>
#include <QTest>
#include <QTreeWidget>

namespace QosTest {

// Returns the switch's TSimPriorityState by reference, so a test can set it or read it in place.
TSimPriorityState& Qos(TSimSwitch& sw) { return sw.State<TSimPriorityState>(); }

TSimSwitch& TQosWindow::AddSwitch(int pageSetType)
{
    TSimSwitch& sw = w.AddSwitch(TPageWindow::SampleModel(pageSetType));
    // Pointers are kept in the order added; OpenPage walks them in that order.
    m_Switches.push_back(&sw);
    return sw;
}

bool TQosWindow::OpenPage(const QString& path)
{
    // With no switch added, OpenPage returns before the window is opened at all.
    if (m_Switches.empty() || !w.Open())
        return false;
    // Each switch is selected and logged in on by itself; the first failure stops the loop.
    for (TSimSwitch* sw : m_Switches)
        if (!w.SelectDevice(*sw) || !w.LogIn(*sw))
            return false;
    // Only after every login are all switches selected together, and then the page is opened for
    // that selection.
    return w.SelectDevices(m_Switches) && w.OpenPage(path);
}

QStringList TQosWindow::Column(const char* list, int column) const
{
    QStringList texts;
    // A missing list gives an empty list of texts; Find has already recorded the failed
    // expectation.
    if (RecordList::TRecordListView* view = List(list))
        for (int row = 0; row < view->model()->rowCount(); ++row)
            texts << view->model()->index(row, column).data().toString();
    return texts;
}

void TQosWindow::ClickRow(const char* list, int row, Qt::KeyboardModifiers modifiers)
{
    WindowTest::ClickRow(List(list), row, modifiers);
}

void TQosWindow::PressKey(const char* list, Qt::Key key) { WindowTest::PressKey(List(list), key); }

void TQosWindow::ClickHeader(const char* list, int column)
{
    RecordList::TRecordListView* view = List(list);
    ASSERT_NE(view, nullptr);
    QHeaderView* header = view->header();
    // Aims at the middle of the section in viewport coordinates, so a scrolled header still gets
    // the click; e.g. a section at x=80, 60 wide, in a header 20 high, is clicked at (110, 10).
    const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

void TQosWindow::Choose(const char* name, int item)
{
    auto* combo = Find<QComboBox>(name);
    ASSERT_NE(combo, nullptr);
    // A disabled combo fails the test instead of being set, because the operator could not choose
    // it.
    ASSERT_TRUE(combo->isEnabled()) << name << " is disabled";
    combo->setCurrentIndex(item);
    // setCurrentIndex alone does not emit activated, so it is emitted by hand to make the page
    // react as it would to an operator's choice.
    emit combo->activated(item);
}

void TQosWindow::Apply()
{
    auto* apply = Find<QPushButton>("m_Apply");
    ASSERT_NE(apply, nullptr);
    ASSERT_TRUE(apply->isEnabled());
    QTest::mouseClick(apply, Qt::LeftButton);
    // If settling fails, the test fails with w.Error() as the message.
    ASSERT_TRUE(w.Settle()) << w.Error();
}

void TQosWindow::Discovery()
{
    // findChild looks the action up by object name among the main window's children; triggering it
    // runs the same path as the menu.
    w.Window()->findChild<QAction*>("acDiscovery")->trigger();
    w.Settle();
}

} // namespace QosTest
