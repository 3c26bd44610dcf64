// What the operator does on a page in the real main window: log in to the
// switches, select one or several of them in the device tree, open a page,
// click rows, headers, buttons and check items, type into edits and choose
// combo items; and what the page shows of a list.
#pragma once

#include "tests/window/PageWindow.h"

#include "tests/sim/SimSecurityLists.h"
#include "tests/sim/SimSwitch.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

class QAbstractButton;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QTreeView;

namespace AddressPagesTest {

using VeskSim::TSimSwitch;

// The address and MAC lists a simulated switch holds.
inline VeskSim::TSimSecurityListsState& Lists(TSimSwitch& sw) { return sw.State<VeskSim::TSimSecurityListsState>(); }

class TPageDriver : public ::testing::Test {
protected:
    // Switches of the sample model of each page-set type, all logged in;
    // the first ones selected (in this order) and the page opened for them.
    std::vector<TSimSwitch*> Switches(std::initializer_list<int> pageSetTypes);
    bool OpenFor(std::initializer_list<TSimSwitch*> selected, const QString& path);
    // Re-enters the page: another page, then this one.
    bool Reenter(const QString& path, const QString& other);
    // A Discovery while the page is shown: every device is deleted, then
    // found again.
    bool Discovery();

    // The page last opened, shown or not.
    QWidget* Page() const;
    template <class W>
    W* Control(const char* name) const
    {
        W* control = WindowTest::TPageWindow::Find<W>(Page(), name);
        EXPECT_NE(control, nullptr) << "no control " << name;
        return control;
    }

    static void Click(QAbstractButton* button);
    static void Type(QLineEdit* edit, const QString& text);
    static void Type(QPlainTextEdit* memo, const QString& text);
    // Typing done: the focus leaves the edit.
    static void Leave(QLineEdit* edit);
    static void Choose(QComboBox* combo, const QString& item);
    // A mouse click on the row (Ctrl or Shift held with `modifiers`); a key
    // pressed on the list.
    static void ClickRow(QTreeView* view, int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    static void PressKey(QTreeView* view, Qt::Key key);
    static void ClickHeader(QTreeView* view, int column);
    static void ClickCheck(QListWidget* list, int row);
    // Every cell text of a column, row by row.
    static QStringList Column(const QTreeView* view, int column);
    static QStringList Items(const QComboBox* combo);
    static QStringList CheckedItems(const QListWidget* list);
    static QStringList ItemTexts(const QListWidget* list);
    // The commands among `commands` in the order of their latest request.
    static std::vector<Vesk::u16> LastRequests(const TSimSwitch& sw, std::initializer_list<Vesk::u16> commands);

    WindowTest::TPageWindow w;

private:
    QString m_PageClass;
};

} // namespace AddressPagesTest
