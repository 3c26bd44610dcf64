/*
 * Drives the main window the way an operator would, for the page tests. Switches adds simulated
 * switches, opens the window and logs each one in. OpenFor selects devices, opens a page and keeps
 * the shown page's object name, which Page and Reenter use to find that page again under the page
 * area. The input helpers send real mouse and key events through QTest, or emit the signal that a
 * user action would. The readers collect column, combo and list texts, and LastRequests reads a
 * switch's request log.
 */
#include "tests/unit/addresspages/PageDriver.h"
#include "tests/window/RowSteps.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QMainWindow>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>

namespace AddressPagesTest {

std::vector<TSimSwitch*> TPageDriver::Switches(std::initializer_list<int> pageSetTypes)
{
    std::vector<TSimSwitch*> out;
    for (int type : pageSetTypes)
        out.push_back(&w.AddSwitch(WindowTest::TPageWindow::SampleModel(type)));
    EXPECT_TRUE(w.Open()) << w.Error();
    for (TSimSwitch* sw : out)
        EXPECT_TRUE(w.SelectDevice(*sw) && w.LogIn(*sw)) << w.Error();
    return out;
}

bool TPageDriver::OpenFor(std::initializer_list<TSimSwitch*> selected, const QString& path)
{
    if (!w.SelectDevices(std::vector<TSimSwitch*>(selected)))
        return false;
    if (!w.OpenPage(path) || !w.ShownPage())
        return false;
    // Only the name is kept: Page looks the widget up by it each time, so it still finds the page
    // while another page is shown.
    m_PageClass = w.ShownPage()->objectName();
    return true;
}

QWidget* TPageDriver::Page() const
{
    QWidget* area = w.PageArea();
    // findChild with an empty name matches any QWidget child, so until OpenFor has set a name this
    // returns null rather than an arbitrary widget.
    return area && !m_PageClass.isEmpty() ? area->findChild<QWidget*>(m_PageClass) : nullptr;
}

bool TPageDriver::Reenter(const QString& path, const QString& other)
{
    // True only when both page changes succeed and the page shown afterwards is the very widget
    // OpenFor recorded.
    return w.OpenPage(other) && w.OpenPage(path) && w.ShownPage() == Page();
}

bool TPageDriver::Discovery()
{
    auto* discovery = w.Window()->findChild<QAction*>("acDiscovery");
    if (!discovery)
        return false;
    discovery->trigger();
    return w.Settle();
}

void TPageDriver::Click(QAbstractButton* button)
{
    // An ASSERT in a void helper returns from the helper only; the calling test goes on, already
    // marked failed.
    ASSERT_NE(button, nullptr);
    // A check box takes clicks on its box and caption only: click the box.
    if (qobject_cast<QCheckBox*>(button))
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(8, button->height() / 2));
    else
        QTest::mouseClick(button, Qt::LeftButton);
}

void TPageDriver::Type(QLineEdit* edit, const QString& text)
{
    ASSERT_NE(edit, nullptr);
    // Select all, then Delete, so the typed text replaces the old text rather than adding to it;
    // an empty text leaves the edit empty.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

void TPageDriver::Type(QPlainTextEdit* memo, const QString& text)
{
    ASSERT_NE(memo, nullptr);
    memo->selectAll();
    QTest::keyClick(memo, Qt::Key_Delete);
    // Line breaks as the Return key; the rest typed.
    const QStringList lines = text.split('\n');
    // For "a\nb" this types a, presses Return, then types b. A trailing newline leaves an empty
    // last part, so only Return is pressed for it.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            QTest::keyClick(memo, Qt::Key_Return);
        QTest::keyClicks(memo, lines[i]);
    }
}

void TPageDriver::Leave(QLineEdit* edit)
{
    ASSERT_NE(edit, nullptr);
    // Emitting the signal runs the handlers for a finished edit without moving the focus.
    emit edit->editingFinished();
}

void TPageDriver::Choose(QComboBox* combo, const QString& item)
{
    ASSERT_NE(combo, nullptr);
    ASSERT_TRUE(combo->isEnabled()) << combo->objectName().toStdString() << " is disabled";
    const int index = combo->findText(item);
    ASSERT_GE(index, 0) << "no item " << item.toStdString();
    // What a click on the item of the open list does.
    combo->setCurrentIndex(index);
    // setCurrentIndex does not emit activated, so it is emitted here; handlers connected only to a
    // user's choice run too.
    emit combo->activated(index);
}

void TPageDriver::ClickRow(QTreeView* view, int row, Qt::KeyboardModifiers modifiers)
{
    WindowTest::ClickRow(view, row, modifiers);
}

void TPageDriver::PressKey(QTreeView* view, Qt::Key key) { WindowTest::PressKey(view, key); }

void TPageDriver::ClickHeader(QTreeView* view, int column)
{
    ASSERT_NE(view, nullptr);
    QHeaderView* header = view->header();
    // The middle of the section in viewport coordinates; sectionViewportPosition takes scrolling
    // and moved sections into account.
    const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

void TPageDriver::ClickCheck(QListWidget* list, int row)
{
    ASSERT_NE(list, nullptr);
    QListWidgetItem* item = list->item(row);
    ASSERT_NE(item, nullptr);
    // A click makes the item current, the space bar ticks or unticks it.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(item).center());
    QTest::keyClick(list, Qt::Key_Space);
}

QStringList TPageDriver::Column(const QTreeView* view, int column)
{
    QStringList out;
    // A null view or model gives an empty list. Only top-level rows are read.
    if (!view || !view->model())
        return out;
    for (int r = 0; r < view->model()->rowCount(); ++r)
        out << view->model()->index(r, column).data().toString();
    return out;
}

QStringList TPageDriver::Items(const QComboBox* combo)
{
    QStringList out;
    for (int i = 0; combo && i < combo->count(); ++i)
        out << combo->itemText(i);
    return out;
}

QStringList TPageDriver::CheckedItems(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; list && i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked)
            out << list->item(i)->text();
    return out;
}

QStringList TPageDriver::ItemTexts(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; list && i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

std::vector<Vesk::u16> TPageDriver::LastRequests(const TSimSwitch& sw, std::initializer_list<Vesk::u16> commands)
{
    std::vector<Vesk::u16> order;
    const auto& requests = sw.Requests();
    // Walking backwards finds each command's latest request first, and inserting at the front
    // restores time order. For requests A, B, A, C and commands {A, B}, the walk meets C, skipped,
    // then A, giving [A], then B, giving [B, A]. Commands never requested are left out.
    for (auto it = requests.rbegin(); it != requests.rend(); ++it) {
        const Vesk::u16 command = it->Command();
        if (std::find(commands.begin(), commands.end(), command) != commands.end() &&
            std::find(order.begin(), order.end(), command) == order.end())
            order.insert(order.begin(), command);
    }
    return order;
}

} // namespace AddressPagesTest
