// Backup in the main window: a backup that never finishes leaves no partial
// file in the folder, also when the program is closed while it waits.
#include "tests/unit/systempages/SystemPagesWindow.h"

#include "protocol/features/VeskBasicsBackup.h"

#include <QDir>
#include <QTemporaryDir>

namespace SystemPagesTest {
namespace {

TEST(BackupPage, ClosingTheProgramWhileABackupWaitsLeavesNoPartialFile)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    {
        TPageWindow w;
        TSimSwitch& sw = w.AddSwitch(TPageWindow::SampleModel(1));
        ASSERT_TRUE(w.Open() && w.SelectDevice(sw) && w.LogIn(sw) && w.OpenPage("System/TFTP Transaction/Backup"))
            << w.Error();
        sw.DropReplies(1000, 0x0101); // the switch takes the request and never answers
        w.services.directory = folder.path();
        QWidget* page = w.ShownPage();
        TPageWindow::Find<QAbstractButton>(page, "m_Open")->click();
        QAbstractButton* start = TPageWindow::Find<QAbstractButton>(page, "m_Backup");
        ASSERT_TRUE(start->isEnabled());
        start->click();
        w.Idle(50);
        ASSERT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 1) << "the backup is under way";
    } // the program closes
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{});
}

} // namespace
} // namespace SystemPagesTest
