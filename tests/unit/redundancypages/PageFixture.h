// The redundancy and access security pages as the operator meets them: the
// real main window on simulated switches, a page opened from the page tree
// for the selected switch(es), controls found by their names and worked by
// clicks and choices, replies settled before anything is looked at.
#pragma once

#include "tests/window/PageWindow.h"

#include "tests/sim/SimSwitch.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QString>
#include <QTreeView>

#include <gtest/gtest.h>

namespace RedundancyPagesTest {

using VeskSim::TSimSwitch;

// The ring/RSTP lock as the left-out message names it, alike on the ring
// and the RSTP pages.
inline const QString kLeftRstpOn = QStringLiteral("its RSTP is on");
inline const QString kLeftRingOn = QStringLiteral("its ring is on");

// A sample model of each page-set type the pages appear in.
int ModelOfType(int pageSetType);

// Whether the boxes are just the one naming the switch as left out for the
// cause; the failure lists the boxes shown.
testing::AssertionResult OnlyLeftOut(const std::vector<QString>& boxes, const TSimSwitch& sw, const QString& cause);

// The steps are public: tables of cases hold them as functions of the test.
class PageTest : public ::testing::Test {
public:
    void SetUp() override;

    // A switch of the page-set type's sample model.
    TSimSwitch& AddSwitch(int pageSetType);
    // Opens the window, selects and logs in to every switch (in that order),
    // selects them all and opens the page at the tree path. False (with the
    // reason added as a failure) when a step did not take.
    bool Open(const std::vector<TSimSwitch*>& switches, const QString& path);
    bool Open(TSimSwitch& sw, const QString& path) { return Open(std::vector<TSimSwitch*>{&sw}, path); }

    // The opened page, shown or not (a page stays after the page area lets
    // it go).
    QWidget* Page() const;
    // The page's control of that name; a failure when there is none.
    template <class W>
    W* Get(const char* name)
    {
        W* control = WindowTest::TPageWindow::Find<W>(Page(), name);
        EXPECT_NE(control, nullptr) << "no control " << name;
        return control;
    }
    // The operator's steps; each settles the replies afterwards.
    void Click(const char* name);
    void Choose(const char* name, int item);
    void Type(const char* name, const QString& text);
    void SetNumber(const char* name, int value);
    // A mouse click on the row (Ctrl or Shift held with `modifiers`); a key
    // pressed on the list.
    void ClickRow(const char* list, int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void PressKey(const char* list, Qt::Key key);
    void ClickHeader(const char* list, int column);
    // The page again, as the page tree's node is clicked.
    void Reopen();
    // Another page of the tree, which the steps then work on.
    bool GoTo(const QString& path);
    // The Discovery action: every device is deleted and found again.
    void Rediscover();

    // The cell text of a list.
    QString Cell(const char* list, int row, int column);
    int Rows(const char* list);
    bool Enabled(const char* name);
    // The message boxes shown since the last call.
    std::vector<QString> TakeBoxes();

    WindowTest::TPageWindow w;
    QString m_Path;
    QString m_PageName;
};

} // namespace RedundancyPagesTest
