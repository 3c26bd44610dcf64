// The base of the configuration pages: the standard Notify filter, Refresh
// through the page's Gets, the inputs enabled by whether there is a target
// device, and the few control builders and messages pages share. A page is
// then its controls, its Fill and its Apply.
#pragma once

#include "app/api/Module.h"
#include "app/api/PageRegistry.h"
#include "app/api/ReportWatch.h"
#include "platform/qt/ShellServices.h"

#include "pages/common/LeaveCauses.h"
#include "pages/common/PageHelpers.h"
#include "pages/common/SelectedSend.h"
#include "protocol/VeskDevice.h"

#include <QStringList>
#include <QWidget>

#include <functional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class QCheckBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace Pages {

class TPage : public QWidget, public TModule, private TReportWatcher {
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
    // The page is left; the writes it started are still followed to their
    // reports, and a failed one is named wherever the operator is then.
    bool Deactivate(bool force) override;
    // Starts the page's Gets in order; the last count.
    int Refresh(bool flag) override;
    // The page's own Gets: the host's wait ends on a failure of one of them.
    bool WaitsFor(Vesk::u16 code) override;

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
    // switches left out are named in one message once the handler is done;
    // the writes started are followed until each one's own report, and the
    // failed ones are named together once all have reported. Returns the
    // number of switches a write was started on.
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
            const QString why = OtherPortCount(device, ports);
            return why.isEmpty() ? WriteOf<S>(block...) : LeaveOut(why);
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
    // SendOwn for a block the switch's model must fit: `model(device)` gives
    // what the model lacks (empty when it fits), named before the read is
    // looked at (a Refresh would not help it).
    template <class P, class ModelCause, class Make>
    int SendOwnOfModel(ModelCause model, Make make)
    {
        return SendEach([&](Vesk::TDevice* device) -> TWriteFor {
            const P* own = ValidProperty<P>(device);
            if (const QString why = TLeaveCauses().Model(model(device)).Read(own).Cause(); !why.isEmpty())
                return LeaveOut(why);
            return make(*own, device);
        });
    }
    // SendOwnOfModel for a block sized by the port count.
    template <class P, class Make>
    int SendOwnOfPorts(int ports, Make make)
    {
        return SendOwnOfModel<P>([ports](const Vesk::TDevice* device) { return OtherPortCount(device, ports); },
                                 make);
    }

    // One write the page makes for a switch of its own choosing (a plan of
    // its own for each switch, not the selection's block), followed as
    // SendEach follows its writes. Whether it started.
    bool StartWrite(std::unique_ptr<Vesk::TSession> session, Vesk::TDevice* device, Vesk::TWizard* callback = nullptr);
    // A run the page follows in a list of its own (transfers, saves): while
    // it is on, every switch deleted (a Discovery deletes them all) comes to
    // RunDeviceGone, wherever the operator is. A switch's part of the run
    // that it cut is named with RunCut (once: the page ends its rows then):
    // in one box once the handler is done, with the page's caption.
    void FollowRun(bool on);
    virtual void RunDeviceGone(const Vesk::TDevice*) {}
    void RunCut(const Vesk::TDevice* device, const QString& what);
    // Whether the report Notify is handling ends one of the page's writes
    // (rather than being a read): a page with a Notify of its own asks.
    bool IsOwnWriteReport() const;

    // Control builders: the object name is the control's component name.
    QLineEdit* NewEdit(const char* name, QWidget* parent = nullptr, int maxLength = 0);
    QLineEdit* NewPasswordEdit(const char* name, QWidget* parent = nullptr);
    QPushButton* NewButton(const char* name, const QString& caption, const char* glyph, QWidget* parent = nullptr);
    QLabel* NewLabel(const char* name, const QString& caption, QWidget* buddy, QWidget* parent = nullptr);
    QCheckBox* NewCheck(const char* name, const QString& caption, QWidget* parent = nullptr);
    QRadioButton* NewRadio(const char* name, const QString& caption, QWidget* parent = nullptr);
    // Return or Enter that no control of the page takes clicks it while it
    // is enabled and not hidden (Escape too with cancel). An open drop-down
    // list keeps its keys: Enter there only chooses the item.
    void MakeDefaultButton(QPushButton* button, bool cancel = false);
    void keyPressEvent(QKeyEvent* event) override;

private:
    TModuleCallback& m_Shell;
    QString m_Title;
    std::vector<std::pair<Vesk::u16, std::function<int()>>> m_Gets;
    std::vector<QWidget*> m_Inputs;
    std::vector<QWidget*> m_WriteInputs;
    std::vector<std::pair<QPushButton*, bool>> m_DefaultButtons; // with whether Escape clicks it
    bool m_ReadComplete = false;
    Vesk::u16 m_ReportStatus = 0;
    // Every report, shown or not: ends the page's write its session carried.
    void OnReport(Vesk::TDevice* device, Vesk::u16 code, Vesk::u16 status, Vesk::u64 session) override;
    // A switch deleted while writes to it wait: they end, named as such.
    void OnDeviceGone(const Vesk::TDevice* device) override;
    // The writes started in one turn of the event loop (one Apply, one
    // button press) are one send: its failures are told in one message once
    // every one of its writes has reported.
    int TurnSend();
    void EndTurnSend();
    void WriteFailed(int send, const Vesk::TDevice* device, const QString& what);
    void SendMayBeDone(int send);
    // The caption of the page's tree node the operator chose, else its title.
    QString Caption() const;
    // The switches left out and the failed writes are told once the handler
    // that sent is done; a failed write of the shown switch then reads the
    // page again.
    void PostOutcomes();
    void TellOutcomes();
    struct TSendOutcome {
        QString page; // the caption when it was sent
        std::vector<TNamedOutcome> failed;
        std::unordered_set<Vesk::u64> named; // a switch is named once per send
    };
    TWriteFollow m_Writes;
    std::unordered_map<int, TSendOutcome> m_Sends;
    int m_LastSend = 0;        // numbers the page's sends
    int m_TurnSend = 0;        // the send of this turn of the event loop, 0 before its first write
    Vesk::u64 m_OwnReport = 0; // the report that last ended one of the writes
    std::vector<TNamedOutcome> m_LeftOut;
    std::vector<std::pair<QString, std::vector<TNamedOutcome>>> m_DoneFailures; // by page caption
    bool m_OutcomesPosted = false;
    bool m_FollowsRun = false;
    std::vector<std::pair<QString, std::vector<TNamedOutcome>>> m_RunCuts; // by page caption
    bool m_TargetWriteFailed = false;
    // Between its entry (a read or Notify) and Deactivate: only then does
    // the page open a box of its own (a failed write is told anyway).
    bool m_Shown = false;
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
