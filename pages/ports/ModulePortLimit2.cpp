/*
 * Builds the Rate Limiting page: a multi-select list of shown ports with in and out rates, two
 * line edits that load from and write to the first selected row, and Apply. The names and the
 * 16-bit rates are both read, but only the rates reply reaches Fill, which maps port positions to
 * rows through m_PortRows and leaves hidden positions out. Typing updates the row, and UpdateApply
 * keeps Apply disabled while any rate exceeds kMaxRate. Apply builds one block per selected
 * switch, using that switch's own rates for each position that either side hides.
 */
#include "pages/ports/ModulePortLimit2.h"

#include "pages/common/GridLines.h"
#include "pages/common/RowEditor.h"
#include "pages/common/PortLists.h"
#include "pages/common/ValidProperty.h"

#include "protocol/VeskProperty.h"
#include "protocol/features/VeskPortLimit.h"
#include "protocol/features/VeskPortName.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <limits>

using TRow = TModulePortLimit2::TRow;

namespace {

// The wire carries 16 bits per rate.
constexpr int kMaxRate = 0xFFFF;

// Rates above the largest int are held as the largest int, so such a rate stays above kMaxRate and
// still keeps Apply disabled.
int Clamped(Vesk::u32 rate) { return static_cast<int>(std::min<Vesk::u32>(rate, std::numeric_limits<int>::max())); }

} // namespace

TModulePortLimit2::TModulePortLimit2(const TPageContext& context) : TPage(context, "TModulePortLimit2", "Rate Limiting")
{
    using RecordList::RightAligned;
    using RecordList::TextColumn;
    m_ListView = new RecordList::TRecordListView(this, "m_ListView");
    Pages::ShowGridLines(m_ListView);
    m_ListView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_Rows = new RecordList::TRecordListModel<TRow>(
        m_ListView, {TextColumn<TRow>("Port No.", 90, [](const TRow& r) { return Pages::PortCaption(r.number); }),
                     RightAligned(RecordList::NumberColumn<TRow>("In Rate", 90, &TRow::in)),
                     RightAligned(RecordList::NumberColumn<TRow>("Out Rate", 90, &TRow::out)),
                     TextColumn<TRow>("", 0, [](const TRow&) { return QString(); })});
    m_ListView->SetModel(m_Rows);

    auto* bottom = new QWidget(this);
    bottom->setObjectName("m_BottomPanel");
    m_InRateEdit = NewEdit("m_InRateEdit", bottom);
    // Both edits start at "0" and keep that text until a row is selected.
    m_InRateEdit->setText("0");
    m_OutRateEdit = NewEdit("m_OutRateEdit", bottom);
    m_OutRateEdit->setText("0");
    m_InRateLabel = NewLabel("m_InRateLabel", "&In Rate:", m_InRateEdit, bottom);
    m_OutRateLabel = NewLabel("m_OutRateLabel", "&Out Rate:", m_OutRateEdit, bottom);
    m_Apply = NewButton("m_Apply", "&Apply", "RC_BITMAP_16X16_ACCEPT", bottom);
    MakeDefaultButton(m_Apply);
    auto* grid = new QGridLayout(bottom);
    grid->addWidget(m_InRateLabel, 0, 0);
    grid->addWidget(m_InRateEdit, 0, 1);
    grid->addWidget(m_OutRateLabel, 0, 2);
    grid->addWidget(m_OutRateEdit, 0, 3);
    grid->addWidget(m_Apply, 1, 3, Qt::AlignRight);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_ListView, 1);
    layout->addWidget(bottom);

    AddInputs({m_ListView});
    AddWriteInputs({m_Apply});
    AddGet<Vesk::TSessionPortNameGet>(Vesk::kCmdPortNameGet);
    AddGet<Vesk::TSessionPortLimit2Get>(Vesk::kCmdPortLimit2Get);
    new Pages::TRowEditor(m_ListView, {m_InRateLabel, m_InRateEdit, m_OutRateLabel, m_OutRateEdit},
                          [this](int) { EventOnSelectItem(); });
    connect(m_InRateEdit, &QLineEdit::textEdited, this, [this] { EventOnInRateChange(); });
    connect(m_OutRateEdit, &QLineEdit::textEdited, this, [this] { EventOnOutRateChange(); });
    connect(m_Apply, &QPushButton::clicked, this, [this] { EventOnApplyClick(); });
    // Run once at construction; with nothing selected yet it changes nothing.
    EventOnSelectItem();
}

// The names arrive first but only the rates fill the page.
bool TModulePortLimit2::Passes(Vesk::TDevice* device, Vesk::u16 code)
{
    return code != Vesk::kCmdPortNameGet && TPage::Passes(device, code);
}

