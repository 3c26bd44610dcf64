#include "pages/igmp/ModuleIgmp.h"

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
    grid->addWidget(m_Apply, 2, 1, Qt::AlignLeft);
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(2, 1);
    AddInputs({controls.snoopingLabel, m_Snooping, controls.queryModeLabel, m_QueryMode, m_Apply});
    AddGet<Vesk::TSessionIgmpGet>(Vesk::kCmdIgmpGet);
    connect(m_Apply, &QPushButton::clicked, this, [this] { EventOnApplyClick(); });
}

void TModuleIgmp::Fill(Vesk::TDevice* target)
{
    if (!target)
        return;
    const auto* igmp = Vesk::PeekProperty<Vesk::TPropertyIgmp>(target);
    const bool valid = igmp && igmp->valid;
    m_Snooping->setCurrentIndex(valid && igmp->snooping != 0 ? 1 : 0);
    m_QueryMode->setCurrentIndex(valid ? igmp->queryMode : 0);
}

void TModuleIgmp::EventOnApplyClick()
{
    Vesk::TIgmpRecord record;
    record.snooping = m_Snooping->currentIndex() == 1 ? 1 : 0;
    record.queryMode = static_cast<Vesk::u8>(std::max(0, m_QueryMode->currentIndex()));
    SendToSelected<Vesk::TSessionIgmpSet>(record);
}
