/*
 * Second form of the multicast filter: each entry has a group and members only, with no VLAN
 * column or spin box. Strip j is bit j, so the member text numbers ports from 1.
 */
#include "pages/security/ModuleSecurity_MultiFilter2.h"

#include "pages/common/AddressText.h"

#include "protocol/VeskProperty.h"
#include "protocol/features/VeskSecurityMultiFilter.h"

TModuleSecurityMultiFilter2::TModuleSecurityMultiFilter2(const TPageContext& context)
    : TMultiFilterPage(context, "TModuleSecurityMultiFilter2", false)
{
    AddGet<Vesk::TSessionSecurityMultiFilter2Get>(Vesk::kCmdSecurityMultiFilter2Get);
}

void TModuleSecurityMultiFilter2::Fill(Vesk::TDevice* target)
{
    const auto* table = target ? Vesk::PeekProperty<Vesk::TPropertySecurityMultiFilter2>(target) : nullptr;
    std::vector<TRow> rows;
    if (table)
        for (const Vesk::TPropertySecurityMultiFilter2Entry& entry : table->entries)
            rows.push_back({0, entry.group, 0, entry.members});
    ShowTable(target, table ? table->availablePorts : 0, table && table->valid ? &rows : nullptr);
}

QString TModuleSecurityMultiFilter2::MemberText(const TRow& row) const
{
    QString text;
    // Bits at or beyond the strip count, or beyond 32, are not listed. For example, members 0b101
    // with three strips give "1,3,".
    for (int j = 0; j < StripCount() && j < 32; ++j)
        if ((row.members >> j) & 1u)
            text += QString::asprintf("%d,", j + 1);
    return text;
}

void TModuleSecurityMultiFilter2::Send(bool add)
{
    // The entry carries only the mask and the group, because no VLAN spin box exists in this form.
    const Vesk::TPropertySecurityMultiFilter2Entry entry{MemberMask(), Pages::TypedIp(m_Ip)};
    if (add)
        SendToSelected<Vesk::TSessionSecurityMultiFilter2Add>(entry);
    else
        SendToSelected<Vesk::TSessionSecurityMultiFilter2Del>(entry);
}
