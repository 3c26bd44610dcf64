/*
 * Edits a device's DHCP server: the on/off list, five addresses, and the lease time. AddressOf
 * maps each address edit to a TAddress slot. Each text change parses into m_Addresses, updates
 * m_Valid and re-evaluates Apply, and leaving an edit rewrites its text from the stored value.
 * Fill loads the read property, or zeros without one, and records both the controls (m_Filled) and
 * the raw read (m_Read). Apply then uses these so that a gateway, DNS server or lease the operator
 * left alone goes back exactly as read.
 */
#include "pages/system/ModuleBasics_Dhcp.h"

#include "pages/common/AddressText.h"
#include "pages/common/ValidProperty.h"
#include "pages/system/SystemPageParts.h"

#include "protocol/VeskAddress.h"
#include "protocol/VeskProperty.h"
#include "protocol/features/VeskBasicsDhcp.h"

#include <QGridLayout>

#include <limits>

TModuleBasicsDhcp::TModuleBasicsDhcp(const TPageContext& context) : TPage(context, "TModuleBasicsDhcp", "DHCP Server")
{
    m_Server = Pages::NewList(this, "m_Server", {"Disable", "Enable"});
    QLabel* serverLabel = NewLabel("m_Label1", "&DHCP Server:", m_Server);
    // The order of these entries must follow the TAddress enum, because index i fills the slot of
    // that number.
    const struct {
        const char* name;
        const char* labelName;
        const char* caption;
    } edits[kAddressCount] = {
        {"m_Start", "m_StartLabel", "&Start IP Address:"},
        {"m_End", "m_EndLabel", "&End IP Address:"},
        {"m_Mask", "m_MaskLabel", "Subnet &Mask:"},
        {"m_Gateway", "m_GatewayLabel", "&Gateway:"},
        {"m_Dns", "m_DnsLabel", "D&NS:"},
    };
    for (int i = 0; i < kAddressCount; ++i) {
        m_Edits[i] = NewEdit(edits[i].name, nullptr, 15);
        // Until a Fill, every m_Valid entry is false, so enabling the server keeps Apply disabled.
        m_Edits[i]->setText("0.0.0.0");
        m_EditLabels[i] = NewLabel(edits[i].labelName, edits[i].caption, m_Edits[i]);
    }
    m_Lease = new QSpinBox(this);
    m_Lease->setObjectName("m_Lease");
    // The spin box holds an int, so u32 leases above its maximum are clamped in Fill.
    m_Lease->setRange(0, std::numeric_limits<int>::max());
    m_LeaseLabel = NewLabel("m_LeaseLabel", "&Lease Time:", m_Lease);
    m_SecLabel = NewLabel("m_SecLabel", "sec", nullptr);
    m_Apply = NewButton("m_Apply", "&Apply", "RC_BITMAP_16X16_ACCEPT");
    MakeDefaultButton(m_Apply);

    auto* grid = new QGridLayout(this);
    grid->addWidget(serverLabel, 0, 0);
    grid->addWidget(m_Server, 0, 1);
    for (int i = 0; i < kAddressCount; ++i) {
        grid->addWidget(m_EditLabels[i], i + 1, 0);
        grid->addWidget(m_Edits[i], i + 1, 1);
    }
    grid->addWidget(m_LeaseLabel, kAddressCount + 1, 0);
    grid->addWidget(m_Lease, kAddressCount + 1, 1);
    grid->addWidget(m_SecLabel, kAddressCount + 1, 2);
    grid->addWidget(m_Apply, kAddressCount + 2, 1, Qt::AlignRight);
    grid->setRowStretch(kAddressCount + 3, 1);
    grid->setColumnStretch(3, 1);

    AddInputs({serverLabel, m_Server});
    AddWriteInputs({m_Apply});
    AddGet<Vesk::TSessionBasicsDhcpGet>(Vesk::kCmdBasicsDhcpGet);
    connect(m_Server, &QComboBox::currentIndexChanged, this, [this] { EventOnServerChange(); });
    for (QLineEdit* edit : m_Edits) {
        // Text changes parse and validate; leaving the edit normalises its text.
        connect(edit, &QLineEdit::textChanged, this, [this, edit] { EventOnStartIpChange(edit); });
        connect(edit, &QLineEdit::editingFinished, this, [this, edit] { EventOnStartIpExit(edit); });
    }
    connect(m_Apply, &QPushButton::clicked, this, [this] { EventOnApplyClick(); });
    // Run once so the edits start disabled while the list shows "Disable".
    EventOnServerChange();
}

int TModuleBasicsDhcp::AddressOf(const QLineEdit* edit) const
{
    for (int i = 0; i < kAddressCount; ++i)
        if (m_Edits[i] == edit)
            return i;
    // An edit that is not one of the five yields -1, and both handlers then do nothing.
    return -1;
}

bool TModuleBasicsDhcp::SettingsValid() const
{
    return m_Valid[kStart] && m_Valid[kEnd] && m_Valid[kMask] && m_Addresses[kStart] < m_Addresses[kEnd];
}

