// The monitoring pages' tests start here: the real main window on simulated
// switches, a page opened for one switch or for several selected together,
// and the operator's clicks on list rows, list headers and drop-down lists.
#pragma once

#include "tests/window/PageWindow.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QString>
#include <QTreeView>

#include <gtest/gtest.h>

#include <vector>

namespace MonitorTest {

using VeskSim::TSimSwitch;

class MonitorWindow : public ::testing::Test {
protected:
    // Switches of the first sample model of the page-set type; call before Open.
    TSimSwitch& AddSwitch(int pageSetType);
    // Opens the window, logs in to every switch and opens the page at `path`
    // with every switch selected, in the order added (the first is the target).
    // The page is found by its class, shown or still waiting for its data.
    bool OpenPage(const QString& path, const char* pageClass);
    QWidget* Page() const { return m_Page; }

    template <class W>
    W* Find(const char* name) const
    {
        W* control = WindowTest::TPageWindow::Find<W>(m_Page, name);
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    // The texts of a list's cells, row by row.
    std::vector<QStringList> Cells(const char* list) const;
    QStringList Column(const char* list, int column) const;
    // A click on a list's header, on a row, or an item chosen in a drop-down list.
    void ClickHeader(const char* list, int column);
    void ClickRow(const char* list, int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void PressKey(const char* list, Qt::Key key);
    void Choose(const char* combo, int item);
    void Click(const char* button);
    void Trigger(const char* action);
    QStringList Items(const char* combo) const;

    WindowTest::TPageWindow w;

private:
    QWidget* m_Page = nullptr;
};

} // namespace MonitorTest
