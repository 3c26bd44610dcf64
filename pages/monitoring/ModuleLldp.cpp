/*
 * Edits the LLDP on/off byte and announcement interval. Fill shows the cached values, or off with
 * a 30-second interval when they are not valid, and keeps the byte read. Apply hands the chosen
 * state and that byte to KeptFlag and sends the record with the spin box value to the selected
 * switches. Item 1 of the on/off list stands for enabled.
 */
#include "pages/monitoring/ModuleLldp.h"

#include "pages/common/KeptChoice.h"
#include "pages/common/PortLists.h"

#include "protocol/VeskProperty.h"
#include "protocol/features/VeskLldp.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace {

// What a switch whose settings are not known shows.
constexpr int kDefaultInterval = 30;

} // namespace

TModuleLldp::TModuleLldp(const TPageContext& context) : TPage(context, "TModuleLldp", "LLDP")
{
    m_Enable = new QComboBox(this);
    m_Enable->setObjectName("m_Enable");
    m_Enable->addItems(PortPages::kDisableEnable);
    m_EnableLabel = NewLabel("m_EnableLabel", "LLDP &Protocol:", m_Enable);
    m_Interval = new QSpinBox(this);
    m_Interval->setObjectName("m_Interval");
    // The interval travels in 16 bits.
    m_Interval->setRange(0, 0xFFFF);
    m_IntervalLabel = NewLabel("m_IntervalLabel", "&Interval:", m_Interval);
    m_SecondLabel = NewLabel("m_SecondLabel", "(sec)", nullptr);
    m_Apply = NewButton("m_Apply", "&Apply", "RC_BITMAP_16X16_ACCEPT");
    MakeDefaultButton(m_Apply);

    auto* grid = new QGridLayout(this);
    grid->addWidget(m_EnableLabel, 0, 0);
    grid->addWidget(m_Enable, 0, 1);
    grid->addWidget(m_IntervalLabel, 1, 0);
    grid->addWidget(m_Interval, 1, 1);
    grid->addWidget(m_SecondLabel, 1, 2);
    // Rows 3 and below, and columns 3 and beyond, take the spare space, keeping the controls at
    // the top left.
    grid->addWidget(m_Apply, 2, 1, Qt::AlignRight);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(3, 1);

    AddInputs({m_EnableLabel, m_Enable, m_IntervalLabel, m_Interval, m_SecondLabel});
    AddWriteInputs({m_Apply});
    AddGet<Vesk::TSessionLldpGet>(Vesk::kCmdLldpGet);
    connect(m_Apply, &QPushButton::clicked, this, [this] { EventOnApplyClick(); });
}

// Without a target the controls keep what they showed.
void TModuleLldp::Fill(Vesk::TDevice* target)
{
    if (!target)
        return;
    const auto* lldp = Vesk::PeekProperty<Vesk::TPropertyLldp>(target);
    const bool valid = lldp && lldp->valid;
    m_Enable->setCurrentIndex(valid && lldp->enabled ? 1 : 0);
    // Data that is not valid shows kDefaultInterval, and the read flag goes to 0.
    m_Interval->setValue(valid ? lldp->interval : kDefaultInterval);
    m_ReadEnabled = valid ? lldp->enabled : 0;
    // The read state follows validity, so a target without a valid reply stays marked as
    // incomplete.
    SetReadComplete(valid);
}

void TModuleLldp::EventOnApplyClick()
{
    if (!WriteAllowed())
        return;
    Vesk::TLldpRecord record;
    // The byte read is passed along so that KeptFlag gets it together with the chosen on/off
    // state.
    record.enabled = Pages::KeptFlag(m_Enable->currentIndex() == 1, m_ReadEnabled);
    record.interval = static_cast<Vesk::u16>(m_Interval->value());
    SendToSelected<Vesk::TSessionLldpSet>(record);
}
