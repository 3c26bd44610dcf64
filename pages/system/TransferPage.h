// What the Backup, Restore and Upgrade pages share: the method controls
// (built-in block transfer or a TFTP server), the list of the selected,
// logged-in devices with each row's state, batches of at most 20 transfers
// followed through the sessions' progress reports, and the busy state that
// freezes the list and keeps the page until the run has ended.
#pragma once

#include "pages/common/GoneDevices.h"
#include "pages/common/OutcomeList.h"
#include "pages/common/Page.h"

#include "protocol/VeskSession.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <memory>

namespace Pages {

struct TTransferSetup {
    const char* className;
    const char* title;
    const char* localEdit;     // the file or folder edit
    const char* openCaption;
    const char* serverLabel;   // label of m_ServerIp
    const char* nameLabel;     // label of the TFTP name edit
    const char* nameCaption;
    const char* nameEdit;      // m_RemoteFile or m_Prefix
    int nameMax;
    bool nameTftpOnly;         // the name edit belongs to the TFTP method
    const char* startName;
    const char* startCaption;
    const char* startGlyph;
    bool startIsCancel;        // Esc presses the start button too
    const char* rebootCaption; // null: no reboot button
    Vesk::u16 localCode;
    Vesk::u16 tftpCode;
};

inline constexpr int kTransferBatch = 20;

class TTransferPage : public TPage, public Vesk::TWizard {
public:
    TTransferPage(const TPageContext& context, const TTransferSetup& setup);

    void Notify(Vesk::TDevice* device, Vesk::u16 code, Vesk::u16 status) override;
    bool Deactivate(bool force) override;
    int Refresh(bool flag) override;
    void OnWizard(Vesk::TDevice* device, Vesk::u16 code, Vesk::u16 status, void* extra) override;

    void EventOnLocalClick(QRadioButton* sender);
    void EventOnServerIpChange();
    void EventOnStartClick();
    void EventOnRebootClick();
    virtual void EventOnOpenClick() = 0;

    bool IsBusy() const { return m_Busy; }

protected:
    void Fill(Vesk::TDevice* target) override;

    // A started-or-not session of the chosen method for one row; null when
    // it cannot be made (file not readable ...).
    virtual std::unique_ptr<Vesk::TSession> NewLocalSession(Vesk::TDevice* device) = 0;
    virtual std::unique_ptr<Vesk::TSession> NewRemoteSession(Vesk::TDevice* device) = 0;
    // The progress value of a status-0 report of the built-in method.
    virtual Vesk::u32 LocalProgress(const void* extra) const = 0;
    // The start button's input checks per method.
    virtual bool LocalReady() const = 0;
    virtual bool RemoteReady() const = 0;
    // Backups by TFTP run one device at a time.
    virtual bool RemoteOneAtATime() const { return false; }
    // Restore and upgrade need devices of one model.
    virtual bool NeedsOneModel() const { return true; }
    // What the page says of a switch whose transfer of the method a
    // Discovery cut.
    virtual TCutTexts CutTexts(bool local) const = 0;
    // A switch deleted during a run: its rows end, named with what became of
    // its transfer.
    void RunDeviceGone(const Vesk::TDevice* device) override;

    // The kept TFTP server address (host order).
    Vesk::u32 ServerIp() const { return m_ServerIpValue; }
    void UpdateStartButton();

    QWidget* m_TopPanel;
    QRadioButton* m_rbLocal;
    QRadioButton* m_rbRemote;
    QLineEdit* m_LocalEdit;
    QPushButton* m_Open;
    QLabel* m_ServerLabel;
    QLineEdit* m_ServerIp;
    QLabel* m_NameLabel;
    QLineEdit* m_NameEdit;
    TOutcomeList* m_ListView;
    QPushButton* m_Start;
    QPushButton* m_Reboot = nullptr;

private:
    // Starts transfers from row k: up to a batch, or the first that starts
    // when one at a time. Returns the number started.
    int StartFrom(int k, bool local);
    // After rows ended outside a report: busy while a row still waits or
    // writes flash; starts what the run has left when nothing transmits.
    void ContinueRun();
    // The run controls off, and deleted switches followed, while busy.
    void ShowBusy();

    TTransferSetup m_Setup;
    bool m_Busy = false;
    bool m_RunLocal = true;
    Vesk::u32 m_ServerIpValue = 0xFFFFFFFF;
};

} // namespace Pages
