#include "pages/igmp/ModuleIgmp2.h"

#include "pages/igmp/IgmpControls.h"

#include "protocol/VeskProperty.h"
#include "protocol/features/VeskIgmp.h"

#include <QGridLayout>
#include <QLabel>

#include <algorithm>
#include <optional>

namespace {

// The interval travels in one byte: a decimal number of 0 to 255, else none.
std::optional<Vesk::u8> Interval(const QString& text)
{
    bool ok = false;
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
    grid->setColumnStretch(3, 1);
    AddInputs({controls.snoopingLabel, m_Snooping, controls.queryModeLabel, m_QueryMode, countLabel, m_QueryCount,
               intervalLabel, m_QueryInterval, unitLabel, m_Apply});
    AddGet<Vesk::TSessionIgmp2Get>(Vesk::kCmdIgmp2Get);
    connect(m_QueryInterval, &QLineEdit::textChanged, this, [this] { EventOnIntervalChange(); });
    connect(m_Apply, &QPushButton::clicked, this, [this] { EventOnApplyClick(); });
}

void TModuleIgmp2::Fill(Vesk::TDevice* target)
{
    if (!target)
        return;
    const auto* igmp = Vesk::PeekProperty<Vesk::TPropertyIgmp2>(target);
    if (igmp && igmp->valid) {
        m_Snooping->setCurrentIndex(igmp->snooping != 0 ? 1 : 0);
        m_QueryMode->setCurrentIndex(igmp->queryMode);
        m_QueryCount->setCurrentIndex(igmp->lastMemberCount == 1 ? 0 : 1);
        m_QueryInterval->setText(QString::number(igmp->lastMemberInterval));
    } else {
        m_Snooping->setCurrentIndex(0);
        m_QueryMode->setCurrentIndex(0);
        m_QueryCount->setCurrentIndex(0);
        m_QueryInterval->clear();
    }
    EventOnIntervalChange();
}

// An interval that does not fit its byte keeps Apply disabled rather than
// reaching the device cut to its low eight bits.
void TModuleIgmp2::EventOnIntervalChange()
{
    m_Apply->setEnabled(m_QueryInterval->isEnabled() && Interval(m_QueryInterval->text()).has_value());
}

void TModuleIgmp2::EventOnApplyClick()
{
    const std::optional<Vesk::u8> interval = Interval(m_QueryInterval->text());
    if (!interval)
        return;
    Vesk::TIgmp2Record record;
    record.snooping = m_Snooping->currentIndex() == 1 ? 1 : 0;
    record.queryMode = static_cast<Vesk::u8>(std::max(0, m_QueryMode->currentIndex()));
    record.lastMemberInterval = *interval;
    record.lastMemberCount = static_cast<Vesk::u8>(m_QueryCount->currentIndex() + 1);
    SendToSelected<Vesk::TSessionIgmp2Set>(record);
}
