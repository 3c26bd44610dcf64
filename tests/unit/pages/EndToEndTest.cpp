// One operator session through the pages against three simulated switches:
// log in, readdress them from a range, save, back up, upgrade, restore,
// reboot.
#include "tests/unit/pages/PageHarness.h"

#include "pages/system/ModuleBasics.h"
#include "pages/system/ModuleBasics_Backup.h"
#include "pages/system/ModuleBasics_IPConf.h"
#include "pages/system/ModuleBasics_Reboot.h"
#include "pages/system/ModuleBasics_Restore.h"
#include "pages/system/ModuleBasics_Upgrade.h"
#include "pages/system/ModuleSave.h"
#include "pages/common/OutcomeList.h"

#include "tests/sim/SimBasics.h"
#include "tests/sim/SimTransfers.h"
#include "protocol/VeskAddress.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

namespace PageTest {
namespace {

class EndToEnd : public PageFixture {
protected:
    // Collects the status text of each row of the page's outcome list, top to bottom.
    std::vector<QString> Statuses(QWidget* page)
    {
        auto* list = Find<Pages::TOutcomeList>(page, "m_ListView");
        std::vector<QString> out;
        for (int row = 0; row < list->Rows(); ++row)
            out.push_back(list->StatusText(row));
        return out;
    }
    void EnterAll(TModule* page) { EnterWith(page, switches); }
    // Needs a non-empty list, because the first device is the one the entry notification names.
    // The entry notification is sent only when Refresh returns 0, and the network is pumped
    // afterwards so the entry requests are answered.
    void EnterWith(TModule* page, const std::vector<TDevice*>& list)
    {
        shell.selected = list;
        shown = page;
        if (page->Refresh(true) == 0)
            page->Notify(list.front(), kPageEntered, 0);
        Pump();
    }
    std::vector<TDevice*> switches;
    QTemporaryDir dir;
};

TEST_F(EndToEnd, LoginReaddressSaveBackupUpgradeRestoreReboot)
{
    const int model = AddModel("E2E-8", 8);
    for (u64 mac = 1; mac <= 3; ++mac)
        switches.push_back(Discover(AddSwitch(mac, Vesk::StringToIp("192.168.0.1") + static_cast<u32>(mac), model)));
    // The firmware length matches the 2000-byte image written further down.
    for (const auto& sw : net.Switches())
        sw->State<VeskSim::TSimFirmwareState>().length = 2000;
    const std::vector<QString> allDone(3, "Done");

    auto* basics = new TModuleBasics(Context());
    EnterAll(basics);
    // Only a user name is typed, and the switches accept the empty password.
    Find<QLineEdit>(basics, "m_Username")->setText("admin");
    Find<QPushButton>(basics, "m_Login")->click();
    Pump();
    for (TDevice* d : switches)
        ASSERT_TRUE(d->IsLoggedIn());

    auto* ipconf = new TModuleBasicsIPConf(Context());
    EnterAll(ipconf);
    Find<QComboBox>(ipconf, "m_Method")->setCurrentIndex(TModuleBasicsIPConf::kAutoRange);
    ipconf->EventOnMethodChange();
    Find<QLineEdit>(ipconf, "m_Address")->setText("10.20.0.10");
    Find<QLineEdit>(ipconf, "m_Address2")->setText("10.20.0.20");
    Find<QLineEdit>(ipconf, "m_Mask")->setText("255.255.255.0");
    Find<QLineEdit>(ipconf, "m_Gateway")->setText("10.20.0.1");
    Find<QPushButton>(ipconf, "m_Set")->click();
    // A stored login of admin with an empty password is queued before the readdressing is sent.
    shell.logins.push_back({"admin", ""});
    Find<QPushButton>(ipconf, "m_Apply")->click();
    Pump();
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(net.Switches()[i]->Ip(), Vesk::StringToIp("10.20.0.10") + i);
        // The same device object is found again at its new address, and it is logged in anew if
        // the change of address ended its session.
        ASSERT_EQ(Discover(*net.Switches()[i]), switches[i]); // found again at the new address
        ASSERT_TRUE(switches[i]->IsLoggedIn() || Login(switches[i], *net.Switches()[i]));
    }

    auto* save = new TModuleSave(Context());
    EnterAll(save);
    Find<QPushButton>(save, "m_Save")->click();
    Pump();
    EXPECT_EQ(Statuses(save), allDone);

    auto* backup = new TModuleBasicsBackup(Context());
    EnterAll(backup);
    shell.services.directory = dir.path();
    // The shell's directory answer makes the backup files go to the temporary directory. Each file
    // is named after a switch's new address.
    Find<QPushButton>(backup, "m_Open")->click();
    Find<QPushButton>(backup, "m_Backup")->click();
    Pump();
    EXPECT_EQ(Statuses(backup), allDone);
    const QString config = dir.filePath("backup_10.20.0.10.bin");
    ASSERT_TRUE(QFile::exists(config));

    const QString image = dir.filePath("firmware.img");
    {
        QFile f(image);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(2000, '\x42'));
    }
    auto* upgrade = new TModuleBasicsUpgrade(Context());
    EnterAll(upgrade);
    shell.services.openFile = image;
    Find<QPushButton>(upgrade, "m_Open")->click();
    Find<QPushButton>(upgrade, "m_Upgrade")->click();
    net.Pump(3); // the first block of each switch acknowledged
    EXPECT_EQ(Statuses(upgrade), std::vector<QString>(3, "Transmitting"));
    EXPECT_GT(net.Switches()[0]->State<VeskSim::TSimFirmwareState>().receivedSize, 0u);
    Pump();
    EXPECT_EQ(Statuses(upgrade), allDone);
    for (const auto& sw : net.Switches())
        EXPECT_TRUE(sw->State<VeskSim::TSimFirmwareState>().complete);

    // The restore goes to the first switch only. Afterwards that switch must hold exactly the
    // configuration it gave for the backup.
    auto* restore = new TModuleBasicsRestore(Context());
    net.Switches()[0]->State<VeskSim::TSimRestoreState>().length = 1024;
    EnterWith(restore, {switches[0]});
    shell.services.openFile = config;
    Find<QPushButton>(restore, "m_Open")->click();
    Find<QPushButton>(restore, "m_Restore")->click();
    Pump();
    EXPECT_EQ(Statuses(restore), std::vector<QString>{"Done"});
    EXPECT_EQ(net.Switches()[0]->State<VeskSim::TSimRestoreState>().received,
              net.Switches()[0]->State<VeskSim::TSimBackupState>().config);

    auto* reboot = new TModuleBasicsReboot(Context());
    // Every switch ends with exactly one reboot.
    EnterAll(reboot);
    Find<QPushButton>(reboot, "m_Reboot")->click();
    Pump();
    for (const auto& sw : net.Switches())
        EXPECT_EQ(sw->State<VeskSim::TSimSystemState>().reboots, 1u);
}

} // namespace
} // namespace PageTest
