#include "pages/system/ModuleBasics_Dhcp_PortIp.h"

#include "pages/common/GridLines.h"
#include "pages/common/AddressText.h"
#include "pages/common/EachDevice.h"
#include "pages/common/ValidProperty.h"
#include "pages/system/SystemPageParts.h"

#include "protocol/VeskAddress.h"
#include "protocol/VeskProperty.h"
#include "protocol/features/VeskBasicsDhcp.h"
#include "protocol/features/VeskPortName.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <vector>

namespace {
using TRow = TModuleBasicsDhcpPortIp::TRow;
}

TModuleBasicsDhcpPortIp::TModuleBasicsDhcpPortIp(const TPageContext& context)
    : TPage(context, "TModuleBasicsDhcpPortIp", "Port and IP Binding")
{
    m_ListView = new RecordList::TRecordListView(this, "m_ListView");
    Pages::ShowGridLines(m_ListView);
    using RecordList::TextColumn;
    m_Rows = new RecordList::TRecordListModel<TRow>(
        m_ListView,
        {TextColumn<TRow>("Port No.", 80, [](const TRow& r) { return Pages::PortCaption(r.row + 1); }),
         TextColumn<TRow>("Port IP Binding", 120, [](const TRow& r) { return Pages::DottedIp(r.edited); })});
    m_ListView->SetModel(m_Rows);
    auto* bottom = new QWidget(this);
    bottom->setObjectName("m_BottomPanel");
    m_IpAddress = NewEdit("m_IpAddress", bottom, 15);
    m_IpAddressLabel = NewLabel("m_IpAddressLabel", "&IP Address:", m_IpAddress, bottom);
    m_Apply = NewButton("m_Apply", "&Apply", "RC_BITMAP_16X16_ACCEPT", bottom);
    MakeDefaultButton(m_Apply);
    auto* row = new QHBoxLayout(bottom);
    row->addWidget(m_IpAddressLabel);
    row->addWidget(m_IpAddress);
    row->addStretch(1);
    row->addWidget(m_Apply);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_ListView, 1);
    layout->addWidget(bottom);

    AddInputs({m_ListView});
    AddWriteInputs({m_Apply});
    AddGet<Vesk::TSessionBasicsDhcpPortIpGet>(Vesk::kCmdBasicsDhcpPortIpGet);
    m_RowEditor = new Pages::TRowEditor(m_ListView, {m_IpAddressLabel, m_IpAddress},
                                        [this](int chosen) { EventOnListViewSelectItem(chosen); });
    connect(m_IpAddress, &QLineEdit::textChanged, this, [this] { EventOnIpAddressChange(); });
    connect(m_Apply, &QPushButton::clicked, this, [this] { EventOnApplyClick(); });
}

// The port names first: they decide which ports have rows.
int TModuleBasicsDhcpPortIp::Refresh(bool)
{
    QuerySelected<Vesk::TSessionPortNameGet>();
    return QuerySelected<Vesk::TSessionBasicsDhcpPortIpGet>();
}

void TModuleBasicsDhcpPortIp::Fill(Vesk::TDevice* target)
{
    m_Rows->Clear();
    if (!target)
        return;
    const auto* names = Vesk::PeekProperty<Vesk::TPropertyPortName>(target);
    const auto* binding = Pages::ValidProperty<Vesk::TPropertyBasicsDhcpPortIp>(target);
    m_Ports.Build(target->GetPortNum(), names && names->valid ? &names->entries : nullptr);
    std::vector<TRow> rows;
    for (int port = 0; port < Pages::kMaxPorts; ++port) {
        const int at = m_Ports.m_PortRows[static_cast<std::size_t>(port)];
        if (at < 0)
            continue;
        const auto index = static_cast<std::size_t>(port);
        const Vesk::u32 address = binding && index < binding->entries.size() ? binding->entries[index] : 0;
        rows.push_back({at, address, address});
    }
    m_Rows->SetRows(std::move(rows));
    SetReadComplete(binding != nullptr);
}

void TModuleBasicsDhcpPortIp::EventOnListViewSelectItem(int row)
{
    if (row >= 0) {
        const QSignalBlocker quiet(m_IpAddress);
        m_IpAddress->setText(Pages::DottedIp(m_Rows->At(row).edited));
    }
}

void TModuleBasicsDhcpPortIp::EventOnIpAddressChange()
{
    const int row = m_RowEditor->Row();
    if (row < 0)
        return;
    const Vesk::u32 typed = Pages::TypedIp(m_IpAddress);
    const Vesk::u32 address = Vesk::IsValidHostIp(typed) ? typed : 0;
    m_Rows->Edit(row, [address](TRow& r) { r.edited = address; });
}

void TModuleBasicsDhcpPortIp::EventOnApplyClick()
{
    if (!WriteAllowed())
        return;
    // The edited value of each shown port; every other port (hidden ones
    // too) and every other switch's unedited port keeps what it holds.
    std::vector<std::pair<std::size_t, Vesk::u32>> edits;
    for (int port = 0; port < Pages::kMaxPorts; ++port) {
        const int at = m_Ports.m_PortRows[static_cast<std::size_t>(port)];
        if (at >= 0 && m_Rows->At(at).edited != m_Rows->At(at).read)
            edits.emplace_back(static_cast<std::size_t>(port), m_Rows->At(at).edited);
    }
    // The binding goes only to switches with the target's number of ports.
    Vesk::TDeviceList devices;
    for (Vesk::TDevice* device : TargetDevices())
        if (device->GetPortNum() == TargetDevice()->GetPortNum())
            devices.push_back(device);
    Pages::ReportUnread(Shell(), this,
                        Pages::SendToEach<Vesk::TSessionBasicsDhcpPortIpSet, std::vector<Vesk::u32>>(
                            devices, [&edits](Vesk::TDevice* device) -> std::optional<std::vector<Vesk::u32>> {
                                const auto* own = Pages::ValidProperty<Vesk::TPropertyBasicsDhcpPortIp>(device);
                                if (!own)
                                    return std::nullopt;
                                std::vector<Vesk::u32> addresses = own->entries;
                                for (const auto& [port, address] : edits)
                                    if (port < addresses.size())
                                        addresses[port] = address;
                                return addresses;
                            }));
}
