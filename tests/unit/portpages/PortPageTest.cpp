/*
 * Implements TPortPageTest's helpers over the page window w. Switch adds simulated switches, and
 * Show opens the window, selects and logs in on each switch, selects them all and opens the page.
 * The remaining helpers find controls on the shown page by object name, read cells from the list's
 * model and drive mouse, key and combo input. Every action ends with Settle, which fails the test
 * when w.Settle() returns false, so the replies an action causes arrive before the next check. Get
 * and the cell readers need the page that a successful Show opened.
 */
#include "tests/unit/portpages/PortPageTest.h"
#include "tests/window/RowSteps.h"

#include "protocol/VeskDevice.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace PortPagesTest {

TSimSwitch& TPortPageTest::Switch(int pageSetType)
{
    // A negative model means the page-set type has no sample model, and the throw stops the test
    // at once.
    const int model = WindowTest::TPageWindow::SampleModel(pageSetType);
    if (model < 0)
        throw std::logic_error("no sample model of page-set type " + std::to_string(pageSetType));
    return w.AddSwitch(model);
}

bool TPortPageTest::Show(const QString& path, std::initializer_list<TSimSwitch*> selected)
{
    // ok chains through &&, so after the first failing step the later ones are skipped and
    // w.Error() reports that step.
    bool ok = w.Open();
    for (TSimSwitch* sw : selected)
        ok = ok && w.SelectDevice(*sw) && w.LogIn(*sw);
    // After each switch is selected and logged in one at a time, all of them are selected together
    // for the page.
    ok = ok && w.SelectDevices(std::vector<TSimSwitch*>(selected));
    ok = ok && w.OpenPage(path);
    EXPECT_TRUE(ok) << w.Error();
    return ok;
}

const QAbstractItemModel* TPortPageTest::List(const char* name) const { return Get<QAbstractItemView>(name)->model(); }

QString TPortPageTest::Cell(const char* list, int row, int column) const
{
    // Each cell is read as the text of the model's display data.
    return List(list)->index(row, column).data().toString();
}

QStringList TPortPageTest::Column(const char* list, int column) const
{
    QStringList texts;
    for (int row = 0; row < Rows(list); ++row)
        texts << Cell(list, row, column);
    return texts;
}

QStringList TPortPageTest::Row(const char* list, int row) const
{
    QStringList texts;
    for (int column = 0; column < List(list)->columnCount(); ++column)
        texts << Cell(list, row, column);
    return texts;
}

void TPortPageTest::ClickRow(const char* list, int row, Qt::KeyboardModifiers modifiers)
{
    WindowTest::ClickRow(Get<QAbstractItemView>(list), row, modifiers);
    Settle();
}

void TPortPageTest::PressKey(const char* list, Qt::Key key)
{
    WindowTest::PressKey(Get<QAbstractItemView>(list), key);
    Settle();
}

void TPortPageTest::ClickHeader(const char* list, int column)
{
    auto* view = Get<QTreeView>(list);
    QHeaderView* header = view->header();
    // The click lands at the horizontal middle of the section and halfway down the header;
    // sectionViewportPosition counts in the header's scroll offset.
    const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(x, header->height() / 2));
    Settle();
}

void TPortPageTest::Choose(QComboBox* combo, int index)
{
    combo->setCurrentIndex(index);
    // setCurrentIndex alone does not emit activated, which Qt sends only for a user's choice, so
    // it is emitted here for the page's handler to run.
    emit combo->activated(index);
    Settle();
}

void TPortPageTest::Choose(const char* combo, int index) { Choose(Get<QComboBox>(combo), index); }

void TPortPageTest::Type(const char* edit, const QString& text)
{
    auto* line = Get<QLineEdit>(edit);
    // Everything is selected first, so insert replaces the old text and an empty text is removed
    // with one Delete.
    line->selectAll();
    if (text.isEmpty())
        QTest::keyClick(line, Qt::Key_Delete);
    else
        line->insert(text); // the whole text at once, as pasted
    Settle();
}

void TPortPageTest::Click(const char* button)
{
    auto* b = Get<QPushButton>(button);
    // A disabled button is recorded as a failure, but the click is still sent.
    EXPECT_TRUE(b->isEnabled()) << button << " is disabled";
    QTest::mouseClick(b, Qt::LeftButton);
    Settle();
}

void TPortPageTest::PressReturn(QWidget* within)
{
    within->setFocus();
    QTest::keyClick(within, Qt::Key_Return);
    Settle();
}

void TPortPageTest::Trigger(const char* action)
{
    w.Window()->findChild<QAction*>(action)->trigger();
    Settle();
}

void TPortPageTest::Rediscover()
{
    QAction* discovery = w.Window()->findChild<QAction*>("acDiscovery");
    // ASSERT_NE returns from this method on failure, so no null action is triggered.
    ASSERT_NE(discovery, nullptr);
    discovery->trigger();
    Settle();
}

QStringList TPortPageTest::TakeBoxes()
{
    QStringList boxes;
    // The boxes are copied out before the list is cleared, so each box is returned once.
    for (const QString& box : w.services.boxes)
        boxes << box;
    w.services.boxes.clear();
    return boxes;
}

} // namespace PortPagesTest
