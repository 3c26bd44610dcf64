// Pages in the real main window while their devices go away: a Discovery
// deletes every device, a reboot with status 0 takes the switch out of the
// tree. The page host and the shown page must hear of it, a busy page must
// stop waiting for sessions whose devices are gone, and no page of a gone
// device may stay in the page area. A busy page keeps its devices selected.
#include "tests/unit/shell/ShellHarness.h"

#include "pages/common/OutcomeList.h"
#include "pages/system/ModuleBasics_IPConf.h"
#include "pages/system/ModuleSave.h"
#include "pages/system/SystemPages.h"
#include "pages/system/TransferPage.h"

#include "app/shell/ModuleFrame.h"
#include "app/status/StatusFrame.h"
#include "app/syslog/SyslogFrame.h"

#include "protocol/VeskCommands.h"
#include "protocol/features/VeskBasicsIPConf.h"
#include "protocol/features/VeskBasicsReboot.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidgetItemIterator>

#include <utility>

namespace ShellTest {
namespace {

class DeviceLifetime : public TShellTest {
protected:
    void SetUp() override
    {
        TShellTest::SetUp();
        RegisterSystemPages();
        AddModel("M1");
        CreateForm();
    }

    // A discovered switch, logged in through the Login action.
    Vesk::TDevice* LoggedInSwitch(Vesk::u64 mac, const char* ip)
    {
        Vesk::TDevice* device = Discovered(mac, "M1", Ip(ip));
        EXPECT_NE(device, nullptr);
        SelectDevices({device});
        services.onDialog = [](QDialog* dialog) {
            dialog->findChild<QLineEdit*>("m_Username")->setText("admin");
            return int(QDialog::Accepted);
        };
        Action("acLogin")->trigger();
        Answer(device, Vesk::kCmdLogin, 0);
        EXPECT_TRUE(device->IsLoggedIn());
        return device;
    }
    // Chooses a page in the page host's tree, as a click does; false when
    // another page is shown instead.
    bool OpenPage(const QString& title)
    {
        TNodeTree* tree = PageHost()->PageTree();
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            if ((*it)->text(0) == title)
                return tree->SelectNode(*it);
        ADD_FAILURE() << "no page " << title.toStdString();
        return false;
    }
    QString CurrentPageTitle() const
    {
        TModule* page = PageHost()->GetCurrentPage();
        return page ? page->GetTitle() : QString();
    }
    template <class W>
    W* Control(QWidget* parent, const char* name)
    {
        W* w = parent->findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    template <class P>
    P* Page(const char* className)
    {
        return Control<P>(PageHost(), className);
    }
    void Discovery() { Action("acDiscovery")->trigger(); }
    // The frames of the main window's page area that are not hidden.
    QStringList ShownFrames() const
    {
        QStringList out;
        for (QWidget* frame : {static_cast<QWidget*>(PageHost()), static_cast<QWidget*>(StatusMonitor()),
                               static_cast<QWidget*>(SyslogPage())})
            if (!frame->isHidden())
                out << frame->objectName();
        return out;
    }
};

// The device rows of the IP Configuration list (the others head an address).
int DeviceRows(TModuleBasicsIPConf* page)
{
    const QAbstractItemModel* rows = page->findChild<QAbstractItemView*>("m_Tree")->model();
    int count = 0;
    for (int row = 0; row < rows->rowCount(); ++row)
        if (page->PlanAt(row))
            ++count;
    return count;
}

TEST_F(DeviceLifetime, IpConfigurationForgetsItsPlansWhenADiscoveryDeletesTheDevices)
{
    Vesk::TDevice* device = LoggedInSwitch(0x10, "127.0.1.1");
    ASSERT_TRUE(OpenPage("IP Configuration"));
    Answer(device, Vesk::kCmdBasicsIPConfGet, 0, std::vector<u8>(21, 0));
    auto* page = Page<TModuleBasicsIPConf>("TModuleBasicsIPConf");
    ASSERT_EQ(DeviceRows(page), 1);

    Discovery();
    EXPECT_EQ(DeviceRows(page), 0) << "no plan of a deleted device stays";
    EXPECT_EQ(Discovered(0x10, "M1", Ip("127.0.1.1"))->GetMac(), VeskTest::MacOf(0x10)); // found again

    // What the operator does next touches no deleted device.
    auto* method = Control<QComboBox>(page, "m_Method");
    method->setCurrentIndex(TModuleBasicsIPConf::kDhcp);
    emit method->activated(TModuleBasicsIPConf::kDhcp);
    Control<QPushButton>(page, "m_Set")->click();
    Control<QPushButton>(page, "m_Apply")->click();
    for (const auto& sent : transport.sent)
        EXPECT_NE(sent.Command(), Vesk::kCmdBasicsIPConfSet);
}

TEST_F(DeviceLifetime, SaveToFlashPendingOnASilentSwitchEndsWhenADiscoveryDeletesIt)
{
    LoggedInSwitch(0x20, "127.0.1.2");
    ASSERT_TRUE(OpenPage("Save To Flash"));
    auto* page = Page<TModuleSave>("TModuleSave");
    Control<QPushButton>(page, "m_Save")->click();
    ASSERT_TRUE(page->IsBusy());

    Discovery();
    EXPECT_FALSE(page->IsBusy());
    auto* list = Control<Pages::TOutcomeList>(page, "m_ListView");
    ASSERT_EQ(list->Rows(), 1);
    EXPECT_EQ(list->StatusText(0), "Initialize Error");
    EXPECT_TRUE(form->SelectPage("Status Monitor")) << "the page lets the operator go";
    EXPECT_EQ(ShownFrames(), QStringList{"TStatusFrame"});
}

// Backup, Restore and Upgrade by TFTP on a switch that never answers.
struct TransferCase {
    const char* title;
    const char* className;
    const char* nameEdit;
    const char* start;
};

class DeviceLifetimeTransfer : public DeviceLifetime, public ::testing::WithParamInterface<TransferCase> {};

TEST_P(DeviceLifetimeTransfer, ATransferOnADeletedSwitchEndsAsFailedAndFreesThePage)
{
    const TransferCase& c = GetParam();
    LoggedInSwitch(0x30, "127.0.1.3");
    ASSERT_TRUE(OpenPage(c.title));
    auto* page = Page<Pages::TTransferPage>(c.className);
    Control<QRadioButton>(page, "m_rbRemote")->click();
    Control<QLineEdit>(page, "m_ServerIp")->setText("10.0.0.9");
    Control<QLineEdit>(page, c.nameEdit)->setText("image.bin");
    Control<QPushButton>(page, c.start)->click();
    auto* list = Control<Pages::TOutcomeList>(page, "m_ListView");
    ASSERT_EQ(list->StatusText(0), "Transmitting");
    ASSERT_TRUE(page->IsBusy());

    Discovery();
    EXPECT_FALSE(page->IsBusy());
    EXPECT_EQ(list->StatusText(0), "Initialize Error");
    EXPECT_TRUE(form->SelectPage("Syslog Events")) << "the page lets the operator go";
    EXPECT_EQ(ShownFrames(), QStringList{"TSyslogFrame"});
}

INSTANTIATE_TEST_SUITE_P(Pages, DeviceLifetimeTransfer,
                         ::testing::Values(TransferCase{"Backup", "TModuleBasicsBackup", "m_Prefix", "m_Backup"},
                                           TransferCase{"Restore", "TModuleBasicsRestore", "m_RemoteFile", "m_Restore"},
                                           TransferCase{"Upgrade", "TModuleBasicsUpgrade", "m_RemoteFile",
                                                        "m_Upgrade"}),
                         [](const auto& param) { return std::string(param.param.title); });

// An upgrade under way keeps the switches it sends to: the page refuses to
// be left, so a Shift+click or a Ctrl+click that would add a third switch
// leaves the two selected (what its Reboot reaches afterwards), and the page
// stays with its two rows transmitting.
TEST_F(DeviceLifetime, AnUpgradeUnderWayKeepsTheSwitchesItSendsTo)
{
    Vesk::TDevice* a = LoggedInSwitch(0x50, "127.0.1.5");
    Vesk::TDevice* b = LoggedInSwitch(0x51, "127.0.1.6");
    Vesk::TDevice* c = LoggedInSwitch(0x52, "127.0.1.7");
    SelectDevices({a, b});
    ASSERT_TRUE(OpenPage("Upgrade"));
    auto* page = Page<Pages::TTransferPage>("TModuleBasicsUpgrade");
    Control<QRadioButton>(page, "m_rbRemote")->click();
    Control<QLineEdit>(page, "m_ServerIp")->setText("10.0.0.9");
    Control<QLineEdit>(page, "m_RemoteFile")->setText("image.bin");
    Control<QPushButton>(page, "m_Upgrade")->click();
    auto* list = Control<Pages::TOutcomeList>(page, "m_ListView");
    ASSERT_TRUE(page->IsBusy());
    ASSERT_EQ(list->model()->rowCount(), 2);
    for (auto [click, modifiers] :
         {std::pair{"Shift+click", Qt::ShiftModifier}, std::pair{"Ctrl+click", Qt::ControlModifier}}) {
        ClickNode(DeviceNode(c), modifiers);
        Vesk::TDeviceList targets;
        form->GetTargetDevices(targets);
        EXPECT_EQ(targets, (Vesk::TDeviceList{a, b})) << click;
        EXPECT_TRUE(page->IsBusy()) << click;
        EXPECT_TRUE(page->isVisible()) << click;
        EXPECT_EQ(list->model()->rowCount(), 2) << click;
        EXPECT_EQ(list->StatusText(1), "Transmitting") << click;
    }
}

TEST_F(DeviceLifetime, ARebootedSwitchTakesItsPageOutOfThePageArea)
{
    Vesk::TDevice* rebooted = LoggedInSwitch(0x40, "127.0.1.4");
    ASSERT_TRUE(OpenPage("Reboot"));
    auto* reboot = Page<QWidget>("TModuleBasicsReboot");
    Control<QPushButton>(reboot, "m_Reboot")->click();
    Answer(rebooted, Vesk::kCmdBasicsReboot, 0);
    ASSERT_EQ(DeviceNode(rebooted), nullptr);

    // The host stays, for no device, at its first page; the Reboot page is gone.
    EXPECT_EQ(form->ShownPage(), PageHost());
    EXPECT_TRUE(reboot->isHidden());
    EXPECT_EQ(CurrentPageTitle(), "Basics");
    for (const char* node : {"Status Monitor", "Syslog Events"}) {
        ASSERT_TRUE(form->SelectPage(node));
        EXPECT_EQ(ShownFrames().size(), 1) << node << ": only its own page";
    }

    // A switch that is not logged in opens at the login page, whatever node.
    Vesk::TDevice* other = Discovered(0x41, "M1", Ip("127.0.1.5"));
    SelectDevices({other});
    EXPECT_EQ(CurrentPageTitle(), "Basics");
    EXPECT_TRUE(reboot->isHidden());
    EXPECT_FALSE(OpenPage("Save To Flash"));
    EXPECT_EQ(CurrentPageTitle(), "Basics");
}

TEST_F(DeviceLifetime, RemovingOneOfTwoSelectedSwitchesRefillsThePageForTheOther)
{
    Vesk::TDevice* first = LoggedInSwitch(0x50, "127.0.1.6");
    Vesk::TDevice* second = LoggedInSwitch(0x51, "127.0.1.7");
    SelectDevices({first, second});
    ASSERT_TRUE(OpenPage("Reboot"));
    auto* reboot = Page<QWidget>("TModuleBasicsReboot");
    auto* button = Control<QPushButton>(reboot, "m_Reboot");
    button->click();
    Answer(first, Vesk::kCmdBasicsReboot, 0); // only the first answers

    ASSERT_EQ(DeviceNode(first), nullptr);
    Vesk::TDevice* target = nullptr;
    EXPECT_EQ(form->GetTargetDevice(target), 1);
    EXPECT_EQ(target, second);
    EXPECT_EQ(CurrentPageTitle(), "Reboot");
    EXPECT_FALSE(reboot->isHidden());
    EXPECT_TRUE(button->isEnabled());
}

} // namespace
} // namespace ShellTest
