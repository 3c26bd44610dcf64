// Backup, Restore and Upgrade against simulated switches: files per device,
// batches of 20, TFTP one at a time for backups, progress per row.
#include "tests/unit/pages/PageHarness.h"

#include "pages/system/ModuleBasics_Backup.h"
#include "pages/system/ModuleBasics_Restore.h"
#include "pages/system/ModuleBasics_Upgrade.h"
#include "pages/common/OutcomeList.h"
#include "pages/common/PageMessages.h"

#include "app/startup/DeviceModelFile.h"

#include "tests/sim/SimTransfers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

namespace PageTest {
namespace {

using Pages::TRowState;

class TransferPages : public PageFixture {
protected:
    // n logged-in devices of one model (page-set type as given).
    std::vector<TDevice*> Devices(int n, int pageSet = 0)
    {
        const std::string id = "TR-" + std::to_string(pageSet);
        const int row = AddModel(id.c_str(), 8, 0, pageSet);
        std::vector<TDevice*> out;
        for (int i = 0; i < n; ++i) {
            auto& sw = AddSwitch(static_cast<u64>(0x100 + out.size() + 100 * pageSet),
                                 0x0A000001u + static_cast<u32>(i + 100 * pageSet), row);
            TDevice* d = Discover(sw);
            EXPECT_TRUE(Login(d, sw));
            out.push_back(d);
        }
        return out;
    }
    void EnterWith(TModule* page, const std::vector<TDevice*>& list)
    {
        shell.selected = list;
        shown = page;
        page->Refresh(true);
        page->Notify(list.empty() ? nullptr : list[0], kPageEntered, 0);
        Pump();
    }
    QString WriteFile(const char* name, std::size_t size) { return WritePatternFile(dir.filePath(name), size); }
    std::vector<QString> Statuses(Pages::TOutcomeList* list)
    {
        std::vector<QString> out;
        for (int row = 0; row < list->Rows(); ++row)
            out.push_back(list->StatusText(row));
        return out;
    }
    QTemporaryDir dir;
};

TEST_F(TransferPages, BackupWritesOneFilePerDeviceAndNoFileForAFailure)
{
    auto* page = new TModuleBasicsBackup(Context());
    auto switches = Devices(3);
    net.Switches()[1]->ForceStatus(0x0101, 0x0009);
    EnterWith(page, switches);
    auto* backup = Find<QPushButton>(page, "m_Backup");
    EXPECT_FALSE(On(backup)) << "no folder yet";
    shell.services.directory = dir.path();
    Find<QPushButton>(page, "m_Open")->click();
    EXPECT_TRUE(On(backup));
    Find<QLineEdit>(page, "m_Prefix")->setText("cfg_");
    backup->click();
    EXPECT_TRUE(page->IsBusy());
    EXPECT_FALSE(On(Find<QWidget>(page, "m_TopPanel")));
    Pump();
    auto* list = Find<Pages::TOutcomeList>(page, "m_ListView");
    EXPECT_EQ(Statuses(list), (std::vector<QString>{"Done", "Error: 0x0009", "Done"}));
    EXPECT_FALSE(page->IsBusy());
    EXPECT_TRUE(On(backup));
    QFile first(dir.filePath("cfg_10.0.0.1.bin"));
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    const std::vector<u8> config = VeskSim::MakeSimFile(VeskSim::kSimConfigMagic, 1024);
    EXPECT_EQ(first.readAll(), QByteArray(reinterpret_cast<const char*>(config.data()), 1024));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), (QStringList{"cfg_10.0.0.1.bin", "cfg_10.0.0.3.bin"}));
}

TEST_F(TransferPages, BackupPrefixCannotLeaveTheFolder)
{
    auto* page = new TModuleBasicsBackup(Context());
    EnterWith(page, Devices(1));
    shell.services.directory = dir.path();
    Find<QPushButton>(page, "m_Open")->click();
    auto* prefix = Find<QLineEdit>(page, "m_Prefix");
    auto* backup = Find<QPushButton>(page, "m_Backup");
    for (const char* bad : {"../x", "a/b", ".."}) {
        prefix->setText(bad);
        EXPECT_FALSE(On(backup)) << bad;
    }
    prefix->setText("");
    EXPECT_TRUE(On(backup)) << "an empty prefix names the file by the address alone";
    Find<QLineEdit>(page, "m_LocalDir")->setText(dir.filePath("missing"));
    Find<QRadioButton>(page, "m_rbLocal")->click();
    EXPECT_FALSE(On(backup));
}

