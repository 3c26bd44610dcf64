// The main window with simulated switches, driven as the operator drives it
// for the system pages: switches logged in and selected (the first one
// chosen is the target), a page opened from the page tree, controls found by
// name, clicked and typed into, and a Discovery that deletes every device.
#pragma once

#include "tests/window/PageWindow.h"

#include "tests/sim/SimSwitch.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QComboBox>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace SystemPagesTest {

using VeskSim::TSimSwitch;
using WindowTest::TPageWindow;

class SystemPages : public ::testing::Test {
protected:
    // A switch of the first sample model of the page-set type.
    TSimSwitch& AddSwitch(int pageSetType);
    // Opens the window, logs in every switch, selects them all in the given
    // order and opens the page at `path`; false (with the reason in
    // w.Error()) when a step fails.
    bool Show(std::initializer_list<TSimSwitch*> switches, const QString& path);
    // The shown page's control of that name (a failure when it is missing).
    template <class W>
    W* Get(const char* name)
    {
        W* control = TPageWindow::Find<W>(w.ShownPage(), name);
        EXPECT_NE(control, nullptr) << "no control " << name << " on the shown page";
        return control;
    }
    // A mouse click on the control, then the replies it causes.
    void Click(QAbstractButton* button);
    void Click(const char* name) { Click(Get<QAbstractButton>(name)); }
    // Replaces the edit's text by typing, key by key.
    void Type(QLineEdit* edit, const QString& text);
    void Type(const char* name, const QString& text) { Type(Get<QLineEdit>(name), text); }
    // Return pressed in the control (a page's default button takes it).
    void PressReturn(const char* name);
    // The operator's Refresh (Ctrl+R) for the shown page, then the replies.
    void Refresh();
    // Picks an item of a drop-down list.
    void Choose(const char* name, int index);
    // Moves the keyboard focus away from the edit (its exit handler runs).
    void Leave(QLineEdit* edit);
    // A click on a list's column header.
    void ClickHeader(const char* list, int column);
    // A page object of the window by its class name, shown or not.
    QWidget* PageObject(const char* pageClass);
    // Discovery deletes every device and lists the switches found again.
    void Rediscover();
    // The text of a list cell.
    static QString Cell(const QAbstractItemModel* model, int row, int column);
    QAbstractItemModel* ListModel(const char* name);

    TPageWindow w;
};

} // namespace SystemPagesTest
