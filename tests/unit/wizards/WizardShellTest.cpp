// The wizards in the main window: their nodes under "Wizards", the actions
// and start page buttons that select them, and a run that keeps its page
// selected until its results are in.
#include "tests/unit/shell/ShellHarness.h"

#include "pages/wizards/WizardGroupIpFrame.h"
#include "pages/wizards/WizardPages.h"

#include "app/shell/MainTreeItem.h"

#include "protocol/features/VeskBasicsIPConf.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>

namespace ShellTest {
namespace {

class WizardShell : public TShellTest {
protected:
    void SetUp() override
    {
        TShellTest::SetUp();
        AddModel("M1");
        wizards = MakeWizardPages;
        CreateForm();
    }
    QString ShownTitle() const
    {
        TModule* page = form->ShownPage();
        return page ? page->GetTitle() : QString();
    }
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
    Control<QPushButton>("m_Next")->click();
    wizard->EventOnStep1SelectAllClick();
    wizard->EventOnNextClick();
    wizard->findChild<QLineEdit*>("m_Step2DhcpServer")->setText("192.168.7.1");

    int prompts = 0;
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
    EXPECT_FALSE(form->SelectPage("Wizards")) << "the running wizard keeps its page";
    EXPECT_EQ(ShownTitle(), "Group IP Setting");

    for (Vesk::TDevice* d : devices)
        Answer(d, Vesk::kCmdBasicsIPConfSet, 0);
    EXPECT_FALSE(wizard->RunInProgress());
    EXPECT_EQ(wizard->ImageOf(0), TWizardGroupIpFrame::kImageAccepted);
    EXPECT_EQ(wizard->ImageOf(1), TWizardGroupIpFrame::kImageAccepted);
    ASSERT_TRUE(form->SelectPage("Wizards"));
    EXPECT_EQ(wizard->Step(), 0);
}

} // namespace
} // namespace ShellTest
