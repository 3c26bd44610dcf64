// The port pages as the operator meets them: switches of the sample models
// on the simulated network, found by the window's Discovery, logged in, one
// or several chosen in the device tree, the page opened in the page tree;
// controls found by their names, rows and headers clicked, combos chosen,
// edits typed into.
#pragma once

#include "tests/window/PageWindow.h"

#include "tests/sim/SimSwitch.h"
#include "tests/sim/SimSwitching.h"

#include <QAbstractItemModel>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <initializer_list>
#include <stdexcept>

class QComboBox;

namespace PortPagesTest {

using Vesk::u16;
using Vesk::u32;
using Vesk::u8;
using VeskSim::TSimSwitch;

using VeskSim::TSimPortsState;

// The port tables of a simulated switch.
inline TSimPortsState& Ports(TSimSwitch& sw) { return sw.State<TSimPortsState>(); }

class TPortPageTest : public ::testing::Test {
protected:
    // A switch of the first sample model of the page-set type.
    TSimSwitch& Switch(int pageSetType);
    // Opens the window, logs in on every switch, chooses the given ones
    // (the first by a click, the others by Ctrl+click) and opens the page.
    // Fails the test when a step fails.
    bool Show(const QString& path, std::initializer_list<TSimSwitch*> selected);
    // The page shown.
    QWidget* Page() const { return w.ShownPage(); }

    template <class W>
    W* Get(const char* name) const
    {
        W* found = WindowTest::TPageWindow::Find<W>(Page(), name);
        if (!found)
            throw std::logic_error(std::string("no control named ") + name);
        return found;
    }
    // A report list's rows and cells.
    const QAbstractItemModel* List(const char* name) const;
    int Rows(const char* list) const { return List(list)->rowCount(); }
    QString Cell(const char* list, int row, int column) const;
    QStringList Column(const char* list, int column) const;
    QStringList Row(const char* list, int row) const;

    // The operator's actions; each lets the replies it causes arrive.
    void ClickRow(const char* list, int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void PressKey(const char* list, Qt::Key key);
    void ClickHeader(const char* list, int column);
    void Choose(QComboBox* combo, int index);
    void Choose(const char* combo, int index);
    // Replaces the edit's text at once (as pasted); an empty text deletes it.
    void Type(const char* edit, const QString& text);
    void Click(const char* button);
    // Return pressed in a control of the page.
    void PressReturn(QWidget* within);
    // A window action by its objectName ("acRefresh", "acRefreshAll").
    void Trigger(const char* action);
    // The window's Discovery: every device is deleted and found again.
    void Rediscover();
    void Settle() { EXPECT_TRUE(w.Settle()); }

    // Texts of the message boxes shown since the last call.
    QStringList TakeBoxes();

    WindowTest::TPageWindow w;
};

} // namespace PortPagesTest