void TModuleBasicsDhcp::EventOnStartIpChange(QLineEdit* sender)
{
    const int i = AddressOf(sender);
    if (i < 0)
        return;
    const Vesk::u32 value = Pages::TypedIp(sender);
    switch (i) {
    case kStart:
    case kEnd:
        m_Addresses[i] = value;
        m_Valid[i] = Vesk::IsValidHostIp(value);
        break;
    case kMask:
        m_Addresses[i] = value;
        m_Valid[i] = Vesk::IsValidNetmask(value);
        break;
    // Gateway and DNS never set m_Valid. Text that is not a host address is stored as 0, so on
    // leaving the edit it shows 0.0.0.0.
    default: // optional: anything but a host address counts as none
        m_Addresses[i] = Vesk::IsValidHostIp(value) ? value : 0;
        break;
    }
    m_Apply->setEnabled(WriteAllowed() && Complete());
}

// Index 1 is "Enable". With the server off, the settings may be sent whatever the addresses hold.
bool TModuleBasicsDhcp::Complete() const { return m_Server->currentIndex() != 1 || SettingsValid(); }

void TModuleBasicsDhcp::EventOnStartIpExit(QLineEdit* sender)
{
    const int i = AddressOf(sender);
    if (i < 0)
        return;
    // Blocked so that rewriting the text does not parse it again.
    const QSignalBlocker quiet(sender);
    sender->setText(Pages::DottedIp(m_Addresses[i]));
}

void TModuleBasicsDhcp::EventOnServerChange()
{
    const bool on = m_Server->currentIndex() == 1;
    for (int i = 0; i < kAddressCount; ++i) {
        m_Edits[i]->setEnabled(on);
        m_EditLabels[i]->setEnabled(on);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{m_Lease, m_LeaseLabel, m_SecLabel})
        w->setEnabled(on);
    m_Apply->setEnabled(WriteAllowed() && Complete());
}

void TModuleBasicsDhcp::Fill(Vesk::TDevice* target)
{
    // Without a read the page shows its empty pool, never another switch's.
    const auto* dhcp = Pages::ValidProperty<Vesk::TPropertyBasicsDhcp>(target);
    // Without a valid read, a value-initialised property is shown instead.
    const Vesk::TPropertyBasicsDhcp shown = dhcp ? *dhcp : Vesk::TPropertyBasicsDhcp{};
    {
        // Blocked so the server change does not run midway; it runs once at the end.
        const QSignalBlocker quiet(m_Server);
        m_Server->setCurrentIndex(shown.server ? 1 : 0);
        const Vesk::u32 values[kAddressCount] = {shown.startAddress, shown.endAddress, shown.netmask, shown.gateway,
                                                 shown.dns};
        for (int i = 0; i < kAddressCount; ++i) {
            m_Edits[i]->setText(Pages::DottedIp(values[i]));
            // Calling the handler directly keeps m_Addresses and m_Valid in step with the read
            // values.
            EventOnStartIpChange(m_Edits[i]); // even when the text was already there
        }
        // A lease of 3000000000 shows as 2147483647.
        m_Lease->setValue(static_cast<int>(std::min<Vesk::u32>(shown.leaseTime, std::numeric_limits<int>::max())));
    }
    // Taken after the clamping and zeroing, so it matches exactly what the controls show.
    m_Filled = Shown();
    m_Read = {shown.server,  shown.startAddress, shown.endAddress, shown.netmask,
              shown.gateway, shown.dns,          shown.leaseTime};
    SetReadComplete(dhcp != nullptr);
    EventOnServerChange();
}

Vesk::TBasicsDhcpRecord TModuleBasicsDhcp::Shown() const
{
    Vesk::TBasicsDhcpRecord record;
    record.server = m_Server->currentIndex() == 1 ? 1 : 0;
    record.startAddress = m_Addresses[kStart];
    record.endAddress = m_Addresses[kEnd];
    record.netmask = m_Addresses[kMask];
    record.gateway = m_Addresses[kGateway];
    record.dns = m_Addresses[kDns];
    record.leaseTime = static_cast<Vesk::u32>(m_Lease->value());
    return record;
}

void TModuleBasicsDhcp::EventOnApplyClick()
{
    if (!WriteAllowed() || !Complete())
        return;
    // A gateway or DNS server that is not a host address shows as none, and
    // a lease beyond the spin box's range as its maximum: until the operator
    // changes them they go back as the shown switch gave them.
    Vesk::TBasicsDhcpRecord record = Shown();
    // A field still equal to what Fill showed is replaced by the read value. A read lease of
    // 3000000000 shows as 2147483647; if left unchanged, 3000000000 is sent.
    const auto asRead = [](Vesk::u32& sent, Vesk::u32 filled, Vesk::u32 read) {
        if (sent == filled)
            sent = read;
    };
    asRead(record.gateway, m_Filled.gateway, m_Read.gateway);
    asRead(record.dns, m_Filled.dns, m_Read.dns);
    asRead(record.leaseTime, m_Filled.leaseTime, m_Read.leaseTime);
    SendToSelected<Vesk::TSessionBasicsDhcpSet>(record);
}
