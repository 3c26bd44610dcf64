// The base of the configuration pages: the standard Notify filter, Refresh
// through the page's Gets, the inputs enabled by whether there is a target
// device, and the few control builders and messages pages share. A page is
// then its controls, its Fill and its Apply.
#pragma once

#include "app/api/Module.h"
#include "app/api/PageRegistry.h"
#include "platform/qt/ShellServices.h"

#include "pages/common/PageHelpers.h"
#include "pages/common/SelectedSend.h"
#include "protocol/VeskDevice.h"

#include <QStringList>
#include <QWidget>

#include <functional>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace Pages {

class TPage : public QWidget, public TModule {
public:
    TPage(const TPageContext& context, const QString& className, const QString& title);
    ~TPage() override;

    QString GetTitle() override { return m_Title; }
    QWidget* GetFrame() override { return this; }
    // The standard filter: a Get reply code of the page from the target
    // device, or a page entry / node removal from any device, fills the page;
    // anything else changes nothing. A read of the target that was refused
    // or never answered fills the page too and is told as a failed read.
    void Notify(Vesk::TDevice* device, Vesk::u16 code, Vesk::u16 status) override;
    // Forgets the writes it followed: their reports go to the page shown.
    bool Deactivate(bool force) override;
    // Starts the page's Gets in order; the last count.
    int Refresh(bool flag) override;

protected:
    // A Get of the page: its reply code passes the filter from the target.
    template <class S>
    void AddGet(Vesk::u16 replyCode);
    void AddGetQuery(Vesk::u16 replyCode, std::function<int()> query);
    // Controls enabled exactly when there is a target device.
    void AddInputs(std::initializer_list<QWidget*> controls);
    void EnableInputs(bool on);
    // Controls that write to the switch (Apply, Add, Set...): besides a
    // target, they need the page's read of that target to have come in whole.
    // A failed, timed-out or missing read leaves them disabled, so the
    // fallback a page shows for it is never sent. Each Fill starts with the
    // read taken as incomplete; the page says otherwise with
    // SetReadComplete(true) once it has what it writes back.
    void AddWriteInputs(std::initializer_list<QWidget*> controls);
    void SetReadComplete(bool complete);
    // Whether a write may go out now: there is a target and its read is in.
    // Handlers that write check it too, since a shortcut or a page's own
    // validation may reach them while the controls are off.
    bool WriteAllowed() const;

    virtual bool Passes(Vesk::TDevice* device, Vesk::u16 code);
    // The status of the report Notify is filtering: a Passes that starts the
    // next read of a chain gives it to SendToDevice, so that a refused or
    // unanswered read ends the chain.
    Vesk::u16 ReportStatus() const { return m_ReportStatus; }
    // Fills the page for the target device (null when none is selected),
    // after the inputs have been enabled or disabled.
    virtual void Fill(Vesk::TDevice* target) = 0;

    // An OK box with the text.
    void Message(const QString& text);
    // The shell the page was made with, and its services.
    TModuleCallback& Shell() const { return m_Shell; }
    TShellServices* Services() const { return m_Shell.GetServices(); }

    // The page helpers on this page's shell.
    Vesk::TDeviceList TargetDevices() const { return Pages::TargetDevices(m_Shell); }
    Vesk::TDevice* TargetDevice() const { return Pages::TargetDevice(m_Shell); }
    bool IsTargetDevice(Vesk::TDevice* device) const { return Pages::IsTargetDevice(m_Shell, device); }
    template <class S>
    int QuerySelected(Vesk::TWizard* callback = nullptr)
    {
        return Pages::QuerySelected<S>(m_Shell, callback);
    }
    // The page's writes (see SelectedSend.h): `make` gives each selected
    // switch that is logged in its session, or why it gets none. The
    // switches left out are named in one message after the others were
    // sent; the writes started are followed until each one's report.
    // Returns the number started.
    int SendEach(const std::function<TWriteFor(Vesk::TDevice*)>& make, Vesk::TWizard* callback = nullptr);
    // The same block (one record, records and their count, a head with its
    // rows) to every selected switch.
    template <class S, class... D>
    int SendToSelected(const D&... block)
    {
        return SendEach([&](Vesk::TDevice*) { return WriteOf<S>(block...); });
    }
    // The same block to every selected switch whose model has `ports` ports
    // (a block sized by the port count); another port count is named.
    template <class S, class... D>
    int SendToSelectedOfPorts(int ports, const D&... block)
    {
        return SendEach([&](Vesk::TDevice* device) {
            return device->GetPortNum() == ports ? WriteOf<S>(block...) : LeaveOut(kLeftOtherPortCount);
        });
    }
    // A block made for each switch from its own read P, for pages that send
    // values they do not show: `make(own, device)` gives the TWriteFor; a
    // switch without its read gets nothing and is named.
    template <class P, class Make>
    int SendOwn(Make make, Vesk::TWizard* callback = nullptr)
    {
        return SendEach(
            [&](Vesk::TDevice* device) -> TWriteFor {
                const P* own = ValidProperty<P>(device);
                if (!own)
                    return LeaveOut(kLeftNotRead);
                return make(*own, device);
            },
            callback);
    }

    // One write the page makes for a switch of its own choosing (a plan of
    // its own for each switch, not the selection's block), followed as
    // SendEach follows its writes. Whether it started.
    bool StartWrite(std::unique_ptr<Vesk::TSession> session, Vesk::TDevice* device, Vesk::TWizard* callback = nullptr);
    // The write following of Notify, for a page with a Notify of its own:
    // true when the report was of one of the page's writes (a failed one is
    // named once the reports of this turn of the event loop are in).
    bool FollowWrite(Vesk::TDevice* device, Vesk::u16 code, Vesk::u16 status);

    // Control builders: the object name is the control's component name.
    QLineEdit* NewEdit(const char* name, QWidget* parent = nullptr, int maxLength = 0);
    QLineEdit* NewPasswordEdit(const char* name, QWidget* parent = nullptr);
    QPushButton* NewButton(const char* name, const QString& caption, const char* glyph, QWidget* parent = nullptr);
    QLabel* NewLabel(const char* name, const QString& caption, QWidget* buddy, QWidget* parent = nullptr);
    QCheckBox* NewCheck(const char* name, const QString& caption, QWidget* parent = nullptr);
    QRadioButton* NewRadio(const char* name, const QString& caption, QWidget* parent = nullptr);
    // Return clicks it while it is enabled (Escape too with cancel).
    void MakeDefaultButton(QPushButton* button, bool cancel = false);

private:
    TModuleCallback& m_Shell;
    QString m_Title;
    std::vector<std::pair<Vesk::u16, std::function<int()>>> m_Gets;
    std::vector<QWidget*> m_Inputs;
    std::vector<QWidget*> m_WriteInputs;
    bool m_ReadComplete = false;
    Vesk::u16 m_ReportStatus = 0;
    // Names the failed writes of this turn, then the page reads the
    // switches again.
    void ReportFailedWrites();
    TWriteFollow m_Writes;
    std::vector<TNamedOutcome> m_FailedWrites;
    bool m_TargetWriteFailed = false;
    // Texts boxed during the current Notify: a page's own fallback message
    // and the read failure are the same box, shown once.
    bool m_InNotify = false;
    QStringList m_NotifyBoxes;
    // "Retrieve device info failed!" was shown and no read has come in since.
    bool m_ReadFailureTold = false;
};

template <class S>
void TPage::AddGet(Vesk::u16 replyCode)
{
    AddGetQuery(replyCode, [this] { return QuerySelected<S>(nullptr); });
}

} // namespace Pages
