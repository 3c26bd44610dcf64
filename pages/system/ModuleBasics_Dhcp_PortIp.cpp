/*
 * Edits the IP address bound to each port of a device's DHCP server. Refresh asks for port names
 * before bindings. Fill uses the names to build the map from ports to rows, and gives each shown
 * port a row that carries its read address and an edited copy. Choosing a row loads its edited
 * address into the edit, and typing writes back into that row. Apply builds one address per port
 * of the shown model, filling ports without rows from each target device's own binding.
 */
#include "pages/system/ModuleBasics_Dhcp_PortIp.h"

#include "pages/common/GridLines.h"
#include "pages/common/AddressText.h"
#include "pages/common/ValidProperty.h"
#include "pages/system/SystemPageParts.h"

#include "protocol/VeskAddress.h"
#include "protocol/VeskProperty.h"
#include "protocol/features/VeskBasicsDhcp.h"
#include "protocol/features/VeskPortName.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>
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
    // The row editor ties the list's selection to the label and edit, and reports each chosen row
    // to EventOnListViewSelectItem.
    m_RowEditor = new Pages::TRowEditor(m_ListView, {m_IpAddressLabel, m_IpAddress},
                                        [this](int chosen) { EventOnListViewSelectItem(chosen); });
    connect(m_IpAddress, &QLineEdit::textChanged, this, [this] { EventOnIpAddressChange(); });
    connect(m_Apply, &QPushButton::clicked, this, [this] { EventOnApplyClick(); });
}

// The port names first: they decide which ports have rows.
int TModuleBasicsDhcpPortIp::Refresh(bool)
{
    // Both queries are sent, but only the binding query's result is returned.
    QuerySelected<Vesk::TSessionPortNameGet>();
    return QuerySelected<Vesk::TSessionBasicsDhcpPortIpGet>();
}

void TModuleBasicsDhcpPortIp::Fill(Vesk::TDevice* target)
{
    // Cleared first, so a missing target leaves an empty list.
    m_Rows->Clear();
    if (!target)
        return;
    const auto* names = Vesk::PeekProperty<Vesk::TPropertyPortName>(target);
    const auto* binding = Pages::ValidProperty<Vesk::TPropertyBasicsDhcpPortIp>(target);
    // Names are passed only when they were read validly; otherwise Build gets no names.
    m_Ports.Build(target->GetPortNum(), names && names->valid ? &names->entries : nullptr);
    std::vector<TRow> rows;
    for (int port = 0; port < Pages::kMaxPorts; ++port) {
        // A negative entry means the port has no row and is skipped.
        const int at = m_Ports.m_PortRows[static_cast<std::size_t>(port)];
        if (at < 0)
            continue;
        const auto index = static_cast<std::size_t>(port);
        // A port past the read entries, or with no valid read, shows 0.
        const Vesk::u32 address = binding && index < binding->entries.size() ? binding->entries[index] : 0;
        rows.push_back({at, address, address});
    }
    m_Rows->SetRows(std::move(rows));
    SetReadComplete(binding != nullptr);
}

void TModuleBasicsDhcpPortIp::EventOnListViewSelectItem(int row)
{
    if (row >= 0) {
        // Blocked so that showing the row's address does not run the change handler and write it
        // back.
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
    // Anything that is not a host address is stored as 0 on each keystroke.
    const Vesk::u32 address = Vesk::IsValidHostIp(typed) ? typed : 0;
    m_Rows->Edit(row, [address](TRow& r) { r.edited = address; });
}

void TModuleBasicsDhcpPortIp::EventOnApplyClick()
{
    if (!WriteAllowed())
        return;
    // The address of every port shown; a port without a row (named
    // "Port.XX") is not shown and keeps what each switch holds.
    const int ports = std::min(TargetDevice()->GetPortNum(), Pages::kMaxPorts);
    // With 10 ports where ports 8 and 9 have no rows, shown holds eight edited addresses followed
    // by zeros, and hidden is {8, 9}.
    std::vector<Vesk::u32> shown(static_cast<std::size_t>(std::max(ports, 0)), 0);
    std::vector<std::size_t> hidden;
    for (std::size_t port = 0; port < shown.size(); ++port) {
        const int at = m_Ports.m_PortRows[port];
        if (at >= 0)
            shown[port] = m_Rows->At(at).edited;
        else
            hidden.push_back(port);
    }
    // The uncapped count is what each device's port check is measured against.
    const int portCount = TargetDevice()->GetPortNum();
    SendEach([&](Vesk::TDevice* device) -> Pages::TWriteFor {
        // The binding holds one address per port of the model; the ports
        // without a row keep each switch's own.
        const auto* own = Pages::ValidProperty<Vesk::TPropertyBasicsDhcpPortIp>(device);
        // Each device may be left out with a stated cause. A read of its own binding is required
        // only when hidden ports exist.
        if (const QString why = Pages::TLeaveCauses().Ports(device, portCount).Read(hidden.empty() || own).Cause();
            !why.isEmpty())
            return Pages::LeaveOut(why);
        std::vector<Vesk::u32> addresses = shown;
        if (!hidden.empty()) {
            // A hidden port takes the device's own address when its binding has that entry, and
            // otherwise stays 0.
            for (const std::size_t port : hidden)
                if (port < own->entries.size())
                    addresses[port] = own->entries[port];
        }
        return Pages::WriteOf<Vesk::TSessionBasicsDhcpPortIpSet>(addresses.data(), static_cast<int>(addresses.size()));
    });
}
