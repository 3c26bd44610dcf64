/*
 * Holds what the counter pages share. It builds the status and counter columns, turns a status
 * record into texts, and provides TCounterPage. TCounterPage lays out the list and the Clear
 * button and chains a device's counter reads after its port status reply. It passes only the
 * target's counter replies on to the page, and fills the list from the subclass's Rows.
 */
#include "pages/monitoring/MonitorCounters.h"

#include "pages/common/GridLines.h"
#include "pages/common/PortLists.h"

#include "protocol/features/VeskPortStatus.h"

#include <QVBoxLayout>

#include <algorithm>

namespace Pages {

std::vector<RecordList::TRecordColumn<TCounterRow>> StatusColumns()
{
    using RecordList::TextColumn;
    return {TextColumn<TCounterRow>("Port", 64, [](const TCounterRow& r) { return r.caption; }),
            TextColumn<TCounterRow>("Type", 0, [](const TCounterRow& r) { return r.type; }),
            TextColumn<TCounterRow>("Link", 0, [](const TCounterRow& r) { return r.link; }),
            TextColumn<TCounterRow>("State", 0, [](const TCounterRow& r) { return r.state; })};
}

void SetStatusTexts(TCounterRow& row, const Vesk::TPropertyPortStatusEntry& status, const QStringList& mediaTypes)
{
    // mediaTypes is indexed by the raw media type value; a nonzero link or state byte counts as Up
    // or Enable.
    row.type = PortPages::ValueText(mediaTypes, status.mediaType);
    row.link = status.link ? "Up" : "Down";
    row.state = status.state ? "Enable" : "Disable";
}

RecordList::TRecordColumn<TCounterRow> CounterColumn(const char* caption, std::size_t counter)
{
    // counter is captured by value, so each column reads its own index. The comparator orders by
    // number rather than by text, so 10 sorts after 9.
    return RecordList::TextColumn<TCounterRow>(
        caption, 0, [counter](const TCounterRow& r) { return QString::number(r.counters[counter]); },
        [counter](const TCounterRow& a, const TCounterRow& b) {
            return RecordList::CompareValues(a.counters[counter], b.counters[counter]);
        });
}

TCounterPage::TCounterPage(const TPageContext& context, const QString& className, const QString& title,
                           std::vector<RecordList::TRecordColumn<TCounterRow>> columns, RecordList::TSortRule rule,
                           std::vector<Vesk::u16> counterCodes)
    : TPage(context, className, title), m_CounterCodes(std::move(counterCodes))
{
    m_List = new RecordList::TRecordListView(this, "m_List");
    Pages::ShowGridLines(m_List);
    m_Rows = new RecordList::TRecordListModel<TCounterRow>(m_List, std::move(columns), rule);
    m_List->SetModel(m_Rows);
    m_Clear = NewButton("m_Clear", "&Clear", "RC_BITMAP_16X16_CLEAR");
    MakeDefaultButton(m_Clear);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_List, 1);
    layout->addWidget(m_Clear, 0, Qt::AlignRight);
    AddInputs({m_List, m_Clear});
    // The lambda calls the virtual at click time, so the subclass's override runs even though the
    // connection is made in the base constructor.
    connect(m_Clear, &QPushButton::clicked, this, [this] { EventOnClearClick(); });
}

void TCounterPage::Notify(Vesk::TDevice* device, Vesk::u16 code, Vesk::u16 status)
{
    // A device whose status is in goes on to its counters; when they cannot
    // all start (the status read failed too), the page fills with what the
    // target holds.
    if (code == Vesk::kCmdPortStatusGet) {
        if (StartCounters(device, status))
            return;
        code = m_CounterCodes.front();
    }
    // After the rewrite above, a port status reply never reaches TPage::Notify under its own code;
    // other codes pass unchanged.
    TPage::Notify(device, code, status);
}

bool TCounterPage::Passes(Vesk::TDevice* device, Vesk::u16 code)
{
    // Counter replies count only for the target device; apart from them, only page entry and node
    // removal pass.
    if (std::find(m_CounterCodes.begin(), m_CounterCodes.end(), code) != m_CounterCodes.end())
        return IsTargetDevice(device);
    return code == kPageEntered || code == kPageNodeRemoved;
}

// A null target clears the list instead of calling Rows.
void TCounterPage::Fill(Vesk::TDevice* target) { m_Rows->SetRows(target ? Rows(target) : std::vector<TCounterRow>{}); }

} // namespace Pages
