// The Restore and Upgrade pages: one local file, or one file on a TFTP
// server, loaded into every listed device.
#pragma once

#include "pages/system/TransferPage.h"

#include "protocol/VeskAddress.h"
#include "protocol/features/VeskBasicsTftp.h"
#include "protocol/features/VeskBasicsUpload.h"

#include <QFileInfo>

namespace Pages {

// Announces the file's length to the listed devices whose model wants it
// before the blocks (rows from the last to the first); the reports go to
// `callback`.
void SendFileLength(const TOutcomeList& list, const QString& file, Vesk::TWizard* callback);

template <class TLocal, class TRemote>
class TUploadPage : public TTransferPage {
public:
    // `loads` names what the file is to the switch ("firmware").
    TUploadPage(const TPageContext& context, const TTransferSetup& setup, const QString& dialogTitle,
                const QString& loads)
        : TTransferPage(context, setup), m_DialogTitle(dialogTitle), m_Loads(loads)
    {
    }

    void EventOnOpenClick() override
    {
        TShellServices* services = Services();
        const QString name = services ? services->GetOpenFileName(this, m_DialogTitle, QString(), QString()) : QString();
        if (name.isEmpty())
            return;
        m_LocalEdit->setText(name);
        UpdateStartButton();
        SendFileLength(*m_ListView, name, nullptr);
    }

protected:
    std::unique_ptr<Vesk::TSession> NewLocalSession(Vesk::TDevice*) override
    {
        auto session = std::make_unique<TLocal>();
        if (!session->OpenFile(m_LocalEdit->text().toStdString()))
            return nullptr;
        return session;
    }
    std::unique_ptr<Vesk::TSession> NewRemoteSession(Vesk::TDevice*) override
    {
        Vesk::TTftpTarget target;
        target.server = ServerIp();
        if (!Vesk::SetTftpFileName(target, m_NameEdit->text().toStdString()))
            return nullptr;
        auto session = std::make_unique<TRemote>();
        session->SetData(target);
        return session;
    }
    Vesk::u32 LocalProgress(const void* extra) const override
    {
        return static_cast<const Vesk::TUploadProgress*>(extra)->code;
    }
    bool LocalReady() const override
    {
        const QString name = m_LocalEdit->text();
        return !name.isEmpty() && QFileInfo(name).isFile();
    }
    bool RemoteReady() const override { return Vesk::IsValidHostIp(ServerIp()) && !m_NameEdit->text().isEmpty(); }
    TCutTexts CutTexts(bool local) const override { return LoadCutTexts(m_Loads, !local); }

private:
    QString m_DialogTitle;
    QString m_Loads;
};

} // namespace Pages
