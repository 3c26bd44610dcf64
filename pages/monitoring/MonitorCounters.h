// What the port statistics and port counters pages share: one read-only row
// per port with the port's counters, a Clear button, and the chain that reads
// a device's counters once its port status is in.
#pragma once

#include "pages/common/Page.h"

#include "platform/qt/RecordList.h"

#include <QPushButton>
#include <QStringList>

#include "pages/common/PortRows.h"

#include "protocol/VeskProperty.h"
#include "protocol/features/VeskPortName.h"
#include "protocol/features/VeskPortStatus.h"

#include <algorithm>
#include <array>

namespace Pages {

// A port's row: its caption, the status texts of the statistics pages and
// the counters in column order.
struct TCounterRow {
    QString caption;
    QString type, link, state;
    int port = 0; // index
    std::array<Vesk::u32, 28> counters{};
};

// The statistics pages' first columns: "Port", "Type", "Link", "State".
std::vector<RecordList::TRecordColumn<TCounterRow>> StatusColumns();
// A statistics row's status texts from the port's status record (media type,
// link and state flags); `mediaTypes` names the media types from 0.
void SetStatusTexts(TCounterRow& row, const Vesk::TPropertyPortStatusEntry& status, const QStringList& mediaTypes);

// The statistics pages' rows: one per port of the model, status texts and
// counters; with `hideNamed` and valid names the ports named "Port.XX" get
// no row and the rows are numbered in order. Empty unless the port status
// and the counters are valid.
template <class Counters>
std::vector<TCounterRow> StatisticsRows(Vesk::TDevice* target, const Counters* counters, bool hideNamed,
                                        const QStringList& mediaTypes);

// A counter column: unsigned decimal, sorted by the value.
RecordList::TRecordColumn<TCounterRow> CounterColumn(const char* caption, std::size_t counter);

class TCounterPage : public TPage {
public:
    void Notify(Vesk::TDevice* device, Vesk::u16 code, Vesk::u16 status) override;

    virtual void EventOnClearClick() = 0;

protected:
    // `counterCodes`: the reply codes of the page's counter Gets.
    TCounterPage(const TPageContext& context, const QString& className, const QString& title,
                 std::vector<RecordList::TRecordColumn<TCounterRow>> columns, RecordList::TSortRule rule,
                 std::vector<Vesk::u16> counterCodes);

    bool Passes(Vesk::TDevice* device, Vesk::u16 code) override;
    void Fill(Vesk::TDevice* target) override;
    // The device's port status was reported with `status`: start its counter
    // Gets when it came in (Pages::SendToDevice); true when all of them
    // started.
    virtual bool StartCounters(Vesk::TDevice* device, Vesk::u16 status) = 0;
    // The rows of the target device, empty when what they need is not valid.
    virtual std::vector<TCounterRow> Rows(Vesk::TDevice* target) const = 0;

    RecordList::TRecordListView* m_List;
    RecordList::TRecordListModel<TCounterRow>* m_Rows;
    QPushButton* m_Clear;

private:
    std::vector<Vesk::u16> m_CounterCodes;
};

template <class Counters>
std::vector<TCounterRow> StatisticsRows(Vesk::TDevice* target, const Counters* counters, bool hideNamed,
                                        const QStringList& mediaTypes)
{
    const auto* status = Vesk::PeekProperty<Vesk::TPropertyPortStatus>(target);
    const auto* names = hideNamed ? Vesk::PeekProperty<Vesk::TPropertyPortName>(target) : nullptr;
    std::vector<TCounterRow> rows;
    if (!status || !status->valid || !counters || !counters->valid)
        return rows;
    const std::size_t ports = std::min({static_cast<std::size_t>(std::max(0, target->GetPortNum())),
                                        status->entries.size(), counters->entries.size()});
    for (std::size_t i = 0; i < ports; ++i) {
        if (names && names->valid && i < names->entries.size() && names->entries[i] == kHiddenPortName)
            continue;
        TCounterRow row;
        row.port = static_cast<int>(i);
        row.caption = PortCaption(hideNamed ? static_cast<int>(rows.size()) + 1 : row.port + 1);
        SetStatusTexts(row, status->entries[i], mediaTypes);
        std::copy(counters->entries[i].begin(), counters->entries[i].end(), row.counters.begin());
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace Pages
