// "Backup": the configuration of every selected device into one file each,
// in a chosen folder (built-in transfer) or on a TFTP server. The name
// prefix cannot lead out of the folder, and a failed backup leaves no file.
#pragma once

#include "pages/system/TransferPage.h"

class TModuleBasicsBackup final : public Pages::TTransferPage {
public:
    explicit TModuleBasicsBackup(const TPageContext& context);

    void EventOnOpenClick() override;
    void EventOnBackupClick() { EventOnStartClick(); }

protected:
    std::unique_ptr<Vesk::TSession> NewLocalSession(Vesk::TDevice* device) override;
    std::unique_ptr<Vesk::TSession> NewRemoteSession(Vesk::TDevice* device) override;
    Vesk::u32 LocalProgress(const void* extra) const override;
    bool LocalReady() const override;
    bool RemoteReady() const override;
    bool RemoteOneAtATime() const override { return true; }
    bool NeedsOneModel() const override { return false; }
    Pages::TCutTexts CutTexts(bool local) const override { return Pages::BackupCutTexts(!local); }

private:
    bool PrefixIsSafe() const;
};
