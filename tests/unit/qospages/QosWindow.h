// The operator's hands on the traffic prioritization pages: a logged-in
// switch with a page open in the real main window, more switches added to
// the selection by Ctrl+click, rows and headers of the lists clicked, values
// chosen in the combo boxes, Apply pressed.
#pragma once

#include "tests/window/PageWindow.h"

#include "platform/qt/RecordList.h"
#include "tests/sim/SimSwitching.h"

#include <QComboBox>
#include <QPushButton>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace QosTest {

using VeskSim::TSimPriorityState;
using VeskSim::TSimSwitch;
using WindowTest::TPageWindow;

// The switch's QoS state.
TSimPriorityState& Qos(TSimSwitch& sw);

class TQosWindow {
public:
    // A switch of the first sample model of the page-set type.
    TSimSwitch& AddSwitch(int pageSetType);
    // Opens the window, selects and logs in on every switch (the first one
    // added is the target) and opens the page; false with the reason in
    // Error().
    bool OpenPage(const QString& path);
    const std::string& Error() const { return w.Error(); }

    QWidget* Page() const { return w.ShownPage(); }
    template <class W>
    W* Find(const char* name) const
    {
        W* control = TPageWindow::Find<W>(Page(), name);
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    RecordList::TRecordListView* List(const char* name = "m_ListView") const
    {
        return Find<RecordList::TRecordListView>(name);
    }
    // The texts of a column, top to bottom.
    QStringList Column(const char* list, int column) const;
    // Clicks a row as the operator does.
    // A mouse click on the row (Ctrl or Shift held with `modifiers`); a key
    // pressed on the list.
    void ClickRow(const char* list, int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void PressKey(const char* list, Qt::Key key);
    // Clicks a column's header.
    void ClickHeader(const char* list, int column);
    // Chooses an item of a combo box as the operator does (only while it is
    // enabled).
    void Choose(const char* combo, int item);
    // Clicks Apply and lets the switches answer and the page read again.
    void Apply();
    // The Discovery action: every device is deleted and found again.
    void Discovery();
    bool Settle() { return w.Settle(); }

    TPageWindow w;

private:
    std::vector<TSimSwitch*> m_Switches;
};

} // namespace QosTest
