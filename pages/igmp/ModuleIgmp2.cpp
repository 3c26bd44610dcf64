/*
 * Edits the second IGMP record, which adds a last-member query count and interval to snooping and
 * query mode. Fill shows the cached values, or defaults with an empty interval when they are not
 * valid. The interval field's text decides through Interval whether Apply is enabled. Apply checks
 * again, builds the record and sends it to the selected switches. The count list shows counts 1
 * and 2 as items 0 and 1.
 */
#include "pages/igmp/ModuleIgmp2.h"

#include "pages/common/KeptChoice.h"
#include "pages/igmp/IgmpControls.h"

#include "protocol/VeskProperty.h"
#include "protocol/features/VeskIgmp.h"

#include <QGridLayout>
#include <QLabel>

#include <algorithm>
#include <optional>

namespace {

// The number of regular count items: "1" and "2".
constexpr int kQueryCounts = 2;

// The interval travels in one byte: a decimal number of 0 to 255, else none.
std::optional<Vesk::u8> Interval(const QString& text)
{
    bool ok = false;
    // Parsing is unsigned base 10 after trimming. " 42 " gives 42, while "256", "", "-1" and
    // "0x10" give none.
    const uint value = text.trimmed().toUInt(&ok, 10);
    if (!ok || value > 255)
        return std::nullopt;
    return static_cast<Vesk::u8>(value);
}

} // namespace

TModuleIgmp2::TModuleIgmp2(const TPageContext& context) : TPage(context, "TModuleIgmp2", "IGMP Snooping")
{
    auto* grid = new QGridLayout(this);
    const Pages::TIgmpControls controls = Pages::MakeIgmpControls(*this, grid);
    m_Snooping = controls.snooping;
    m_QueryMode = controls.queryMode;
    m_QueryCount = new QComboBox(this);
    m_QueryCount->setObjectName("m_QueryCount");
    m_QueryCount->addItems({"1", "2"});
    m_QueryInterval = NewEdit("m_QueryInterval", nullptr, 3);
    QLabel* countLabel = NewLabel("Label1", "Last Member Query Count:", m_QueryCount);
    QLabel* intervalLabel = NewLabel("Label2", "Last Member Query Interval:", m_QueryInterval);
    QLabel* unitLabel = NewLabel("Label3", "tenths of a second", nullptr);
    m_Apply = NewButton("m_Apply", "&Apply", "RC_BITMAP_16X16_ACCEPT");
    MakeDefaultButton(m_Apply);
    grid->addWidget(countLabel, 2, 0);
    grid->addWidget(m_QueryCount, 2, 1);
    grid->addWidget(intervalLabel, 3, 0);
    grid->addWidget(m_QueryInterval, 3, 1);
    grid->addWidget(unitLabel, 3, 2);
    grid->addWidget(m_Apply, 4, 1, Qt::AlignLeft);
    grid->setRowStretch(5, 1);
    // Column 3 and row 5 stretch, so the unit label in column 2 stays next to its field.
    grid->setColumnStretch(3, 1);
    AddInputs({controls.snoopingLabel, m_Snooping, controls.queryModeLabel, m_QueryMode, countLabel, m_QueryCount,
               intervalLabel, m_QueryInterval, unitLabel});
    AddWriteInputs({m_Apply});
    AddGet<Vesk::TSessionIgmp2Get>(Vesk::kCmdIgmp2Get);
    connect(m_QueryInterval, &QLineEdit::textChanged, this, [this] { EventOnIntervalChange(); });
    connect(m_Apply, &QPushButton::clicked, this, [this] { EventOnApplyClick(); });
}

void TModuleIgmp2::Fill(Vesk::TDevice* target)
{
    if (!target)
        return;
    const auto* igmp = Vesk::PeekProperty<Vesk::TPropertyIgmp2>(target);
    const bool valid = igmp && igmp->valid;
    m_ReadSnooping = valid ? static_cast<Vesk::u8>(igmp->snooping) : Vesk::u8{0};
    // On invalid data m_ReadSnooping is 0, so the list shows "Disable".
    m_Snooping->setCurrentIndex(m_ReadSnooping != 0 ? 1 : 0);
    Pages::ShowChoice(m_QueryMode, Pages::kQueryModes, valid ? igmp->queryMode : 0);
    // Item k stands for k + 1 queries; another count shows its number.
    Pages::ShowChoice(m_QueryCount, kQueryCounts, valid ? igmp->lastMemberCount - 1 : 0);
    // If the list landed on index 2, past the two regular counts, that item is relabelled with the
    // count read, for example "5".
    if (valid && m_QueryCount->currentIndex() == kQueryCounts)
        m_QueryCount->setItemText(kQueryCounts, QString::number(igmp->lastMemberCount));
    if (valid)
        m_QueryInterval->setText(QString::number(igmp->lastMemberInterval));
    else
        m_QueryInterval->clear();
    SetReadComplete(valid);
    // setText emits textChanged only when the text differs, and any emission came before
    // SetReadComplete. Calling the handler here sets Apply's state after the read state is set,
    // even when the text did not change.
    EventOnIntervalChange();
}

// An interval that does not fit its byte keeps Apply disabled rather than
// reaching the device cut to its low eight bits.
void TModuleIgmp2::EventOnIntervalChange()
{
    // Empty or out-of-range text, such as "300", disables Apply.
    m_Apply->setEnabled(WriteAllowed() && Interval(m_QueryInterval->text()).has_value());
}

void TModuleIgmp2::EventOnApplyClick()
{
    const std::optional<Vesk::u8> interval = Interval(m_QueryInterval->text());
    // Both conditions are checked again, so a click never sends a truncated or missing interval.
    if (!interval || !WriteAllowed())
        return;
    Vesk::TIgmp2Record record;
    record.snooping = Pages::KeptFlag(m_Snooping->currentIndex() == 1, m_ReadSnooping);
    record.queryMode = static_cast<Vesk::u8>(Pages::ChosenValue(m_QueryMode, Pages::kQueryModes));
    record.lastMemberInterval = *interval;
    // Adding 1 undoes the minus one that Fill used, so item "2" at index 1 is sent as 2.
    record.lastMemberCount = static_cast<Vesk::u8>(Pages::ChosenValue(m_QueryCount, kQueryCounts) + 1);
    SendToSelected<Vesk::TSessionIgmp2Set>(record);
}
