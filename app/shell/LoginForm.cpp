/*
 * Builds the login dialog and the auto-logout dialog, and keeps the program-wide never-logout
 * flag. The login dialog only collects text: the caller reads UserName and TakePassword after it
 * closes, and the Login button is enabled or disabled from the user name field as either field
 * changes. The auto-logout dialog has no OK or Cancel; each spin box or check box change is pushed
 * out at once, to Vesk::SetAutoLogoutSeconds and to the flag, and its constructor pushes the
 * starting values the same way.
 */
#include "app/shell/LoginForm.h"

#include "platform/qt/Bitmaps.h"
#include "protocol/VeskDevice.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Written only through SetNeverLogout, which the auto-logout dialog calls on every toggle and once
// from its constructor, so it starts false.
bool g_NeverLogout = false;

// The most characters either credential edit accepts, the user name and the password alike.
constexpr int kCredentialLength = 16;

// The caption is made the edit's buddy, so the mnemonic in the label (Alt+U, Alt+P) moves focus to
// the edit; both widgets belong to parent and go with it.
QLineEdit* NewEdit(QWidget* parent, const char* name, QFormLayout* form, const QString& label)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMaxLength(kCredentialLength);
    auto* caption = new QLabel(label, parent);
    caption->setBuddy(edit);
    form->addRow(caption, edit);
    return edit;
}

QPushButton* NewButton(QWidget* parent, const char* name, const QString& text, const char* glyph)
{
    auto* button = new QPushButton(QIcon(LoadBitmap(glyph)), text, parent);
    button->setObjectName(name);
    return button;
}

} // namespace

// Login is the default button, so Enter in either edit accepts the dialog.
TLoginForm::TLoginForm(QWidget* parent) : QDialog(parent)
{
    setObjectName("TLoginForm");
    setWindowTitle("Login");
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(this);
    group->setObjectName("m_GroupBox");
    auto* form = new QFormLayout(group);
    m_Username = NewEdit(group, "m_Username", form, "&Username:");
    m_Password = NewEdit(group, "m_Password", form, "&Password:");
    m_Password->setEchoMode(QLineEdit::Password);
    layout->addWidget(group);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_Cancel = NewButton(this, "m_Cancel", "&Cancel", "RC_BITMAP_16X16_CANCEL");
    m_Login = NewButton(this, "m_Login", "&Login", "RC_BITMAP_16X16_LOGIN");
    m_Login->setDefault(true);
    buttons->addWidget(m_Cancel);
    buttons->addWidget(m_Login);
    layout->addLayout(buttons);
    connect(m_Login, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_Username, &QLineEdit::textChanged, this, &TLoginForm::EventOnUsernameChange);
    connect(m_Password, &QLineEdit::textChanged, this, &TLoginForm::EventOnUsernameChange);
}

// Only the user name decides: an empty password still allows Login.
void TLoginForm::EventOnUsernameChange() { m_Login->setEnabled(!m_Username->text().isEmpty()); }

void SetNeverLogout(bool on) { g_NeverLogout = on; }

bool GetNeverLogout() { return g_NeverLogout; }

TAutoLogoutForm::TAutoLogoutForm(QWidget* parent) : QDialog(parent)
{
    setObjectName("TAutoLogoutForm");
    setWindowTitle("AutoLogout Time");
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    auto* label2 = new QLabel("Auto Logout time", this);
    label2->setObjectName("Label2");
    m_Interval = new QSpinBox(this);
    m_Interval->setObjectName("m_Interval");
    // Seconds from 30 to 300, starting at the upper bound.
    m_Interval->setRange(30, 300);
    m_Interval->setValue(300);
    auto* label1 = new QLabel("sec", this);
    label1->setObjectName("Label1");
    row->addWidget(label2);
    row->addWidget(m_Interval);
    row->addWidget(label1);
    layout->addLayout(row);
    m_NeverLogout = new QCheckBox("Never Logout", this);
    m_NeverLogout->setObjectName("CheckBox1");
    layout->addWidget(m_NeverLogout);
    // Laid out for its few controls alone, the dialog is narrower than its
    // caption and the title bar cuts it ("AutoLo... t Time"): it is made wide
    // enough for the caption (bold, as title bars show it) beside the title
    // bar's icon, its three buttons and the caption's margins, each about a
    // title bar's height wide.
    QFont titleFont = font();
    titleFont.setBold(true);
    const int titleRoom = 5 * style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
    setMinimumWidth(QFontMetrics(titleFont).horizontalAdvance(windowTitle()) + titleRoom);
    // Every change applies at once; the dialog has no OK or Cancel.
    connect(m_Interval, &QSpinBox::valueChanged, this, &TAutoLogoutForm::EventOnIntervalChange);
    connect(m_NeverLogout, &QCheckBox::toggled, this, &TAutoLogoutForm::EventOnNeverLogoutClick);
    // Pushes the defaults (300 seconds, never-logout off). onNeverLogoutChange is still empty
    // here, since an owner can only assign it after construction, so only the flag is set.
    EventOnIntervalChange();
    EventOnNeverLogoutClick();
}

// The spin box range keeps the value between 30 and 300, so the cast to an unsigned type never
// sees a negative number.
void TAutoLogoutForm::EventOnIntervalChange() { Vesk::SetAutoLogoutSeconds(static_cast<Vesk::u32>(m_Interval->value())); }

void TAutoLogoutForm::EventOnNeverLogoutClick()
{
    SetNeverLogout(m_NeverLogout->isChecked());
    if (onNeverLogoutChange)
        onNeverLogoutChange();
}

QString TLoginForm::UserName() const { return m_Username->text(); }

// The text is copied out before the edit is cleared, so a second call returns an empty string.
QString TLoginForm::TakePassword()
{
    QString typed = m_Password->text();
    m_Password->setText(QString());
    return typed;
}
