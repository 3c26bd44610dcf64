#include "pages/common/Page.h"

#include "app/api/ModuleCallback.h"
#include "pages/common/PageMessages.h"

#include "platform/qt/Bitmaps.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>

namespace Pages {

QString ErrorText(Vesk::u16 status) { return QString::asprintf("Error: 0x%04x", status); }

TPage::TPage(const TPageContext& context, const QString& className, const QString& title)
    : QWidget(context.host), m_Shell(*context.shell), m_Title(title)
{
    setObjectName(className);
    hide();
}

TPage::~TPage() = default;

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
    const bool ownWrite = FollowWrite(device, code, status);
    m_ReportStatus = status;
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
    m_Writes.Clear();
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
    if (!leftOut.empty())
        Message(LeftOutText(leftOut));
    return count;
}

bool TPage::StartWrite(std::unique_ptr<Vesk::TSession> session, Vesk::TDevice* device, Vesk::TWizard* callback)
{
    const auto* general = dynamic_cast<const Vesk::TSessionGeneralBase*>(session.get());
    const int command = general ? general->GetCommand() : -1;
    const Vesk::TMacAddr mac = device ? device->GetMac() : Vesk::TMacAddr();
    if (!Vesk::TSession::Start(std::move(session), device, callback))
        return false;
    if (command >= 0)
        m_Writes.Add(mac, static_cast<Vesk::u16>(command));
    return true;
}

bool TPage::FollowWrite(Vesk::TDevice* device, Vesk::u16 code, Vesk::u16 status)
{
    if (!m_Writes.Take(device, code))
        return false;
    if (status == Vesk::kStatusOk)
        return true;
    // The reports of one turn (the time-outs of one Apply fire together)
    // make one message.
    if (m_FailedWrites.empty())
        QMetaObject::invokeMethod(
            this, [this] { ReportFailedWrites(); }, Qt::QueuedConnection);
    m_FailedWrites.push_back({SwitchName(device), WriteStatusText(status)});
    if (IsTargetDevice(device))
        m_TargetWriteFailed = true;
    return true;
}

void TPage::ReportFailedWrites()
{
    const QString text = FailedWritesText(m_FailedWrites);
    const bool reread = m_TargetWriteFailed;
    m_FailedWrites.clear();
    m_TargetWriteFailed = false;
    if (text.isEmpty())
        return;
    // The shown switch's page shows what it holds now, not what was typed
    // (a read that fails then is told anew).
    if (reread && isVisible()) {
        m_ReadFailureTold = false;
        Refresh(true);
    }
    Message(text);
}

int TPage::Refresh(bool)
{
    m_ReadFailureTold = false;
    int count = 0;
    for (const auto& get : m_Gets)
        count = get.second();
    return count;
}

void TPage::Message(const QString& text)
{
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

void TPage::MakeDefaultButton(QPushButton* button, bool cancel)
{
    std::vector<QKeySequence> keys = {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)};
    if (cancel)
        keys.emplace_back(Qt::Key_Escape);
    for (const QKeySequence& key : keys) {
        auto* shortcut = new QShortcut(key, this);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, button, [button] {
            if (button->isEnabled() && !button->isHidden())
                button->click();
        });
    }
}

} // namespace Pages