TEST_F(TransferPages, TftpBackupsRunOneDeviceAtATimeInListOrder)
{
    auto* page = new TModuleBasicsBackup(Context());
    auto switches = Devices(3);
    EnterWith(page, switches);
    Find<QRadioButton>(page, "m_rbRemote")->click();
    auto* server = Find<QLineEdit>(page, "m_ServerIp");
    auto* backup = Find<QPushButton>(page, "m_Backup");
    server->setText("255.255.255.255");
    EXPECT_FALSE(On(backup));
    server->setText("10.0.0.200");
    ASSERT_TRUE(On(backup));
    backup->click();
    EXPECT_EQ(net.Switches()[0]->RequestCount(0x0109), 1u);
    EXPECT_EQ(net.Switches()[1]->RequestCount(0x0109), 0u) << "the second waits for the first";
    Pump();
    auto* list = Find<Pages::TOutcomeList>(page, "m_ListView");
    EXPECT_EQ(Statuses(list), (std::vector<QString>(3, "Done")));
    EXPECT_EQ(net.Switches()[2]->State<VeskSim::TSimTftpState>().file, "backup_10.0.0.3.bin");
    EXPECT_FALSE(page->IsBusy());
}

TEST_F(TransferPages, UpgradeRunsInBatchesOfTwentyWithProgressPerRow)
{
    auto* page = new TModuleBasicsUpgrade(Context());
    auto switches = Devices(25);
    const QString image = WriteFile("fw.bin", 1500);
    for (const auto& sw : net.Switches())
        sw->State<VeskSim::TSimFirmwareState>().length = 1500;
    EnterWith(page, switches);
    auto* list = Find<Pages::TOutcomeList>(page, "m_ListView");
    EXPECT_EQ(Cell(ListModel(page, "m_ListView"), 0, 2), "v2.16");
    shell.services.openFile = image;
    Find<QPushButton>(page, "m_Open")->click();
    auto* upgrade = Find<QPushButton>(page, "m_Upgrade");
    ASSERT_TRUE(On(upgrade));
    upgrade->click();
    EXPECT_EQ(list->State(19), TRowState::Waiting);
    EXPECT_EQ(list->StatusText(19), Pages::kRowTransmitting);
    EXPECT_EQ(list->State(20), TRowState::NotStarted);
    EXPECT_FALSE(page->Deactivate(false)) << "cannot be left during a run";
    Pump();
    EXPECT_EQ(Statuses(list), (std::vector<QString>(25, "Done")));
    for (const auto& sw : net.Switches())
        EXPECT_TRUE(sw->State<VeskSim::TSimFirmwareState>().complete);
    EXPECT_TRUE(On(Find<QPushButton>(page, "m_Reboot")));
}

TEST_F(TransferPages, RestoreByTftpShowsWritingFlashThenDone)
{
    auto* page = new TModuleBasicsRestore(Context());
    EnterWith(page, Devices(2));
    net.Switches()[1]->State<VeskSim::TSimTftpState>().states = {0, 1, 4};
    Find<QRadioButton>(page, "m_rbRemote")->click();
    auto* restore = Find<QPushButton>(page, "m_Restore");
    auto* server = Find<QLineEdit>(page, "m_ServerIp");
    auto* file = Find<QLineEdit>(page, "m_RemoteFile");
    server->setText("127.0.0.1");
    file->setText("cfg.bin");
    EXPECT_FALSE(On(restore));
    server->setText("10.0.0.200");
    file->setText("");
    EXPECT_FALSE(On(restore));
    file->setText("cfg.bin");
    ASSERT_TRUE(On(restore));
    restore->click();
    auto* list = Find<Pages::TOutcomeList>(page, "m_ListView");
    net.Pump(2); // the first switch's state 0 and 1
    EXPECT_EQ(list->StatusText(0), Pages::kRowWritingFlash);
    EXPECT_EQ(list->State(0), TRowState::WritingFlash);
    Pump();
    EXPECT_EQ(Statuses(list), (std::vector<QString>{"Done", "Error"}));
    EXPECT_FALSE(page->IsBusy());
}

TEST_F(TransferPages, RestoreNeedsOneModelAndAReadableFile)
{
    auto* page = new TModuleBasicsRestore(Context());
    auto mixed = Devices(1, 0);
    const auto other = Devices(1, 1);
    mixed.push_back(other[0]);
    EnterWith(page, mixed);
    EXPECT_FALSE(On(Find<QRadioButton>(page, "m_rbLocal")));
    EXPECT_FALSE(On(Find<QPushButton>(page, "m_Restore")));

    EnterWith(page, {mixed[0]});
    shell.services.openFile = WriteFile("cfg.bin", 600);
    Find<QPushButton>(page, "m_Open")->click();
    QFile::remove(shell.services.openFile);
    Find<QPushButton>(page, "m_Restore")->click();
    auto* list = Find<Pages::TOutcomeList>(page, "m_ListView");
    EXPECT_EQ(list->StatusText(0), Pages::kRowSendFailed);
    EXPECT_FALSE(page->IsBusy());
}

