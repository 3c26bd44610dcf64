// Transfers and saves that a Discovery cuts, in the main window: the
// switches are selected in the device tree, the run is started on its page,
// and the operator runs Discovery while switches have not finished. One box
// then names each of them with what became of its part; a switch that had
// finished is not named, and a backup cut short leaves no file.
#include "tests/unit/systempages/SystemPagesWindow.h"

#include "pages/common/SelectedSend.h"

#include "protocol/VeskDevice.h"
#include "protocol/features/VeskBasicsReboot.h"
#include "protocol/features/VeskBasicsTftp.h"
#include "tests/sim/SimTransfers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <ostream>

namespace SystemPagesTest {
namespace {

// The transfer commands of the built-in method, and the TFTP backup.
constexpr Vesk::u16 kUpgradeBlocks = 0x0100;
constexpr Vesk::u16 kBackupBlocks = 0x0101;
constexpr Vesk::u16 kRestoreBlocks = 0x0102;
constexpr Vesk::u16 kBackupByTftp = 0x0109;

// The outcome list's status column.
constexpr int kStatusColumn = 5;

// What the box says of a switch whose part a Discovery cut, by kind.
const QString kFirmwareNotSent =
    QStringLiteral("removed by Discovery before it finished; the firmware was not fully sent");
const QString kConfigurationNotSent =
    QStringLiteral("removed by Discovery before it finished; the configuration was not fully sent");
const QString kFirmwareWritingFlash =
    QStringLiteral("removed by Discovery while it wrote flash; the firmware may have been written");
const QString kBackupNotSaved =
    QStringLiteral("removed by Discovery before it finished; the backup was incomplete and was not saved");
const QString kBackupOnServer =
    QStringLiteral("removed by Discovery before it finished; the file on the TFTP server may be incomplete");
const QString kBackupNotStarted = QStringLiteral("removed by Discovery before its backup started; no backup was made");
const QString kSaveMayBeMade = QStringLiteral("removed by Discovery before it answered; the save may have been made");

// The one box that names the switches (name, what) of a page's cut run.
QString CutBox(const QString& page, const std::vector<std::pair<QString, QString>>& cut)
{
    if (cut.size() == 1)
        return page + ": not finished on " + cut[0].first + ": " + cut[0].second + ".";
    QString text = page + ": not finished on these switches:";
    for (const auto& [name, what] : cut)
        text += "\n" + name + ": " + what;
    return text;
}

std::string Listed(const std::vector<QString>& boxes)
{
    std::string out;
    for (const QString& box : boxes)
        out += "\n  \"" + box.toStdString() + "\"";
    return out.empty() ? " none" : out;
}

QString NameOf(const TSimSwitch& sw) { return Pages::SwitchName(Vesk::FindDevice(sw.Mac(), false)); }

bool WriteFile(const QString& path, const std::vector<Vesk::u8>& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) &&
           file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size())) ==
               static_cast<qint64>(bytes.size());
}

// What the page's open button picks: a folder for a backup, or a
// configuration file of eight blocks the switches take.
enum class TLocal { None, Folder, Configuration };

struct TCutCase {
    const char* name;
    const char* path;
    TLocal local;
    const char* tftpName; // the TFTP method with this file name edit (null: built-in)
    std::function<void(TSimSwitch& a, TSimSwitch& b)> stall;
    const char* start;
    QString whatA; // empty: A finished and is not named
    QString whatB;
};
void PrintTo(const TCutCase& c, std::ostream* os) { *os << c.name; }

class CutRun : public SystemPages, public ::testing::WithParamInterface<TCutCase> {};

// Two switches, A then B, selected in the tree; the run starts and stalls
// where the case says; Discovery.
TEST_P(CutRun, NamesEachSwitchCutOnceWithWhatBecameOfIt)
{
    const TCutCase& c = GetParam();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    TSimSwitch& a = AddSwitch(1);
    TSimSwitch& b = AddSwitch(1);
    ASSERT_TRUE(Show({&a, &b}, c.path)) << w.Error();
    const QString names[] = {NameOf(a), NameOf(b)};
    const QString file = folder.filePath("file.bin");
    switch (c.local) {
    case TLocal::None: break;
    case TLocal::Folder: w.services.directory = folder.path(); break;
    case TLocal::Configuration:
        ASSERT_TRUE(WriteFile(file, VeskSim::MakeSimFile(VeskSim::kSimConfigMagic, 8 * 512)));
        w.services.openFile = file;
        break;
    }
    if (c.local != TLocal::None)
        Click("m_Open");
    if (c.tftpName) {
        Click("m_rbRemote");
        Type("m_ServerIp", "10.77.0.200");
        Type(c.tftpName, "file.bin");
    }
    c.stall(a, b);
    ASSERT_TRUE(Get<QAbstractButton>(c.start)->isEnabled());
    Click(c.start);
    // A switch not to be named had finished (its row, A's first).
    QAbstractItemModel* rows = ListModel("m_ListView");
    ASSERT_NE(rows, nullptr);
    for (int row = 0; row < 2; ++row) {
        if ((row == 0 ? c.whatA : c.whatB).isEmpty()) {
            EXPECT_EQ(Cell(rows, row, kStatusColumn), "Done") << "row " << row;
        }
    }
    w.services.boxes.clear();

    Rediscover();
    std::vector<std::pair<QString, QString>> cut;
    if (!c.whatA.isEmpty())
        cut.emplace_back(names[0], c.whatA);
    if (!c.whatB.isEmpty())
        cut.emplace_back(names[1], c.whatB);
    const QString page = QString(c.path).section('/', -1);
    EXPECT_EQ(Listed(w.services.boxes), Listed({CutBox(page, cut)}));
    // A backup cut short leaves nothing in the folder, the folder's
    // unfinished file included.
    if (c.local == TLocal::Folder) {
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{});
    }

    // Named once: a second Discovery says nothing more.
    w.services.boxes.clear();
    Rediscover();
    EXPECT_EQ(Listed(w.services.boxes), Listed({}));
}

