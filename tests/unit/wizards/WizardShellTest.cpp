// The wizards in the main window: their nodes under "Wizards", the actions
// and start page buttons that select them, and a run that keeps its page
// selected until its results are in.
#include "tests/unit/shell/ShellHarness.h"

#include "pages/wizards/WizardGroupIpFrame.h"
#include "pages/wizards/WizardPages.h"

#include "app/shell/MainTreeItem.h"

#include "protocol/features/VeskBasicsIPConf.h"

#include <QAction>
#include <QCoreApplication>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

#include <set>

namespace ShellTest {
namespace {

class WizardShell : public TShellTest {
protected:
    // The shell gets one device model, M1, and the wizard page maker before the form is created.
    void SetUp() override
    {
        TShellTest::SetUp();
        AddModel("M1");
        wizards = MakeWizardPages;
        CreateForm();
    }
    // The title of the page the form shows, or an empty string when it shows none.
    QString ShownTitle() const
    {
        TModule* page = form->ShownPage();
        return page ? page->GetTitle() : QString();
    }
    // A missing control fails the test with its name but returns null and lets the test go on, so
    // callers that use the result check it.
    template <class W>
    W* Control(const char* name)
    {
        W* w = form->findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
};

TEST_F(WizardShell, WizardNodesAreReachedByTheActionsAndTheStartPage)
{
    // The loop keeps the last child captioned Wizards under the first top-level node.
    QTreeWidgetItem* root = Tree()->topLevelItem(0);
    QTreeWidgetItem* node = nullptr;
    for (int i = 0; i < root->childCount(); ++i)
        if (root->child(i)->text(0) == "Wizards")
            node = root->child(i);
    ASSERT_NE(node, nullptr);
    ASSERT_EQ(node->childCount(), 2);
    EXPECT_EQ(node->child(0)->text(0), "Group IP Setting");
    EXPECT_EQ(node->child(1)->text(0), "Group Firmware Update");

    QAction* ip = Action("acGroupIpWizard");
    QAction* fw = Action("acGroupFwWizard");
    ASSERT_TRUE(ip && fw);
    EXPECT_TRUE(ip->isVisible() && ip->isEnabled());
    EXPECT_TRUE(fw->isVisible() && fw->isEnabled());
    EXPECT_EQ(ip->shortcut(), QKeySequence("Ctrl+I"));

    // Each action and each start-page button of the Wizards page selects its wizard's page,
    // whichever page was shown before.
    ip->trigger();
    EXPECT_EQ(ShownTitle(), "Group IP Setting");
    fw->trigger();
    EXPECT_EQ(ShownTitle(), "Group Firmware Update");
    ASSERT_TRUE(form->SelectPage("Wizards"));
    Control<QPushButton>("m_GroupIp")->click();
    EXPECT_EQ(ShownTitle(), "Group IP Setting");
    ASSERT_TRUE(form->SelectPage("Wizards"));
    Control<QPushButton>("m_GroupFw")->click();
    EXPECT_EQ(ShownTitle(), "Group Firmware Update");
}

TEST_F(WizardShell, AGroupIpRunAsksForTheLoginOnceAndKeepsItsPageUntilTheResults)
{
    std::vector<Vesk::TDevice*> devices;
    for (u32 i = 0; i < 2; ++i)
        devices.push_back(Discovered(0x300 + i, "M1", Ip("127.0.1.1") + i));
    ASSERT_TRUE(form->SelectPage("Wizards/Group IP Setting"));
    auto* wizard = Control<TWizardGroupIpFrame>("TWizardGroupIpFrame");
    // The button leaves the opening step; the later steps are driven by calling the page's
    // handlers directly.
    Control<QPushButton>("m_Next")->click();
    wizard->EventOnStep1SelectAllClick();
    wizard->EventOnNextClick();
    wizard->findChild<QLineEdit*>("m_Step2DhcpServer")->setText("192.168.7.1");

    int prompts = 0;
    // The login dialog is answered by filling its edits and accepting; prompts counts how often it
    // opens.
    services.onDialog = [&prompts](QDialog* dialog) {
        ++prompts;
        dialog->findChild<QLineEdit*>("m_Username")->setText("admin");
        dialog->findChild<QLineEdit*>("m_Password")->setText("secret");
        return int(QDialog::Accepted);
    };
    wizard->EventOnNextClick();
    EXPECT_EQ(prompts, 1);
    std::size_t sets = 0;
    for (const auto& d : transport.sent)
        if (d.Command() == Vesk::kCmdBasicsIPConfSet) {
            ++sets;
            EXPECT_EQ(d.ip, 0xFFFFFFFFu);
        }
    EXPECT_EQ(sets, 2u);
    ASSERT_TRUE(wizard->RunInProgress());
    // While the run waits for replies, selecting another page fails and the wizard stays shown.
    EXPECT_FALSE(form->SelectPage("Wizards")) << "the running wizard keeps its page";
    EXPECT_EQ(ShownTitle(), "Group IP Setting");

    // A zero result from each device ends the run with both rows accepted; the page can then be
    // left, and the wizard is back at its first step.
    for (Vesk::TDevice* d : devices)
        Answer(d, Vesk::kCmdBasicsIPConfSet, 0);
    EXPECT_FALSE(wizard->RunInProgress());
    EXPECT_EQ(wizard->ImageOf(0), TWizardGroupIpFrame::kImageAccepted);
    EXPECT_EQ(wizard->ImageOf(1), TWizardGroupIpFrame::kImageAccepted);
    ASSERT_TRUE(form->SelectPage("Wizards"));
    EXPECT_EQ(wizard->Step(), 0);
}

// Rows just moved to the chosen list are selected there while the list has
// no focus (the move button has it): each cell still shows its text in a
// colour of its own against the row's background.
TEST_F(WizardShell, RowsSelectedInAListWithoutTheFocusShowTheirText)
{
    for (u32 i = 0; i < 2; ++i)
        Discovered(0x300 + i, "M1", Ip("127.0.1.1") + i);
    // Shown at a fixed size so the lists are laid out and painted before the clicks.
    form->resize(1000, 700);
    form->show();
    ASSERT_TRUE(form->SelectPage("Wizards/Group IP Setting"));
    QTest::mouseClick(Control<QPushButton>("m_Next"), Qt::LeftButton);
    auto* from = Control<QTreeView>("m_Step1ToSelect");
    auto* chosen = Control<QTreeView>("m_Step1Selected");
    ASSERT_TRUE(from && chosen);
    QCoreApplication::processEvents();
    // Clicks the centre of the first row's first cell to select it; the move button clicked next
    // takes the focus.
    QTest::mouseClick(from->viewport(), Qt::LeftButton, Qt::NoModifier,
                      from->visualRect(from->model()->index(0, 0)).center());
    QTest::mouseClick(Control<QPushButton>("m_Step1Select"), Qt::LeftButton);
    ASSERT_EQ(chosen->model()->rowCount(), 1);
    ASSERT_TRUE(chosen->selectionModel()->isRowSelected(0, QModelIndex()));
    ASSERT_FALSE(chosen->hasFocus());

    const QImage image = chosen->viewport()->grab().toImage();
    // Cell coordinates are scaled by the device pixel ratio to land on the grabbed image's pixels.
    const qreal scale = image.devicePixelRatio();
    std::set<QRgb> colours;
    for (int column = 0; column < chosen->model()->columnCount(); ++column) {
        // The cell without its grid lines.
        const QRect cell = chosen->visualRect(chosen->model()->index(0, column)).adjusted(2, 2, -3, -3);
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x)
                colours.insert(image.pixel(QPoint(int(x * scale), int(y * scale))) & 0xFFFFFF);
    }
    // At least two colours inside the cells means the text differs from the selected background.
    EXPECT_GE(colours.size(), 2u) << "the selected row is one colour: its text does not show";
}

} // namespace
} // namespace ShellTest
