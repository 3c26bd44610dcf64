/*
 * Lists each trunk group the target device reported, with its type and member ports, in a list
 * sortable per column. The constructor registers a port-trunk read. Fill turns the read property
 * into rows, and Deactivate empties the list when the page is left. Refresh passes on to the
 * page's own refresh only when its flag is set, and returns 0 otherwise.
 */
#include "pages/ports/ModulePortTrunkStatus.h"

#include "pages/common/GridLines.h"
#include "pages/common/PortLists.h"
#include "pages/ports/TrunkRules.h"

#include "protocol/VeskProperty.h"
#include "protocol/features/VeskPortTrunk.h"

#include <QVBoxLayout>

using TRow = TModulePortTrunkStatus::TRow;

TModulePortTrunkStatus::TModulePortTrunkStatus(const TPageContext& context)
    : TPage(context, "TModulePortTrunkStatus", "Port Trunk Status")
{
    using RecordList::TextColumn;
    m_List = new RecordList::TRecordListView(this, "m_List");
    Pages::ShowGridLines(m_List);
    // Fill stores the 1-based group number, so the first group shows as Trunk.01.
    m_Rows = new RecordList::TRecordListModel<TRow>(
        m_List,
        {TextColumn<TRow>("Group ID", 90, [](const TRow& r) { return QString::asprintf("Trunk.%02d", r.group); }),
         TextColumn<TRow>("Type", 120, [](const TRow& r) { return PortPages::ValueText(PortPages::kTrunkTypes, r.type); }),
         TextColumn<TRow>("Member Ports", 0, [](const TRow& r) { return PortPages::MemberText(r.mask); })},
        RecordList::TSortRule::PerColumn);
    m_List->SetModel(m_Rows);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_List);
    AddInputs({m_List});
    AddGet<Vesk::TSessionPortTrunkGet>(Vesk::kCmdPortTrunkGet);
}

// Refresh All leaves the status as it is.
int TModulePortTrunkStatus::Refresh(bool flag) { return flag ? TPage::Refresh(flag) : 0; }

bool TModulePortTrunkStatus::Deactivate(bool force)
{
    m_Rows->Clear();
    return TPage::Deactivate(force);
}

void TModulePortTrunkStatus::Fill(Vesk::TDevice* target)
{
    hide();
    std::vector<TRow> rows;
    const auto* trunk = target ? Vesk::PeekProperty<Vesk::TPropertyPortTrunk>(target) : nullptr;
    if (trunk && trunk->valid) {
        // Rows stop at the fewer of the model's groups and the entries read: 8 groups with 6
        // entries read gives 6 rows.
        const int groups = std::min(target->GetTrunkGroupNum(), static_cast<int>(trunk->entries.size()));
        // Any nonzero type byte is shown as type 1.
        for (int g = 0; g < groups; ++g)
            rows.push_back({g + 1, trunk->entries[static_cast<std::size_t>(g)].type ? 1 : 0,
                            trunk->entries[static_cast<std::size_t>(g)].members});
    }
    // An absent target or an invalid read still replaces the rows, which leaves the list empty.
    m_Rows->SetRows(std::move(rows));
}
