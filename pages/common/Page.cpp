#include "pages/common/Page.h"

#include "app/api/ModuleCallback.h"
#include "pages/common/PageMessages.h"

#include "platform/qt/Bitmaps.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QKeyEvent>

#include <algorithm>
#include <utility>

namespace Pages {

QString ErrorText(Vesk::u16 status) { return QString::asprintf("Error: 0x%04x", status); }

TPage::TPage(const TPageContext& context, const QString& className, const QString& title)
    : QWidget(context.host), m_Shell(*context.shell), m_Title(title)
{
    setObjectName(className);
    hide();
}

TPage::~TPage() { UnwatchReports(this); }

void TPage::AddGetQuery(Vesk::u16 replyCode, std::function<int()> query)
{
    m_Gets.emplace_back(replyCode, std::move(query));
}

void TPage::AddInputs(std::initializer_list<QWidget*> controls) { m_Inputs.insert(m_Inputs.end(), controls); }

void TPage::EnableInputs(bool on)
{
    for (QWidget* w : m_Inputs)
        w->setEnabled(on);
    for (QWidget* w : m_WriteInputs)
        w->setEnabled(on && m_ReadComplete);
}

void TPage::AddWriteInputs(std::initializer_list<QWidget*> controls)
{
    m_WriteInputs.insert(m_WriteInputs.end(), controls);
}

void TPage::SetReadComplete(bool complete)
{
    m_ReadComplete = complete;
    const bool on = WriteAllowed();
    for (QWidget* w : m_WriteInputs)
        w->setEnabled(on);
}

bool TPage::WriteAllowed() const { return m_ReadComplete && TargetDevice() != nullptr; }

bool TPage::Passes(Vesk::TDevice* device, Vesk::u16 code)
{
    if (code == kPageEntered || code == kPageNodeRemoved)
        return true;
    for (const auto& get : m_Gets)
        if (get.first == code)
            return IsTargetDevice(device);
    return false;
}

void TPage::Notify(Vesk::TDevice* device, Vesk::u16 code, Vesk::u16 status)
{
    const bool ownWrite = IsOwnWriteReport();
    m_ReportStatus = status;
    m_Shown = true;
    if (!Passes(device, code))
        return;
    Vesk::TDevice* target = TargetDevice();
    const bool pageEvent = code == kPageEntered || code == kPageNodeRemoved;
    const bool targetRead = target && device == target && !pageEvent && !ownWrite;
    if (code == kPageEntered || (targetRead && status == Vesk::kStatusOk))
        m_ReadFailureTold = false;
    m_ReadComplete = false;
    EnableInputs(target != nullptr);
    m_InNotify = true;
    m_NotifyBoxes.clear();
    Fill(target);
    // A read of the shown switch that was refused or never answered (any
    // reply the filter lets through, its own Gets or a page's chained ones)
    // ends the wait as a failed read, whatever the page's own fallback
    // shows; what the page shows then, an earlier read's values included, is
    // not written back.
    if (targetRead && status != Vesk::kStatusOk) {
        SetReadComplete(false);
        Message(kRetrieveFailed);
    }
    m_InNotify = false;
    show();
}

bool TPage::Deactivate(bool)
{
    m_Shown = false;
    m_ReadFailureTold = false;
    hide();
    return true;
}

int TPage::SendEach(const std::function<TWriteFor(Vesk::TDevice*)>& make, Vesk::TWizard* callback)
{
    std::vector<TNamedOutcome> leftOut;
    int count = 0;
    for (Vesk::TDevice* device : TargetDevices()) {
        if (!device->IsLoggedIn()) {
            leftOut.push_back({SwitchName(device), kLeftNotLoggedIn});
            continue;
        }
        TWriteFor write = make(device);
        if (write.sessions.empty()) {
            leftOut.push_back({SwitchName(device), write.leftOut});
            continue;
        }
        const QString name = SwitchName(device);
        bool sent = false, refused = false;
        for (std::unique_ptr<Vesk::TSession>& session : write.sessions) {
            if (StartWrite(std::move(session), device, callback))
                sent = true;
            else
                refused = true;
        }
        if (refused)
            leftOut.push_back({name, kLeftNotSent});
        count += sent ? 1 : 0;
    }
    // Told once the handler is done: a box opened here would let the
    // read-back fill the page under the rest of the handler.
    if (!leftOut.empty()) {
        m_LeftOut.insert(m_LeftOut.end(), leftOut.begin(), leftOut.end());
        PostOutcomes();
    }
    return count;
}

bool TPage::StartWrite(std::unique_ptr<Vesk::TSession> session, Vesk::TDevice* device, Vesk::TWizard* callback)
{
    const Vesk::u64 serial = session ? session->GetSerial() : 0;
    const Vesk::TMacAddr mac = device ? device->GetMac() : Vesk::TMacAddr();
    if (!Vesk::TSession::Start(std::move(session), device, callback))
        return false;
    m_Writes.Add(serial, mac, TurnSend());
    WatchReports(this);
    return true;
}

int TPage::TurnSend()
{
    if (m_TurnSend == 0) {
        m_TurnSend = ++m_LastSend;
        m_Sends[m_TurnSend].page = Caption();
        // The send ends with this turn of the event loop: the writes of
        // one handler are one send however many blocks it sends.
        QMetaObject::invokeMethod(
            this, [this] { EndTurnSend(); }, Qt::QueuedConnection);
    }
    return m_TurnSend;
}

void TPage::EndTurnSend()
{
    SendMayBeDone(std::exchange(m_TurnSend, 0));
    // The handler is done: what it left out, and its failures when every
    // write has reported already, are told now.
    if (m_OutcomesPosted)
        TellOutcomes();
}

bool TPage::IsOwnWriteReport() const { return m_OwnReport != 0 && m_OwnReport == CurrentReport(); }

void TPage::OnReport(Vesk::TDevice* device, Vesk::u16, Vesk::u16 status, Vesk::u64 session)
{
    const int send = session ? m_Writes.Take(session) : 0;
    if (send == 0)
        return;
    m_OwnReport = CurrentReport();
    if (m_Writes.Empty() && !m_FollowsRun)
        UnwatchReports(this);
    if (status != Vesk::kStatusOk && device) {
        WriteFailed(send, device, WriteStatusText(status));
        // The shown switch's page shows what it holds now, not what was typed.
        if (IsTargetDevice(device)) {
            m_TargetWriteFailed = true;
            PostOutcomes();
        }
    }
    SendMayBeDone(send);
}

void TPage::OnDeviceGone(const Vesk::TDevice* device)
{
    if (!device)
        return;
    // Named once per send: the change may have been made when anything of
    // the send went out to the switch, and was not when nothing did.
    for (const TWriteFollow::TGone& gone : m_Writes.TakeAll(device->GetMac())) {
        WriteFailed(gone.send, device, gone.sent ? kWriteGone : kWriteGoneUnsent);
        SendMayBeDone(gone.send);
    }
    if (m_FollowsRun)
        RunDeviceGone(device);
    if (m_Writes.Empty() && !m_FollowsRun)
        UnwatchReports(this);
}

void TPage::FollowRun(bool on)
{
    m_FollowsRun = on;
    if (on)
        WatchReports(this);
    else if (m_Writes.Empty())
        UnwatchReports(this);
}

void TPage::RunCut(const Vesk::TDevice* device, const QString& what)
{
    if (what.isEmpty())
        return;
    const QString page = Caption();
    if (m_RunCuts.empty() || m_RunCuts.back().first != page)
        m_RunCuts.emplace_back(page, std::vector<TNamedOutcome>{});
    m_RunCuts.back().second.push_back({SwitchName(device), what});
    PostOutcomes();
}

void TPage::WriteFailed(int send, const Vesk::TDevice* device, const QString& what)
{
    TSendOutcome& outcome = m_Sends[send];
    // A switch is named once per send, however many packets of it failed.
    if (outcome.named.insert(device->GetMac().ToU64()).second)
        outcome.failed.push_back({SwitchName(device), what});
}

void TPage::SendMayBeDone(int send)
{
    if (send == 0 || send == m_TurnSend || m_Writes.Waits(send))
        return;
    const auto it = m_Sends.find(send);
    if (it == m_Sends.end())
        return;
    if (!it->second.failed.empty()) {
        m_DoneFailures.emplace_back(it->second.page, std::move(it->second.failed));
        PostOutcomes();
    }
    m_Sends.erase(it);
}

QString TPage::Caption() const
{
    // The page host gives the page the caption of the node it was chosen by.
    const QString caption = windowTitle().trimmed();
    return caption.isEmpty() ? m_Title.trimmed() : caption;
}

void TPage::PostOutcomes()
{
    if (m_OutcomesPosted)
        return;
    m_OutcomesPosted = true;
    QMetaObject::invokeMethod(
        this, [this] { TellOutcomes(); }, Qt::QueuedConnection);
}

void TPage::TellOutcomes()
{
    m_OutcomesPosted = false;
    const std::vector<TNamedOutcome> leftOut = std::exchange(m_LeftOut, {});
    const auto done = std::exchange(m_DoneFailures, {});
    const auto cuts = std::exchange(m_RunCuts, {});
    // The shown switch's page shows what it holds now, not what was typed
    // (a read that fails then is told anew); a page left reads anew when it
    // is shown next.
    if (std::exchange(m_TargetWriteFailed, false) && m_Shown && isVisible()) {
        m_ReadFailureTold = false;
        Refresh(true);
    }
    TShellServices* services = Services();
    if (!services)
        return;
    std::vector<TListText> texts{LeftOutText(leftOut)};
    for (const auto& [page, failed] : done)
        texts.push_back(FailedWritesText(page, failed));
    for (const auto& [page, cut] : cuts)
        texts.push_back(CutRunText(page, cut));
    for (const TListText& text : texts)
        if (!text.Empty())
            services->ListBox(this, text.text, text.details, TBoxIcon::Warning);
}

int TPage::Refresh(bool flag)
{
    if (flag)
        m_Shown = true;
    m_ReadFailureTold = false;
    int count = 0;
    for (const auto& get : m_Gets)
        count = get.second();
    return count;
}

bool TPage::WaitsFor(Vesk::u16 code)
{
    return std::any_of(m_Gets.begin(), m_Gets.end(), [code](const auto& get) { return get.first == code; });
}

void TPage::Message(const QString& text)
{
    // A page left opens no box of its own (its failed writes are told by
    // TellOutcomes).
    if (!m_Shown)
        return;
    // A failed read is told once until a read of the shown switch comes in
    // or the page is entered or read again: the reads after a refused change
    // (the switch's own and the page's) fail together.
    if (text == kRetrieveFailed) {
        if (m_ReadFailureTold)
            return;
        m_ReadFailureTold = true;
    }
    if (m_InNotify) {
        if (m_NotifyBoxes.contains(text))
            return;
        m_NotifyBoxes << text;
    }
    if (TShellServices* services = Services())
        services->MessageBox(this, text, QString(), TBoxButtons::Ok, TBoxIcon::Warning);
}

QLineEdit* TPage::NewEdit(const char* name, QWidget* parent, int maxLength)
{
    auto* edit = new QLineEdit(parent ? parent : this);
    edit->setObjectName(name);
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    return edit;
}

QLineEdit* TPage::NewPasswordEdit(const char* name, QWidget* parent)
{
    QLineEdit* edit = NewEdit(name, parent);
    edit->setEchoMode(QLineEdit::Password);
    return edit;
}

QPushButton* TPage::NewButton(const char* name, const QString& caption, const char* glyph, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent ? parent : this);
    button->setObjectName(name);
    if (glyph)
        button->setIcon(LoadBitmap(glyph));
    return button;
}

