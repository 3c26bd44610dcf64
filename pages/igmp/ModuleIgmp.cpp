/*
 * Edits one IGMP record, made of the snooping flag and the query mode. Fill shows the target's
 * cached values, or "Disable" for both when they are not valid, and records the raw snooping byte.
 * Apply builds a record from the lists, hands the chosen state and that byte to KeptFlag, and
 * sends the result to the selected switches.
 */
#include "pages/igmp/ModuleIgmp.h"

#include "pages/common/KeptChoice.h"
#include "pages/igmp/IgmpControls.h"

#include "protocol/VeskProperty.h"
#include "protocol/features/VeskIgmp.h"

#include <QGridLayout>
#include <QLabel>

#include <algorithm>

TModuleIgmp::TModuleIgmp(const TPageContext& context) : TPage(context, "TModuleIgmp", "IGMP Snooping")
{
    auto* grid = new QGridLayout(this);
    const Pages::TIgmpControls controls = Pages::MakeIgmpControls(*this, grid);
    m_Snooping = controls.snooping;
    m_QueryMode = controls.queryMode;
    m_Apply = NewButton("m_Apply", "&Apply", "RC_BITMAP_16X16_ACCEPT");
    MakeDefaultButton(m_Apply);
    // Row 3 and column 2 take the spare space, keeping the controls at the top left.
    grid->addWidget(m_Apply, 2, 1, Qt::AlignLeft);
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(2, 1);
    AddInputs({controls.snoopingLabel, m_Snooping, controls.queryModeLabel, m_QueryMode});
    AddWriteInputs({m_Apply});
    AddGet<Vesk::TSessionIgmpGet>(Vesk::kCmdIgmpGet);
    connect(m_Apply, &QPushButton::clicked, this, [this] { EventOnApplyClick(); });
}

void TModuleIgmp::Fill(Vesk::TDevice* target)
{
    if (!target)
        return;
    const auto* igmp = Vesk::PeekProperty<Vesk::TPropertyIgmp>(target);
    const bool valid = igmp && igmp->valid;
    // Any nonzero byte shows "Enable", so a byte of 2 shows index 1 just as a byte of 1 does.
    m_Snooping->setCurrentIndex(valid && igmp->snooping != 0 ? 1 : 0);
    m_ReadSnooping = valid ? static_cast<Vesk::u8>(igmp->snooping) : Vesk::u8{0};
    // Data that is not valid shows query mode 0.
    Pages::ShowChoice(m_QueryMode, Pages::kQueryModes, valid ? igmp->queryMode : 0);
    SetReadComplete(valid);
}

void TModuleIgmp::EventOnApplyClick()
{
    if (!WriteAllowed())
        return;
    Vesk::TIgmpRecord record;
    // The byte read is passed along so that KeptFlag gets it together with the chosen on/off
    // state.
    record.snooping = Pages::KeptFlag(m_Snooping->currentIndex() == 1, m_ReadSnooping);
    record.queryMode = static_cast<Vesk::u8>(Pages::ChosenValue(m_QueryMode, Pages::kQueryModes));
    SendToSelected<Vesk::TSessionIgmpSet>(record);
}