void TModulePortLimit2::Fill(Vesk::TDevice* target)
{
    std::vector<TRow> rows;
    // m_PortRows is built for zero ports first, so a null target does not keep the previous
    // device's mapping.
    m_PortRows.Build(0, nullptr);
    if (target) {
        const auto* limits = Vesk::PeekProperty<Vesk::TPropertyPortLimit2>(target);
        const bool valid = limits && limits->valid;
        m_PortRows.Build(target->GetPortNum(), PortPages::PortNames(target));
        // m_PortRows is indexed by position, so the loop never goes past kMaxPorts.
        for (int k = 0; k < std::min(target->GetPortNum(), Pages::kMaxPorts); ++k) {
            std::pair<int, int> rates{0, 0};
            // A position without a valid entry shows 0 for both rates.
            if (valid && static_cast<std::size_t>(k) < limits->entries.size())
                rates = {Clamped(limits->entries[static_cast<std::size_t>(k)].inRate),
                         Clamped(limits->entries[static_cast<std::size_t>(k)].outRate)};
            // m_PortRows gives position k its row index, or a negative value for a position left
            // out; the number shown is that row index plus one, not k + 1.
            const int row = m_PortRows.m_PortRows[static_cast<std::size_t>(k)];
            if (row >= 0)
                rows.push_back({row + 1, rates.first, rates.second});
        }
    }
    m_Rows->SetRows(std::move(rows));
    // The record is looked up again because the earlier pointer exists only inside the if block.
    const auto* limits = target ? Vesk::PeekProperty<Vesk::TPropertyPortLimit2>(target) : nullptr;
    SetReadComplete(limits && limits->valid &&
                    limits->entries.size() >= static_cast<std::size_t>(std::max(0, target->GetPortNum())));
    // Apply's state is rechecked after each fill, because the new rows may hold rates above
    // kMaxRate.
    UpdateApply();
}

void TModulePortLimit2::EventOnSelectItem()
{
    // The first of the selected rows; a change goes to all of them.
    const std::vector<int> selected = m_ListView->SelectedRows();
    // With nothing selected, the edits keep their current text.
    if (!selected.empty()) {
        const TRow& r = m_Rows->At(selected.front());
        m_InRateEdit->setText(QString::number(r.in));
        m_OutRateEdit->setText(QString::number(r.out));
    }
}

void TModulePortLimit2::ChangeRate(QLineEdit* edit, int TRow::*rate)
{
    const std::vector<int> selected = m_ListView->SelectedRows();
    if (selected.empty())
        return;
    const QString text = edit->text();
    // Text with any character other than 0 to 9 is ignored without a message and leaves the row as
    // it was; only all-digit text reaches ParseInt, and a ParseInt failure is reported through
    // Message.
    for (QChar c : text)
        if (c < '0' || c > '9')
            return;
    int value = 0;
    if (!PortPages::ParseInt(text, value, false)) {
        Message(PortPages::NotAnInteger(text));
        return;
    }
    // Only the first selected row takes the value, even when several rows are selected.
    m_Rows->Edit(selected.front(), [&](TRow& r) { r.*rate = value; });
    // A value such as 70000, which is above 65535, disables Apply as soon as it is typed.
    UpdateApply();
}

void TModulePortLimit2::EventOnInRateChange() { ChangeRate(m_InRateEdit, &TRow::in); }
void TModulePortLimit2::EventOnOutRateChange() { ChangeRate(m_OutRateEdit, &TRow::out); }

// A rate beyond what the wire carries keeps Apply disabled rather than
// sending a cut value.
void TModulePortLimit2::UpdateApply()
{
    // FindLast returns a negative value when no row exceeds kMaxRate.
    const bool fits = m_Rows->FindLast([](const TRow& r) { return r.in > kMaxRate || r.out > kMaxRate; }) < 0;
    m_Apply->setEnabled(WriteAllowed() && fits);
}

// Every port position: a port shown here sends its row; a port the page does
// not show, or that the switch itself names "Port.XX", goes to each selected
// switch as that switch read it (a switch whose rates were not read gets
// nothing, nor does one of another port count).
void TModulePortLimit2::EventOnApplyClick()
{
    const int rows = m_Rows->Rows();
    if (rows == 0 || !WriteAllowed())
        return;
    const int ports = TargetDevice()->GetPortNum();
    // n counts every position the block covers, shown rows plus hidden ones; for example, 24 rows
    // and 2 hidden positions give 26.
    const int n = rows + m_PortRows.m_HiddenPorts;
    SendOwnOfPorts<Vesk::TPropertyPortLimit2>(
        ports, [&](const Vesk::TPropertyPortLimit2& own, Vesk::TDevice* device) -> Pages::TWriteFor {
            // Fewer records than the block: the switch holds another port count.
            if (own.entries.size() < static_cast<std::size_t>(n))
                return Pages::LeaveOut(Pages::kLeftOtherPortCount);
            Pages::TPortRows ownRows;
            // The switch's own names decide its own hidden positions, which can differ from the
            // target's.
            ownRows.Build(ports, PortPages::PortNames(device));
            std::vector<Vesk::TPortLimit2Row> block;
            for (std::size_t k = 0; k < static_cast<std::size_t>(n); ++k) {
                const int row = m_PortRows.m_PortRows[k];
                // A position gets the list's rates only when both the target and this switch show
                // it; otherwise the switch's own rates as read go out.
                if (row >= 0 && ownRows.m_PortRows[k] >= 0)
                    block.push_back(
                        {static_cast<Vesk::u16>(m_Rows->At(row).in), static_cast<Vesk::u16>(m_Rows->At(row).out)});
                else
                    block.push_back({static_cast<Vesk::u16>(own.entries[k].inRate),
                                     static_cast<Vesk::u16>(own.entries[k].outRate)});
            }
            return Pages::WriteOf<Vesk::TSessionPortLimit2Set>(block.data(), n);
        });
}
