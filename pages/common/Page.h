// The base of the configuration pages: the standard Notify filter, Refresh
// through the page's Gets, the inputs enabled by whether there is a target
// device, and the few control builders and messages pages share. A page is
// then its controls, its Fill and its Apply.
#pragma once

#include "app/api/Module.h"
#include "app/api/PageRegistry.h"
#include "platform/qt/ShellServices.h"

#include "pages/common/PageHelpers.h"
#include "protocol/VeskDevice.h"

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
    // anything else changes nothing. The status is never looked at.
    void Notify(Vesk::TDevice* device, Vesk::u16 code, Vesk::u16 status) override;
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
    template <class S, class D>
    int SendToSelected(const D& record, Vesk::TWizard* callback = nullptr)
    {
        return Pages::SendToSelected<S>(m_Shell, record, callback);
    }
    template <class S, class Row>
    int SendToSelected(const Row* rows, int count, Vesk::TWizard* callback = nullptr)
    {
        return Pages::SendToSelected<S>(m_Shell, rows, count, callback);
    }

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
};

template <class S>
void TPage::AddGet(Vesk::u16 replyCode)
{
    AddGetQuery(replyCode, [this] { return QuerySelected<S>(nullptr); });
}

} // namespace Pages
