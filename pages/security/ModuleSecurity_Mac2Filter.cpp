/*
 * Fills the shared MAC/VLAN list page from the MAC filter table, one row per valid entry with no
 * port item. Send builds one add or delete entry from the VLAN spin box and the MAC editor and
 * sends it to every selected device.
 */
#include "pages/security/ModuleSecurity_Mac2Filter.h"

#include "protocol/VeskProperty.h"
#include "protocol/features/VeskSecurityMac2Filter.h"

TModuleSecurityMac2Filter::TModuleSecurityMac2Filter(const TPageContext& context)
    : TMacVlanListPage(context, "TModuleSecurityMac2Filter", "MAC Filtering", false)
{
    AddGet<Vesk::TSessionSecurityMac2FilterGet>(Vesk::kCmdSecurityMac2FilterGet);
}

void TModuleSecurityMac2Filter::Fill(Vesk::TDevice* target)
{
    ClearRows();
    if (!target)
        return;
    const auto* filters = Vesk::PeekProperty<Vesk::TPropertySecurityMac2Filter>(target);
    std::vector<TRow> rows;
    SetReadComplete(filters && filters->valid);
    if (filters && filters->valid)
        for (const Vesk::TPropertySecurityMac2FilterEntry& entry : filters->entries)
            rows.push_back({0, entry.mac, -1, entry.vlan});
    ShowRows(std::move(rows));
    EventOnMacChange();
}

void TModuleSecurityMac2Filter::Send(bool add)
{
    // m_MacAddr is the address kept by the base page, and the VLAN ID is taken from the spin box.
    const Vesk::TPropertySecurityMac2FilterEntry entry{static_cast<Vesk::u32>(m_VlanId->value()), m_MacAddr};
    if (add)
        SendToSelected<Vesk::TSessionSecurityMac2FilterAdd>(entry);
    else
        SendToSelected<Vesk::TSessionSecurityMac2FilterDel>(entry);
}