QLabel* TPage::NewLabel(const char* name, const QString& caption, QWidget* buddy, QWidget* parent)
{
    auto* label = new QLabel(caption, parent ? parent : this);
    label->setObjectName(name);
    if (buddy)
        label->setBuddy(buddy);
    return label;
}

QCheckBox* TPage::NewCheck(const char* name, const QString& caption, QWidget* parent)
{
    auto* check = new QCheckBox(caption, parent ? parent : this);
    check->setObjectName(name);
    return check;
}

QRadioButton* TPage::NewRadio(const char* name, const QString& caption, QWidget* parent)
{
    auto* radio = new QRadioButton(caption, parent ? parent : this);
    radio->setObjectName(name);
    return radio;
}

void TPage::MakeDefaultButton(QPushButton* button, bool cancel) { m_DefaultButtons.emplace_back(button, cancel); }

// A key reaches the page only when the control that has the focus left it
// alone: a line edit, a list or a closed drop-down pass Return on, while an
// open drop-down list, a window of its own, takes it to choose its item.
void TPage::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const bool escape = event->key() == Qt::Key_Escape;
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if ((enter || escape) && plain) {
        for (const auto& [button, cancel] : m_DefaultButtons) {
            if ((enter || cancel) && button->isEnabled() && !button->isHidden()) {
                event->accept();
                button->click();
                return;
            }
        }
    }
    QWidget::keyPressEvent(event);
}

} // namespace Pages
