/*
 * Fills the read-only Port Status list from the device's port status record: one row per port,
 * captioned by port number, with both middle fields left empty.
 */
#include "pages/ports/ModulePortStatus.h"

#include "pages/common/PortRows.h"
#include "pages/common/PortLists.h"

#include "protocol/VeskProperty.h"

#include <algorithm>

TModulePortStatus::TModulePortStatus(const TPageContext& context)
    : TPortStatusPage(context, "TModulePortStatus", {PortPages::kMediaTypes, {"Disable", "Symmetric"}}, false)
{
    AddGet<Vesk::TSessionPortStatusGet>(Vesk::kCmdPortStatusGet);
}

void TModulePortStatus::Fill(Vesk::TDevice* target)
{
    const auto* status = target ? Vesk::PeekProperty<Vesk::TPropertyPortStatus>(target) : nullptr;
    std::vector<PortPages::TPortStatusRow> rows;
    if (status && status->valid) {
        // Taking the smaller count guards against a record shorter than the port count; a missing
        // or invalid record leaves the list empty.
        const int ports = std::min<int>(target->GetPortNum(), static_cast<int>(status->entries.size()));
        for (int i = 0; i < ports; ++i)
            rows.push_back({Pages::PortCaption(i + 1), {}, {}, status->entries[static_cast<std::size_t>(i)]});
    }
    m_Rows->SetRows(std::move(rows));
}
