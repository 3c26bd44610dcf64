// The operator's steps on a page of the real main window: switches of a
// page-set type's sample model logged in and selected, the page opened by its
// tree path, controls found by their component names, typed into and clicked,
// list rows and headers clicked; then the window settles, as at run time.
#pragma once

#include "tests/sim/SimSwitch.h"
#include "tests/window/PageWindow.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <initializer_list>

class QComboBox;
class QSpinBox;

namespace SnmpVlanTest {

class TPageSteps {
public:
    // A switch of the page-set type's first sample model.
    VeskSim::TSimSwitch& AddSwitch(int pageSetType);
    // Opens the window, selects the switches (the first one is the target),
    // logs them in and opens the page at `path`.
    bool Open(std::initializer_list<VeskSim::TSimSwitch*> switches, const QString& path);
    // Clicks the page tree node again (a fresh read of the page).
    bool Reopen(const QString& path);
    // The Discovery action: every device is deleted and found again.
    bool Rediscover();

    QWidget* Page() const { return w.ShownPage(); }
    template <class W>
    W* Get(const char* name)
    {
        W* control = WindowTest::TPageWindow::Find<W>(w.ShownPage(), name);
        if (!control)
            ADD_FAILURE() << "the shown page has no " << name;
        return control;
    }
    bool Enabled(const char* name);

    // The operator's input; each settles the window afterwards.
    void Click(const char* button);
    void Type(const char* edit, const QString& text);
    void SetSpin(const char* spin, int value);
    void Choose(const char* combo, const QString& item);
    // A mouse click on the row (Ctrl or Shift held with `modifiers`); a key
    // pressed on the list.
    void ClickRow(const char* list, int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void PressKey(const char* list, Qt::Key key);
    void ClickHeader(const char* list, int column);

    // A list's cells of one column, top to bottom.
    QStringList Column(const char* list, int column);
    int Rows(const char* list);
    // The message boxes shown since the last call.
    QStringList TakeBoxes();

    WindowTest::TPageWindow w;
};

// The switch as the program's messages name it.
QString SwitchName(const VeskSim::TSimSwitch& sw);

// A test on one window.
class TPageTest : public ::testing::Test, public TPageSteps {};

} // namespace SnmpVlanTest
