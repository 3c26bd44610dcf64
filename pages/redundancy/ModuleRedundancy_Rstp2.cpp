/*
 * Shows and sends the RSTP settings of every port in the third form, and locks the page while the
 * switch's ring is on. Refresh starts each selected switch's own ring read before the base
 * refresh, so the ring checks can weigh it when the RSTP reply is filled.
 */
#include "pages/redundancy/ModuleRedundancy_Rstp2.h"

#include "pages/redundancy/RedundancyLocks.h"

#include "protocol/VeskProperty.h"
#include "protocol/features/VeskRedundancyRstp.h"

#include <numeric>

TModuleRedundancyRstp2::TModuleRedundancyRstp2(const TPageContext& context)
    : TRstpSettingsPage(context, "TModuleRedundancyRstp2", "RSTP")
{
    AddGet<Vesk::TSessionRedundancyRstpGet>(Vesk::kCmdRedundancyRstpGet);
}

int TModuleRedundancyRstp2::Refresh(bool flag)
{
    // Each switch's ring in its own form first: the lock reads it when the
    // RSTP reply is shown.
    Pages::QueryOwnRings(Shell());
    return TPage::Refresh(flag);
}

bool TModuleRedundancyRstp2::ShowsValues(Vesk::TDevice* target) { return !Pages::RingEnabled(target); }

void TModuleRedundancyRstp2::BuildPortRows(Vesk::TDevice* target)
{
    // One row per port, numbered from 0 in order. A negative port count gives no rows, and no port
    // is hidden on this form.
    m_PortRow.resize(static_cast<std::size_t>(std::max(target->GetPortNum(), 0)));
    std::iota(m_PortRow.begin(), m_PortRow.end(), 0);
    m_HiddenPorts = 0;
}

void TModuleRedundancyRstp2::AfterFill(Vesk::TDevice* target)
{
    const auto* rstp = target ? Vesk::PeekProperty<Vesk::TPropertyRedundancyRstp>(target) : nullptr;
    const bool shown = rstp && rstp->valid && ShowsValues(target);
    // The page locks only when no valid RSTP values are shown and the ring reads on as last read.
    // A valid RSTP reply on a switch whose ring is off leaves the page usable.
    if (!target || shown || !Pages::RingModeOn(target))
        return;
    for (QWidget* w : std::initializer_list<QWidget*>{m_ModeLabel, m_Mode, m_Apply, m_ListView})
        w->setEnabled(false);
    Message(" Please disable Tarnloop first");
}
