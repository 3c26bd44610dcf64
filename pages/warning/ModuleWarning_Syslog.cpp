#include "pages/warning/ModuleWarning_Syslog.h"

#include "pages/common/AddressText.h"
#include "pages/common/KeptChoice.h"
#include "pages/common/ValidProperty.h"

#include "protocol/VeskAddress.h"
#include "protocol/features/VeskWarningSyslog.h"

#include <QGridLayout>

TModuleWarningSyslog::TModuleWarningSyslog(const TPageContext& context)
    : TPage(context, "TModuleWarningSyslog", "Syslog Settings")
{
    m_Mode = new QComboBox(this);
    m_Mode->setObjectName("m_Mode");
    m_Mode->addItems({"Disable", "Client Only", "Server Only", "Both"});
    m_Address = NewEdit("m_Address", nullptr, 15);
    QLabel* l1 = NewLabel("m_Label1", "&Mode:", m_Mode);
    m_Label2 = NewLabel("m_Label2", "Server IP &Address:", m_Address);
    m_Apply = NewButton("m_Apply", "&Apply", "RC_BITMAP_16X16_ACCEPT");
    MakeDefaultButton(m_Apply);
    auto* grid = new QGridLayout(this);
    grid->addWidget(l1, 0, 0);
    grid->addWidget(m_Mode, 0, 1);
    grid->addWidget(m_Label2, 1, 0);
    grid->addWidget(m_Address, 1, 1);
    grid->addWidget(m_Apply, 2, 1, Qt::AlignRight);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(3, 1);
    AddInputs({l1, m_Mode});
    AddWriteInputs({m_Apply});
    AddGet<Vesk::TSessionWarningSyslogGet>(Vesk::kCmdWarningSyslogGet);
    connect(m_Mode, &QComboBox::currentIndexChanged, this, [this] { EventOnModeChange(); });
    connect(m_Address, &QLineEdit::textChanged, this, [this] { EventOnAddressChange(); });
    connect(m_Address, &QLineEdit::editingFinished, this, [this] { EventOnAddressExit(); });
    connect(m_Apply, &QPushButton::clicked, this, [this] { EventOnApplyClick(); });
}

void TModuleWarningSyslog::SetApplyEnabled(bool on) { m_Apply->setEnabled(on && WriteAllowed()); }

void TModuleWarningSyslog::Fill(Vesk::TDevice* target)
{
    const auto* syslog = Pages::ValidProperty<Vesk::TPropertyWarningSyslog>(target);
    // A mode the page has no item for (4) shows as its number and goes back
    // as it came unless the operator chooses another.
    const Vesk::TPropertyWarningSyslog shown = syslog ? *syslog : Vesk::TPropertyWarningSyslog{};
    Pages::ShowChoice(m_Mode, shown.mode);
    m_ServerAddr = shown.server;
    m_Address->setText(Pages::DottedIp(m_ServerAddr));
    SetReadComplete(syslog != nullptr);
    EventOnModeChange();
}

void TModuleWarningSyslog::EventOnModeChange()
{
    // The address counts for "Server Only" and "Both"; a mode without an
    // item keeps the address it came with.
    const bool address = Pages::KnownChoice(m_Mode) && m_Mode->currentIndex() > 1;
    m_Label2->setEnabled(address);
    m_Address->setEnabled(address);
    if (address)
        EventOnAddressChange();
    else
        SetApplyEnabled(true);
}

void TModuleWarningSyslog::EventOnAddressChange()
{
    m_ServerAddr = Pages::TypedIp(m_Address);
    if (m_Address->isEnabled())
        SetApplyEnabled(Vesk::IsValidHostIp(m_ServerAddr));
}

void TModuleWarningSyslog::EventOnAddressExit() { m_Address->setText(Pages::DottedIp(m_ServerAddr)); }

void TModuleWarningSyslog::EventOnApplyClick()
{
    // Return reaches here too: the checks that keep Apply off hold for it.
    if (!WriteAllowed() || !m_Apply->isEnabled())
        return;
    // The mode and the address shown, to every switch alike.
    Vesk::TWarningSyslogRecord record;
    record.mode = static_cast<Vesk::u8>(Pages::ChoiceValue(m_Mode));
    record.server = m_ServerAddr;
    SendToSelected<Vesk::TSessionWarningSyslogSet>(record);
}
