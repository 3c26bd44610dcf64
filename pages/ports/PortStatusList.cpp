/*
 * Builds the shared Port Status page. The column list depends on `secondForm`, the type and
 * flow-control texts come from `texts`, and every cell is computed from a TPortStatusRow. Derived
 * pages fill `m_Rows`; the page itself only lays out the list and empties it on Deactivate.
 */
#include "pages/ports/PortStatusList.h"

#include "pages/common/GridLines.h"
#include "pages/common/PortLists.h"

#include <QVBoxLayout>

namespace PortPages {

using TRow = TPortStatusRow;

TPortStatusPage::TPortStatusPage(const TPageContext& context, const QString& className, const TPortStatusTexts& texts,
                                 bool secondForm)
    : TPage(context, className, "Port Status")
{
    using RecordList::TextColumn;
    std::vector<RecordList::TRecordColumn<TRow>> columns;
    columns.push_back(TextColumn<TRow>("Port No.", 80, [](const TRow& r) { return r.caption; }));
    // With the second form, "Group ID" sits directly after "Port No.", and "Security" goes last.
    if (secondForm)
        columns.push_back(TextColumn<TRow>("Group ID", 80, [](const TRow& r) { return r.group; }));
    // The lists are copied into the lambdas, so the columns do not depend on `texts` after the
    // constructor returns.
    const QStringList types = texts.types, flow = texts.flow;
    columns.push_back(
        TextColumn<TRow>("Type", 90, [types](const TRow& r) { return ValueText(types, r.status.mediaType); }));
    columns.push_back(
        TextColumn<TRow>("Link", 60, [](const TRow& r) { return QString(r.status.link ? "Up" : "Down"); }));
    columns.push_back(
        TextColumn<TRow>("State", 70, [](const TRow& r) { return ValueText(kDisableEnable, r.status.state ? 1 : 0); }));
    columns.push_back(TextColumn<TRow>("Speed/Duplex", 120,
                                       [](const TRow& r) { return ValueText(kSpeedDuplexTexts, r.status.speed); }));
    columns.push_back(TextColumn<TRow>("Flow Control", 100, [flow](const TRow& r) {
        return ValueText(flow, r.status.flowControl ? 1 : 0);
    }));
    if (secondForm)
        columns.push_back(TextColumn<TRow>("Security", 70, [](const TRow& r) { return r.security; }));
    m_List = new RecordList::TRecordListView(this, "m_List");
    Pages::ShowGridLines(m_List);
    // WholeList: the whole list shares one sort direction, unlike the per-column rule of the trunk
    // pages.
    m_Rows = new RecordList::TRecordListModel<TRow>(m_List, std::move(columns), RecordList::TSortRule::WholeList);
    m_List->SetModel(m_Rows);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_List);
    AddInputs({m_List});
}

bool TPortStatusPage::Deactivate(bool force)
{
    // Rows are dropped when the page is left, so stale status never shows on return.
    m_Rows->Clear();
    return TPage::Deactivate(force);
}

} // namespace PortPages