TEST_F(TransferPages, ChoosingAFileAnnouncesItsLengthToTypeTwoModelsOnly)
{
    auto* page = new TModuleBasicsUpgrade(Context());
    auto list = Devices(2, 2);
    EnterWith(page, list);
    EXPECT_TRUE(Find<QPushButton>(page, "m_Reboot")->isHidden()) << "type-2 models are not rebooted here";
    shell.services.openFile = WriteFile("fw.bin", 777);
    Find<QPushButton>(page, "m_Open")->click();
    Pump();
    for (const auto& sw : net.Switches())
        EXPECT_EQ(sw->State<VeskSim::TSimFileLengthState>().length, 777u);
}

// What an operator does with the simulated switches: for every model of the
// sample devices.dev, Backup, Restore of that backup file and Upgrade of a
// test image complete, the switch told no length but what the program sends
// (the file's length for models of page-set type 2, nothing for the others);
// a file the switch does not recognise is refused at once, not after the
// program has sent blocks up to the last block number.
TEST_F(TransferPages, EverySampleModelBacksUpRestoresAndUpgradesAgainstTheSimulator)
{
    TStartupModels models;
    ASSERT_TRUE(LoadDeviceModelFile(PELLANOR_SAMPLE_MODELS, models));
    ASSERT_FALSE(models.models.empty());
    const std::vector<u8> image = VeskSim::MakeSimFile(VeskSim::kSimImageMagic, 5000);
    const QString imageFile = dir.filePath("test.img");
    {
        QFile f(imageFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(reinterpret_cast<const char*>(image.data()), static_cast<qsizetype>(image.size()));
    }
    const QString unknownFile = WriteFile("unknown.bin", 5000);
    shell.services.directory = dir.path();

    u32 n = 0;
    for (const TStartupModel& model : models.models) {
        const std::string name = Vesk::GetTypes()[static_cast<std::size_t>(model.typeRow)].Name;
        SCOPED_TRACE(name);
        auto& sw = AddSwitch(0x700 + n, 0x0A000700u + n, model.typeRow);
        ++n;
        TDevice* device = Discover(sw);
        ASSERT_NE(device, nullptr);
        ASSERT_TRUE(Login(device, sw));
        const std::vector<u8> config = sw.State<VeskSim::TSimBackupState>().config;

        auto* backup = new TModuleBasicsBackup(Context());
        EnterWith(backup, {device});
        Find<QPushButton>(backup, "m_Open")->click();
        Find<QPushButton>(backup, "m_Backup")->click();
        Pump();
        EXPECT_EQ(Statuses(Find<Pages::TOutcomeList>(backup, "m_ListView")), std::vector<QString>{"Done"});
        const QStringList files =
            QDir(dir.path()).entryList({"backup_" + QString::fromStdString(Vesk::IpToString(sw.Ip())) + ".*"});
        ASSERT_EQ(files.size(), 1);

        // The right file, then one the switch cannot recognise.
        struct TRun {
            bool upgrade;
            QString file;
            const char* status;
        };
        const TRun runs[] = {
            {false, dir.filePath(files[0]), "Done"},
            {true, imageFile, "Done"},
            {false, unknownFile, "Error"},
            {true, unknownFile, "Error"},
        };
        for (const TRun& run : runs) {
            SCOPED_TRACE((run.upgrade ? "upgrade " : "restore ") + run.file.toStdString());
            QWidget* page = run.upgrade ? static_cast<QWidget*>(new TModuleBasicsUpgrade(Context()))
                                        : new TModuleBasicsRestore(Context());
            EnterWith(dynamic_cast<TModule*>(page), {device});
            shell.services.openFile = run.file;
            Find<QPushButton>(page, "m_Open")->click();
            Pump(); // the length, for the models that are told it
            const u16 command = run.upgrade ? 0x0100 : 0x0102;
            const std::size_t sent = sw.RequestCount(command);
            Find<QPushButton>(page, run.upgrade ? "m_Upgrade" : "m_Restore")->click();
            Pump();
            EXPECT_EQ(Statuses(Find<Pages::TOutcomeList>(page, "m_ListView")), std::vector<QString>{run.status});
            EXPECT_LE(sw.RequestCount(command) - sent, static_cast<std::size_t>(QFileInfo(run.file).size() + 511) / 512)
                << "no block sent past the file's end";
            const VeskSim::TSimUploadState& state =
                run.upgrade ? static_cast<const VeskSim::TSimUploadState&>(sw.State<VeskSim::TSimFirmwareState>())
                            : sw.State<VeskSim::TSimRestoreState>();
            if (run.upgrade && state.complete) {
                EXPECT_EQ(state.received, image);
            }
        }
        EXPECT_EQ(sw.State<VeskSim::TSimRestoreState>().refused, 1u);
        EXPECT_EQ(sw.State<VeskSim::TSimFirmwareState>().refused, 1u);
        EXPECT_EQ(sw.State<VeskSim::TSimBackupState>().config, config) << "the backup restored, the refused file not";
    }
}

} // namespace
} // namespace PageTest
