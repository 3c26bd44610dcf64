/*
 * Lays out a grid page with the target device's identity, the four editable system texts, a
 * location-alert row and a web button. The constructor registers two gets. Fill then hides or
 * shows the hardware row and hands the target to ShowAlert and ShowSettings, which copy any valid
 * properties into the controls. Apply checks that each text fits its 256-byte field before sending
 * all four to the selection. Web and the icon open one http page per target device, and the two
 * alert buttons send on or off to the selected devices.
 */
#include "pages/system/ModuleBasics_Settings.h"

#include "pages/common/AddressText.h"
#include "pages/common/ValidProperty.h"
#include "pages/system/SystemPageParts.h"

#include "platform/qt/Bitmaps.h"

#include "protocol/VeskProperty.h"
#include "protocol/features/VeskBasicsSettings.h"
#include "protocol/features/VeskLocationAlert.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QUrl>

namespace {

// Each text travels in a 256-byte field; a text that fills it has no terminator.
constexpr int kTextField = 256;

// QString::fromStdString reads the bytes as UTF-8.
QString Text(const std::string& s) { return QString::fromStdString(s); }

} // namespace

// The four TDeviceText members are initialised in declaration order, each wrapping a new edit and
// the 256-byte limit. The body then takes those same edits back through Edit().
TModuleBasicsSettings::TModuleBasicsSettings(const TPageContext& context)
    : TPage(context, "TModuleBasicsSettings", "Switch Setting"), m_NameText(NewEdit("m_Name"), kTextField),
      m_DescText(NewEdit("m_Desc"), kTextField), m_LocationText(NewEdit("m_Location"), kTextField),
      m_ContactText(NewEdit("m_Contact"), kTextField)
{
    m_Icon = new QToolButton(this);
    m_Icon->setObjectName("m_Icon");
    m_Icon->setAutoRaise(true);
    m_Icon->setIcon(LoadBitmap("RC_BITMAP_32X32_DEVICE"));
    m_Icon->setIconSize(QSize(32, 32));
    m_Icon->setCursor(Qt::PointingHandCursor);
    m_Icon->setToolTip("Open web");
    m_Type = NewEdit("m_Type");
    m_Type->setReadOnly(true);
    m_Name = m_NameText.Edit();
    m_Location = m_LocationText.Edit();
    m_Contact = m_ContactText.Edit();
    m_Desc = m_DescText.Edit();
    // The value labels have no buddy. The loop below makes them mouse-selectable so their values
    // can be copied.
    m_OID = NewLabel("m_OID", QString(), nullptr);
    m_MAC = NewLabel("m_MAC", QString(), nullptr);
    m_FVer = NewLabel("m_FVer", QString(), nullptr);
    m_KVer = NewLabel("m_KVer", QString(), nullptr);
    m_HVer = NewLabel("m_HVer", QString(), nullptr);
    for (QLabel* value : {m_OID, m_MAC, m_FVer, m_KVer, m_HVer})
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QLabel* nameLabel = NewLabel("m_NameLabel", "System &Name:", m_Name);
    QLabel* locationLabel = NewLabel("m_LocationLabel", "System &Location:", m_Location);
    QLabel* contactLabel = NewLabel("m_ContactLabel", "System &Contact:", m_Contact);
    QLabel* descLabel = NewLabel("m_DescLabel", "System &Description:", m_Desc);
    QLabel* oidLabel = NewLabel("m_OIDLabel", "System OID:", nullptr);
    QLabel* macLabel = NewLabel("m_MACLabel", "Device MAC:", nullptr);
    QLabel* fverLabel = NewLabel("m_FVerLabel", "Firmware Version:", nullptr);
    QLabel* kverLabel = NewLabel("m_Label8", "Kernel Version:", nullptr);
    // Unlike the other labels, m_Label9 is kept as a member because Fill hides it together with
    // m_HVer.
    m_Label9 = NewLabel("m_Label9", "Hardware Version:", nullptr);

    m_AlertOn = NewButton("Button1", "Enable Location Alert", nullptr);
    m_AlertOff = NewButton("Button2", "Disable Location Alert", nullptr);
    m_AlertLabel = NewLabel("Label1", "Alert State:", nullptr);
    m_AlertState = NewLabel("Label2", "Disable", nullptr);
    // The alert row starts hidden. ShowAlert shows it only once a valid alert property is present.
    for (QWidget* w : std::initializer_list<QWidget*>{m_AlertOn, m_AlertOff, m_AlertLabel, m_AlertState})
        w->hide();
    m_Web = NewButton("m_Web", "&Web", "RC_BITMAP_16X16_INTERNET");
    m_Apply = NewButton("m_Apply", "&Apply", "RC_BITMAP_16X16_ACCEPT");
    MakeDefaultButton(m_Apply);

    auto* grid = new QGridLayout(this);
    grid->addWidget(m_Icon, 0, 0);
    grid->addWidget(m_Type, 0, 1);
    // Each pair fills one row, starting at row 1 because row 0 holds the icon and type. After the
    // loop row is 10, so the alert row lands at 10, the buttons at 11 and the stretch at row 12.
    const std::pair<QWidget*, QWidget*> rows[] = {
        {nameLabel, m_Name}, {locationLabel, m_Location}, {contactLabel, m_Contact},
        {descLabel, m_Desc}, {oidLabel, m_OID},           {macLabel, m_MAC},
        {fverLabel, m_FVer}, {kverLabel, m_KVer},         {m_Label9, m_HVer},
    };
    int row = 1;
    for (const auto& [label, value] : rows) {
        grid->addWidget(label, row, 0);
        grid->addWidget(value, row++, 1);
    }
    auto* alert = new QHBoxLayout;
    alert->addWidget(m_AlertLabel);
    alert->addWidget(m_AlertState);
    alert->addWidget(m_AlertOn);
    alert->addWidget(m_AlertOff);
    alert->addStretch(1);
    grid->addLayout(alert, row++, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_Web);
    buttons->addStretch(1);
    buttons->addWidget(m_Apply);
    grid->addLayout(buttons, row++, 0, 1, 2);
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(1, 1);

    // The alert buttons act on the selection too: without one they rest.
    // They send a state of their own, not the read texts, so they need no read.
    AddInputs({m_Icon,       m_Type,    m_Name,    m_Location, m_Contact, m_Desc,    nameLabel, locationLabel,
               contactLabel, descLabel, m_OID,     m_MAC,      m_FVer,    m_KVer,    m_HVer,    oidLabel,
               macLabel,     fverLabel, kverLabel, m_Label9,   m_Web,     m_AlertOn, m_AlertOff});
    // Apply stays out of AddInputs and goes through AddWriteInputs instead. EventOnApplyClick
    // still checks WriteAllowed on its own.
    AddWriteInputs({m_Apply});
    // One get is registered for the alert property that ShowAlert peeks and one for the settings
    // property that ShowSettings peeks.
    AddGet<Vesk::TSessionLocationAlertGet>(Vesk::kCmdLocationAlertGet);
    AddGet<Vesk::TSessionBasicsSettingsGet>(Vesk::kCmdBasicsSettingsGet);

    connect(m_Apply, &QPushButton::clicked, this, [this] { EventOnApplyClick(); });
    connect(m_Web, &QPushButton::clicked, this, [this] { EventOnWebClick(); });
    // The icon and the Web button share one handler.
    connect(m_Icon, &QToolButton::clicked, this, [this] { EventOnWebClick(); });
    connect(m_AlertOn, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(m_AlertOff, &QPushButton::clicked, this, [this] { Button2Click(); });
}

void TModuleBasicsSettings::Fill(Vesk::TDevice* target)
{
    // A null target leaves every control as it was.
    if (!target)
        return;
    // The hardware version row belongs to the device shown, whichever node
    // the notification named.
    const int type = target->GetModelType();
    // Model types 3 and 4 hide the hardware version label and value; every other type shows both.
    const bool hardwareRow = type != 3 && type != 4;
    m_Label9->setVisible(hardwareRow);
    m_HVer->setVisible(hardwareRow);
    // ShowSettings can return early, so the alert and the type name are set before it runs.
    ShowAlert(target);
    m_Type->setText(Text(target->GetTypeName()));
    ShowSettings(target);
}

void TModuleBasicsSettings::ShowAlert(Vesk::TDevice* target)
{
    // A missing property and an invalid one are treated the same: either hides the whole alert
    // row.
    const auto* alert = Vesk::PeekProperty<Vesk::TPropertyLocationAlert>(target);
    const bool known = alert && alert->valid;
    for (QWidget* w : std::initializer_list<QWidget*>{m_AlertOn, m_AlertOff, m_AlertLabel, m_AlertState})
        w->setVisible(known);
    if (known)
        m_AlertState->setText(alert->on ? "Enable" : "Disable");
}

void TModuleBasicsSettings::ShowSettings(Vesk::TDevice* target)
{
    // The MAC comes from the device object, so it is shown even when the settings property is
    // missing or invalid.
    m_MAC->setText(Text(target->GetMac().ToString()));
    const auto* sys = Vesk::PeekProperty<Vesk::TPropertyBasicsSettings>(target);
    // Without valid settings, the four texts and the four read-only values are cleared, and
    // SetReadComplete is not called.
    if (!sys || !sys->valid) {
        for (Pages::TDeviceText* text : {&m_NameText, &m_DescText, &m_LocationText, &m_ContactText})
            text->Clear();
        for (QLabel* label : {m_OID, m_FVer, m_KVer, m_HVer})
            label->clear();
        return;
    }
    // The name is taken from the device object; the other three texts come from the property.
    m_NameText.Show(target->GetName());
    m_DescText.Show(sys->description);
    m_LocationText.Show(sys->location);
    m_ContactText.Show(sys->contact);
    m_OID->setText(Text(Vesk::FormatObjectId(sys->objectId)));
    m_FVer->setText(Text(Vesk::FormatVersion(sys->firmwareVersion)));
    m_KVer->setText(Text(Vesk::FormatVersion(sys->kernelVersion)));
    m_HVer->setText(Text(Vesk::FormatHardwareVersion(sys->hardwareVersion)));
    // The read is marked complete only after a valid settings property has been shown.
    SetReadComplete(true);
}

void TModuleBasicsSettings::EventOnApplyClick()
{
    // Fields are checked in the order Name, Desc, Location, Contact. The first one that doesn't
    // fit takes focus, and nothing is sent.
    if (!WriteAllowed())
        return;
    for (const Pages::TDeviceText* text : {&m_NameText, &m_DescText, &m_LocationText, &m_ContactText})
        if (!text->Fits()) {
            text->Edit()->setFocus();
            Message(QString("The text is longer than its field of %1 bytes!").arg(kTextField));
            return;
        }
    // The four texts as shown go to every selected switch; a text not edited
    // goes as the shown switch gave it, byte for byte.
    SendToSelected<Vesk::TSessionBasicsSettingsSet>(Vesk::TBasicsSettingsRecord{
        m_NameText.Bytes(), m_DescText.Bytes(), m_LocationText.Bytes(), m_ContactText.Bytes()});
}

void TModuleBasicsSettings::EventOnWebClick()
{
    // Without shell services nothing is opened.
    TShellServices* services = Services();
    if (!services)
        return;
    // The address goes in as the URL's host, never as text to be parsed.
    for (Vesk::TDevice* device : TargetDevices()) {
        QUrl url;
        url.setScheme("http");
        url.setHost(Pages::DottedIp(device->GetIp()));
        services->OpenUrl(url);
    }
}

// Button1 sends "on" and Button2 sends "off" to every selected device. Neither depends on the
// state that was read.
void TModuleBasicsSettings::Button1Click() { SendToSelected<Vesk::TSessionLocationAlertSet>(true); }

void TModuleBasicsSettings::Button2Click() { SendToSelected<Vesk::TSessionLocationAlertSet>(false); }
