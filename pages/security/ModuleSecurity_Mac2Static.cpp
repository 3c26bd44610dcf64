/*
 * Adds a port choice to the shared MAC/VLAN list page for static entries. Entering the page reads
 * the port names first, and Passes hands each reply to PortTableChain together with the
 * static-table get. The fill offers each configured port whose name is not the hidden name, up to
 * kMaxPorts of them. For each item offered it keeps the item's position in the configuration and
 * its port number. Rows refer to a port by item index, so PortText and LoadRow go straight to the
 * combo box, and Send maps the chosen item back to its configuration position.
 */
#include "pages/security/ModuleSecurity_Mac2Static.h"

#include "pages/common/PortRows.h"
#include "pages/common/AddressEdits.h"
#include "pages/security/PortTableChain.h"

#include "protocol/VeskProperty.h"
#include "protocol/features/VeskPortName.h"
#include "protocol/features/VeskSecurityMac2Static.h"

TModuleSecurityMac2Static::TModuleSecurityMac2Static(const TPageContext& context)
    : TMacVlanListPage(context, "TModuleSecurityMac2Static", "Static MAC Addresses", true)
{
    m_Port = new QComboBox(this);
    m_Port->setObjectName("m_Port");
    m_PortLabel = NewLabel("m_PortLabel", "&Port:", m_Port);
    EditRow()->addWidget(m_PortLabel, 0, 2);
    EditRow()->addWidget(m_Port, 0, 3);
    AddInputs({m_PortLabel, m_Port});
}

// Entering the page starts the read chain at the port names; Refresh All
// reads the static table alone.
int TModuleSecurityMac2Static::Refresh(bool flag)
{
    return flag ? QuerySelected<Vesk::TSessionPortNameGet>() : QuerySelected<Vesk::TSessionSecurityMac2StaticGet>();
}

bool TModuleSecurityMac2Static::Passes(Vesk::TDevice* device, Vesk::u16 code)
{
    return PortTableChain::Passes<Vesk::TSessionSecurityMac2StaticGet>(
        device, code, ReportStatus(), Vesk::kCmdSecurityMac2StaticGet, true, [&] { return IsTargetDevice(device); });
}

void TModuleSecurityMac2Static::Fill(Vesk::TDevice* target)
{
    ClearRows();
    {
        // The combo box's signals are blocked so emptying it raises no index change.
        const QSignalBlocker quiet(m_Port);
        m_Port->clear();
    }
    m_PortItems.clear();
    if (!target)
        return;
    const std::vector<std::string>* names = AddressEdits::PortNames(target);
    const std::vector<Vesk::u32> configured = AddressEdits::ConfiguredPorts(target);
    std::vector<TRow> rows;
    // Without port names or a configured port, no row and no port is shown, and read-complete is
    // not set here.
    if (names && !configured.empty()) {
        const QSignalBlocker quiet(m_Port);
        for (std::size_t r = 0;
             r < configured.size() && m_PortItems.size() < static_cast<std::size_t>(Pages::kMaxPorts); ++r) {
            const Vesk::u32 port = configured[r];
            const QString name = AddressEdits::PortName(*names, port);
            if (name == Pages::kHiddenPortName)
                continue;
            m_Port->addItem(name);
            // first holds the position r in the configuration, not the port number; that position
            // is what Send puts in the entry.
            m_PortItems.emplace_back(static_cast<int>(r), port);
        }
        m_Port->setCurrentIndex(m_Port->count() > 0 ? 0 : -1);
        const auto* statics = Vesk::PeekProperty<Vesk::TPropertySecurityMac2Static>(target);
        SetReadComplete(statics && statics->valid);
        if (statics && statics->valid)
            for (const Vesk::TPropertySecurityMac2StaticEntry& entry : statics->entries) {
                // Searches the items backward from the last one for the entry's port. If port
                // numbers repeat, the last matching item wins; -1 means the port is not offered.
                int item = static_cast<int>(m_PortItems.size()) - 1;
                while (item >= 0 && m_PortItems[static_cast<std::size_t>(item)].second != entry.port)
                    --item;
                // An entry on a port the page does not offer is not shown.
                if (item >= 0)
                    rows.push_back({0, entry.mac, item, entry.vlan});
            }
    }
    ShowRows(std::move(rows));
    EventOnMacChange();
}

QString TModuleSecurityMac2Static::PortText(const TRow& row) const { return m_Port->itemText(row.item); }

void TModuleSecurityMac2Static::LoadRow(const TRow& row) { m_Port->setCurrentIndex(row.item); }

void TModuleSecurityMac2Static::Send(bool add)
{
    const int item = m_Port->currentIndex();
    // Sends nothing when no item is chosen or the index lies beyond m_PortItems.
    if (item < 0 || static_cast<std::size_t>(item) >= m_PortItems.size())
        return;
    const Vesk::TPropertySecurityMac2StaticEntry entry{
        static_cast<Vesk::u32>(m_PortItems[static_cast<std::size_t>(item)].first),
        static_cast<Vesk::u32>(m_VlanId->value()), m_MacAddr};
    if (add)
        SendToSelected<Vesk::TSessionSecurityMac2StaticAdd>(entry);
    else
        SendToSelected<Vesk::TSessionSecurityMac2StaticDel>(entry);
}
