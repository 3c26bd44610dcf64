/*
 * Read-only list of the clients that a device's DHCP server has handed leases to. Fill turns the
 * read entries into rows numbered from 1 in the device's order, or leaves the list empty without a
 * valid read, and updates the total. Type and status numbers are shown through name tables, and
 * numbers outside a table are shown as plain numbers. Deactivate empties the list before deferring
 * to TPage.
 */
#include "pages/system/ModuleBasics_Dhcp_Entry.h"

#include "pages/common/GridLines.h"
#include "pages/common/AddressText.h"
#include "pages/system/SystemPageParts.h"

#include "protocol/VeskProperty.h"
#include "protocol/features/VeskBasicsDhcp.h"

#include <QVBoxLayout>

#include <array>

namespace {

using TRow = TModuleBasicsDhcpEntry::TRow;

// Each name is indexed by its device value.
const std::array<const char*, 5> kTypeNames = {"Error", "BootpTab", "Dynamic ", "Sniffed ", "Dbase   "};
const std::array<const char*, 4> kStatusNames = {"Unassigned", "Bootp", "DhcpOffer", "Dhcp"};

template <std::size_t N>
QString NameOf(const std::array<const char*, N>& names, Vesk::u32 value)
{
    // Status 2 shows "DhcpOffer", while status 7, past the table, shows "7".
    return value < N ? QString(names[value]) : QString::number(value);
}

} // namespace

TModuleBasicsDhcpEntry::TModuleBasicsDhcpEntry(const TPageContext& context)
    : TPage(context, "TModuleBasicsDhcpEntry", "Client Entries")
{
    m_Total = NewLabel("m_Total", "Total 0 client entries:", nullptr);
    m_List = new RecordList::TRecordListView(this, "m_List");
    Pages::ShowGridLines(m_List);
    using RecordList::TextColumn;
    m_Rows = new RecordList::TRecordListModel<TRow>(
        m_List,
        {
            RecordList::NumberColumn<TRow>("", 32, &TRow::number),
            TextColumn<TRow>(
                "IP Address", 110, [](const TRow& r) { return Pages::DottedIp(r.address); }, &TRow::address),
            TextColumn<TRow>("Client ID", 130,
                             [](const TRow& r) { return QString::fromStdString(r.clientId.ToString()); }),
            TextColumn<TRow>("Type", 80, [](const TRow& r) { return NameOf(kTypeNames, r.type); }),
            TextColumn<TRow>("Status", 90, [](const TRow& r) { return NameOf(kStatusNames, r.status); }),
            TextColumn<TRow>("Lease", 0, [](const TRow& r) { return QString::number(r.lease); }),
        },
        RecordList::TSortRule::WholeList);
    m_List->SetModel(m_Rows);
    m_Total->setBuddy(m_List);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_Total);
    layout->addWidget(m_List, 1);

    AddInputs({m_Total, m_List});
    AddGet<Vesk::TSessionBasicsDhcpEntry>(Vesk::kCmdBasicsDhcpEntry);
}

bool TModuleBasicsDhcpEntry::Deactivate(bool force)
{
    // The rows are dropped on deactivation, before TPage decides the outcome.
    m_Rows->Clear();
    return TPage::Deactivate(force);
}

void TModuleBasicsDhcpEntry::Fill(Vesk::TDevice* target)
{
    std::vector<TRow> rows;
    // PeekProperty is used here, with the valid flag checked separately. This page never calls
    // SetReadComplete.
    const auto* table = target ? Vesk::PeekProperty<Vesk::TPropertyBasicsDhcpEntry>(target) : nullptr;
    if (table && table->valid) {
        rows.reserve(table->entries.size());
        for (const Vesk::TPropertyBasicsDhcpEntryEntry& e : table->entries)
            rows.push_back({static_cast<int>(rows.size()) + 1, e.address, e.clientId, e.type, e.status, e.lease});
    }
    m_Rows->SetRows(std::move(rows));
    // The total is counted from the model's rows, so it reads 0 when nothing valid was read.
    m_Total->setText(QString::asprintf("Total %d client entries:", m_Rows->Rows()));
}
