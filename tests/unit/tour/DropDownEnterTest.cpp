// Return and Enter in an open drop-down list, in the real main window: the
// key only chooses the item, as a mouse click on it does; the page's Apply
// is not pressed, so nothing half edited goes to the selected switches.
// With the list closed, Return still presses Apply.
#include "tests/unit/tour/TourWrites.h"
#include "tests/window/PageTour.h"
#include "tests/window/PageWindow.h"
#include "tests/window/RowSteps.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

namespace WindowTest {

// Readable parameters in the test's messages (made by the page tour test).
void PrintTo(const TTourStop& stop, std::ostream* os);

namespace DropDownCheck {
namespace {

using VeskSim::TSimSwitch;

// Pages of every family that have a drop-down list beside their Apply.
const char* const kPages[] = {
    "TModuleSecurityIP", "TModuleWarningSyslog", "TModuleRedundancyRstp", "TModuleSnmpCommunity",
    "TModuleBasicsDhcp", "TModuleQosCos",        "TModulePortConfig",
};

struct TEnterCase {
    std::string pageClass;
    Qt::Key key;
};
void PrintTo(const TEnterCase& c, std::ostream* os)
{
    *os << c.pageClass << (c.key == Qt::Key_Enter ? " Enter" : " Return");
}

std::vector<TEnterCase> Cases()
{
    std::vector<TEnterCase> cases;
    for (const char* page : kPages)
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter})
            cases.push_back({page, key});
    return cases;
}

// The first drop-down list the operator can open, with more than one item.
QComboBox* FirstDropDown(QWidget* page)
{
    for (auto* combo : page->findChildren<QComboBox*>())
        if (combo->isEnabled() && combo->isVisibleTo(page) && combo->count() > 1)
            return combo;
    return nullptr;
}

// A page whose drop-downs edit the chosen row: the first row of its list,
// clicked as the operator does.
void ChooseFirstRow(TPageWindow& w, QWidget* page)
{
    for (auto* view : page->findChildren<QAbstractItemView*>()) {
        if (view->isVisibleTo(page) && view->model() && view->model()->rowCount() > 0 &&
            !qobject_cast<QComboBox*>(view->parentWidget())) {
            ClickRow(view, 0);
            w.Settle();
            return;
        }
    }
}

// A key as the window system hands it to the window that has the focus.
void PressKey(QWidget* widget, Qt::Key key)
{
    const Qt::KeyboardModifiers modifiers = key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
    QTest::keyClick(widget->window()->windowHandle(), key, modifiers);
}

class DropDownEnter : public ::testing::TestWithParam<TEnterCase> {};

TEST_P(DropDownEnter, OnlyChoosesTheItem)
{
    const TEnterCase& c = GetParam();
    const TTourStop* stop = FirstStopOf(c.pageClass);
    ASSERT_NE(stop, nullptr);
    TPageWindow w;
    TSimSwitch& a = w.AddSwitch(TPageWindow::SampleModel(stop->pageSetType));
    TSimSwitch& b = w.AddSwitch(TPageWindow::SampleModel(stop->pageSetType));
    ASSERT_TRUE(w.Open() && w.SelectDevice(b) && w.LogIn(b) && w.SelectDevice(a) && w.LogIn(a) &&
                w.SelectDevices({&a, &b}) && w.OpenPage(stop->path))
        << w.Error();
    QWidget* page = w.ShownPage();
    auto* apply = TPageWindow::Find<QPushButton>(page, "m_Apply");
    ASSERT_TRUE(apply && apply->isEnabled() && apply->isVisibleTo(page));
    if (!FirstDropDown(page))
        ChooseFirstRow(w, page);
    QComboBox* combo = FirstDropDown(page);
    ASSERT_NE(combo, nullptr);
    const int before = combo->currentIndex();
    const std::size_t writesBefore = Writes(a) + Writes(b);

    QTest::mouseClick(combo, Qt::LeftButton);
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr) << "the list did not open";
    PressKey(popup, before + 1 < combo->count() ? Qt::Key_Down : Qt::Key_Up);
    PressKey(popup, c.key);
    ASSERT_TRUE(w.Settle()) << w.Error();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the key did not close the list";
    EXPECT_NE(combo->currentIndex(), before) << "the key did not choose the item";
    EXPECT_EQ(Writes(a) + Writes(b), writesBefore) << "the key in the open list sent the page";
    EXPECT_EQ(w.ShownPage(), page);

    // The list closed, the same key presses Apply.
    combo->setFocus();
    PressKey(combo, c.key);
    ASSERT_TRUE(w.Settle()) << w.Error();
    EXPECT_GT(Writes(a), 0u) << "Return on the closed list did not press Apply";
}

INSTANTIATE_TEST_SUITE_P(Pages, DropDownEnter, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<TEnterCase>& c) {
                             return c.param.pageClass + (c.param.key == Qt::Key_Enter ? "_Enter" : "_Return");
                         });

} // namespace
} // namespace DropDownCheck
} // namespace WindowTest
