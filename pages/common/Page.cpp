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

void TPage::Notify(Vesk::TDevice* device, Vesk::u16 code, Vesk::u16)
{
    if (!Passes(device, code))
        return;
    Vesk::TDevice* target = TargetDevice();
    m_ReadComplete = false;
    EnableInputs(target != nullptr);
    Fill(target);
    show();
}

bool TPage::Deactivate(bool)
{
    hide();
    return true;
}

int TPage::Refresh(bool)
{
    int count = 0;
    for (const auto& get : m_Gets)
        count = get.second();
    return count;
}

void TPage::Message(const QString& text)
{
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