void Silent(TSimSwitch& sw, Vesk::u16 command) { sw.DropReplies(1000, command); }

INSTANTIATE_TEST_SUITE_P(
    Pages, CutRun,
    ::testing::Values(TCutCase{"BackupToAFolder", "System/TFTP Transaction/Backup", TLocal::Folder, nullptr,
                               [](TSimSwitch& a, TSimSwitch& b) {
                                   Silent(a, kBackupBlocks);
                                   Silent(b, kBackupBlocks);
                               },
                               "m_Backup", kBackupNotSaved, kBackupNotSaved},
                      // TFTP backups go one at a time: B's had not started.
                      TCutCase{"BackupByTftp", "System/TFTP Transaction/Backup", TLocal::None, "m_Prefix",
                               [](TSimSwitch& a, TSimSwitch&) { Silent(a, kBackupByTftp); }, "m_Backup",
                               kBackupOnServer, kBackupNotStarted},
                      // A's restore is done before the Discovery: only B is named.
                      TCutCase{"RestoreFromAFile", "System/TFTP Transaction/Restore", TLocal::Configuration, nullptr,
                               [](TSimSwitch&, TSimSwitch& b) { Silent(b, kRestoreBlocks); }, "m_Restore", QString(),
                               kConfigurationNotSent},
                      // By TFTP the switches have fetched the image and write flash.
                      TCutCase{"UpgradeByTftpWritingFlash", "System/TFTP Transaction/Upgrade", TLocal::None,
                               "m_RemoteFile",
                               [](TSimSwitch& a, TSimSwitch& b) {
                                   a.State<VeskSim::TSimTftpState>().states = {Vesk::kTftpRunning};
                                   b.State<VeskSim::TSimTftpState>().states = {Vesk::kTftpRunning};
                               },
                               "m_Upgrade", kFirmwareWritingFlash, kFirmwareWritingFlash},
                      TCutCase{"SaveToFlash", "Save To Flash", TLocal::None, nullptr,
                               [](TSimSwitch&, TSimSwitch& b) { Silent(b, Vesk::kCmdBasicsSave); }, "m_Save", QString(),
                               kSaveMayBeMade}),
    [](const ::testing::TestParamInfo<TCutCase>& c) { return std::string(c.param.name); });

// The operator upgrades two switches from a local image and runs Discovery
// while both are partway: both are named in one box, and their firmware is
// not whole on either.
TEST_F(SystemPages, ADiscoveryDuringAnUpgradeOfTwoSwitchesNamesBoth)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    constexpr Vesk::u32 kBlocks = 8;
    const QString image = folder.filePath("image.bin");
    ASSERT_TRUE(WriteFile(image, VeskSim::MakeSimFile(VeskSim::kSimImageMagic, kBlocks * 512)));
    TSimSwitch& a = AddSwitch(1);
    TSimSwitch& b = AddSwitch(1);
    ASSERT_TRUE(Show({&a, &b}, "System/TFTP Transaction/Upgrade")) << w.Error();
    const QString names[] = {NameOf(a), NameOf(b)};
    w.services.openFile = image;
    Click("m_Open");
    // Each switch takes the first blocks, then its answers stop coming.
    a.HoldReplies(1000, kUpgradeBlocks);
    b.HoldReplies(1000, kUpgradeBlocks);
    Click("m_Upgrade");
    for (int round = 0; round < 3; ++round) {
        for (TSimSwitch* sw : {&a, &b})
            for (const VeskSim::TDatagram& reply : sw->ReleaseHeld())
                w.HandReply(sw->Ip(), reply);
        ASSERT_TRUE(w.Settle()) << w.Error();
    }
    for (TSimSwitch* sw : {&a, &b}) {
        const auto& firmware = sw->State<VeskSim::TSimFirmwareState>();
        EXPECT_GT(firmware.nextBlock, 1u);
        EXPECT_LT(firmware.nextBlock, kBlocks);
    }
    w.services.boxes.clear();

    Rediscover();
    EXPECT_EQ(Listed(w.services.boxes),
              Listed({CutBox("Upgrade", {{names[0], kFirmwareNotSent}, {names[1], kFirmwareNotSent}})}));
    for (TSimSwitch* sw : {&a, &b})
        EXPECT_FALSE(sw->State<VeskSim::TSimFirmwareState>().complete);
}

} // namespace
} // namespace SystemPagesTest
