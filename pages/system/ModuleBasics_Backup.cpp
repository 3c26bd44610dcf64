/*
 * Backup page built on TTransferPage from the kBackup setup. It supplies the readiness checks and,
 * for each device, a session. A local session opens a file named from the folder, the prefix and
 * the device. A remote session carries a TFTP target made of the server address and a base name.
 * Any device whose name or file cannot be made gets no session.
 */
#include "pages/system/ModuleBasics_Backup.h"

#include "protocol/VeskAddress.h"
#include "protocol/features/VeskBasicsBackup.h"
#include "protocol/features/VeskBasicsTftp.h"

#include <QDir>

namespace {

const Pages::TTransferSetup kBackup = {
    "TModuleBasicsBackup", "Backup", "m_LocalDir", "&Save ...", "m_Label1", "m_PrefixLabel", "&Filename Prefix:",
    "m_Prefix", 12, false, "m_Backup", "&Backup", "RC_BITMAP_16X16_BACKUP", false, nullptr, 0x0101, 0x0109,
};

} // namespace

TModuleBasicsBackup::TModuleBasicsBackup(const TPageContext& context) : TTransferPage(context, kBackup)
{
    // The prefix starts out as "backup_".
    m_NameEdit->setText("backup_");
}

bool TModuleBasicsBackup::PrefixIsSafe() const { return Vesk::IsSafeBackupPrefix(m_NameEdit->text().toStdString()); }

bool TModuleBasicsBackup::LocalReady() const
{
    const QString folder = m_LocalEdit->text();
    // The empty test comes first because a QDir built from an empty path means the working
    // directory, which exists.
    return PrefixIsSafe() && !folder.isEmpty() && QDir(folder).exists();
}

bool TModuleBasicsBackup::RemoteReady() const { return PrefixIsSafe() && Vesk::IsValidHostIp(ServerIp()); }

void TModuleBasicsBackup::EventOnOpenClick()
{
    TShellServices* services = Services();
    // With no shell services, or when the dialog is cancelled, the folder is empty and the field
    // stays as it was.
    const QString folder = services ? services->GetDirectory(this, "Save in ...", QString()) : QString();
    if (folder.isEmpty())
        return;
    m_LocalEdit->setText(folder);
    UpdateStartButton();
}

std::unique_ptr<Vesk::TSession> TModuleBasicsBackup::NewLocalSession(Vesk::TDevice* device)
{
    const auto name =
        Vesk::MakeBackupFileName(m_LocalEdit->text().toStdString(), m_NameEdit->text().toStdString(), *device);
    // No name for this device means no session, and a file that fails to open means the same.
    if (!name)
        return nullptr;
    auto session = std::make_unique<Vesk::TSessionBasicsBackupBuildin>();
    if (!session->OpenFile(*name))
        return nullptr;
    return session;
}

std::unique_ptr<Vesk::TSession> TModuleBasicsBackup::NewRemoteSession(Vesk::TDevice* device)
{
    const auto name = Vesk::MakeBackupBaseName(m_NameEdit->text().toStdString(), *device);
    Vesk::TTftpTarget target;
    target.server = ServerIp();
    if (!name || !Vesk::SetTftpFileName(target, *name))
        return nullptr;
    auto session = std::make_unique<Vesk::TSessionBasicsBackupTftp>();
    session->SetData(target);
    return session;
}

Vesk::u32 TModuleBasicsBackup::LocalProgress(const void* extra) const
{
    // The block count in the progress data is the value reported. The extra pointer is taken to
    // point to a TBackupProgress.
    return static_cast<const Vesk::TBackupProgress*>(extra)->block;
}
