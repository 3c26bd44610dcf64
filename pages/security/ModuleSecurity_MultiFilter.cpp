/*
 * First form of the multicast filter: each entry has a group, a VLAN and a member mask, and the
 * VLAN column and spin box are present. The strips map onto the set bits of m_PortMask, so member
 * numbers count only the offered ports.
 */
#include "pages/security/ModuleSecurity_MultiFilter.h"

#include "pages/common/AddressText.h"

#include "protocol/VeskProperty.h"
#include "protocol/features/VeskSecurityMultiFilter.h"

TModuleSecurityMultiFilter::TModuleSecurityMultiFilter(const TPageContext& context)
    : TMultiFilterPage(context, "TModuleSecurityMultiFilter", true)
{
    AddGet<Vesk::TSessionSecurityMultiFilterGet>(Vesk::kCmdSecurityMultiFilterGet);
}

void TModuleSecurityMultiFilter::Fill(Vesk::TDevice* target)
{
    const auto* table = target ? Vesk::PeekProperty<Vesk::TPropertySecurityMultiFilter>(target) : nullptr;
    std::vector<TRow> rows;
    if (table)
        for (const Vesk::TPropertySecurityMultiFilterEntry& entry : table->entries)
            rows.push_back({0, entry.group, entry.vlan, entry.members});
    ShowTable(target, table ? table->availablePorts : 0, table && table->valid ? &rows : nullptr);
}

// The (strip + 1)-th offered port.
int TModuleSecurityMultiFilter::PortOfStrip(int strip) const
{
    // Counts set bits from bit 0 upward. With mask 0b1011, strip 2 gives port 3. The result is -1
    // when the mask has fewer than strip + 1 bits.
    int seen = -1;
    for (int p = 0; p < 32; ++p)
        if (((m_PortMask >> p) & 1u) && ++seen == strip)
            return p;
    return -1;
}

QString TModuleSecurityMultiFilter::MemberText(const TRow& row) const
{
    QString text;
    int offered = 0;
    // Only bits below m_PortNum are read. For example, mask 0b1011 with members 0b1010 and at
    // least 4 ports gives "2,3,".
    for (int p = 0; p < m_PortNum; ++p) {
        if (!((m_PortMask >> p) & 1u))
            continue;
        ++offered;
        if ((row.members >> p) & 1u)
            text += QString::asprintf("%d,", offered);
    }
    return text;
}

void TModuleSecurityMultiFilter::Send(bool add)
{
    // The member mask is built from the strips, and TypedIp reads the group from m_Ip's text.
    const Vesk::TPropertySecurityMultiFilterEntry entry{MemberMask(), Pages::TypedIp(m_Ip),
                                                        static_cast<Vesk::u32>(m_VlanId->value())};
    if (add)
        SendToSelected<Vesk::TSessionSecurityMultiFilterAdd>(entry);
    else
        SendToSelected<Vesk::TSessionSecurityMultiFilterDel>(entry);
}
