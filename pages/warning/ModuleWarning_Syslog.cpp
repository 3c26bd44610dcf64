#include "pages/warning/ModuleWarning_Syslog.h"

#include "pages/common/AddressText.h"

#include "protocol/VeskAddress.h"
#include "protocol/VeskProperty.h"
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
    AddGet<Vesk::TSessionWarningSyslogGet>(Vesk::kCmdWarningSyslogGet);
    connect(m_Mode, &QComboBox::currentIndexChanged, this, [this] { EventOnModeChange(); });
    connect(m_Address, &QLineEdit::textChanged, this, [this] { EventOnAddressChange(); });
    connect(m_Address, &QLineEdit::editingFinished, this, [this] { EventOnAddressExit(); });
    connect(m_Apply, &QPushButton::clicked, this, [this] { EventOnApplyClick(); });
}

void TModuleWarningSyslog::Fill(Vesk::TDevice* target)
{
    m_Mode->setCurrentIndex(0);
    m_Address->setText("0.0.0.0");
    m_ServerAddr = 0;
    const auto* syslog = target ? Vesk::PeekProperty<Vesk::TPropertyWarningSyslog>(target) : nullptr;
    if (syslog && syslog->valid) {
        // Mode 4, which the page does not offer, shows as "Both", the mode
        // that keeps every function of the device on.
        m_Mode->setCurrentIndex(static_cast<int>(std::min<Vesk::u32>(syslog->mode, Vesk::kSyslogBoth)));
        m_ServerAddr = syslog->server;
        m_Address->setText(Pages::DottedIp(m_ServerAddr));
    }
    EventOnModeChange();
    if (!target)
        m_Apply->setEnabled(false);
}

void TModuleWarningSyslog::EventOnModeChange()
{
    const bool address = m_Mode->currentIndex() > 1;
    m_Label2->setEnabled(address);
    m_Address->setEnabled(address);
    if (address)
        EventOnAddressChange();
    else
        m_Apply->setEnabled(true);
}

void TModuleWarningSyslog::EventOnAddressChange()
{
    m_ServerAddr = Pages::TypedIp(m_Address);
    if (m_Address->isEnabled())
        m_Apply->setEnabled(Vesk::IsValidHostIp(m_ServerAddr));
}

void TModuleWarningSyslog::EventOnAddressExit() { m_Address->setText(Pages::DottedIp(m_ServerAddr)); }

void TModuleWarningSyslog::EventOnApplyClick()
{
    Vesk::TWarningSyslogRecord record;
    record.mode = static_cast<Vesk::u8>(std::max(m_Mode->currentIndex(), 0));
    record.server = m_ServerAddr;
    SendToSelected<Vesk::TSessionWarningSyslogSet>(record);
}
