/*
 * Builds the third-form ring page. Its dual ring controls stay visible, and each port list has a
 * state label filled from the read's port states. Fill shows the target's read, and it marks the
 * ring shown off whenever the switch has RSTP enabled. When RSTP mode is on and there is no read
 * or the ring is shown off, the ring checkbox is disabled. Apply adds the dual ring mode and ports
 * to the shared ring fields, and checks those ports for clashes only when both the ring and the
 * dual ring are on.
 */
#include "pages/redundancy/ModuleRedundancy_Ring2.h"

#include "pages/common/PageMessages.h"
#include "pages/common/PortRows.h"
#include "pages/redundancy/RedundancyLocks.h"

#include "protocol/VeskProperty.h"
#include "protocol/features/VeskRedundancyRing.h"

#include <QVBoxLayout>

namespace {

// The state label of each port list, in the order of the page's lists.
constexpr Vesk::TRingPort kStateOf[] = {Vesk::TRingPort::FirstRing,     Vesk::TRingPort::SecondRing,
                                        Vesk::TRingPort::Coupling,      Vesk::TRingPort::Control,
                                        Vesk::TRingPort::Homing,        Vesk::TRingPort::DualRingFirst,
                                        Vesk::TRingPort::DualRingSecond};

} // namespace

TModuleRedundancyRing2::TModuleRedundancyRing2(const TPageContext& context)
    : TRingPage(context, "TModuleRedundancyRing2", "Tarnloop", Pages::TRingForm::Third)
{
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(BuildRingControls(true));
    layout->addWidget(m_Apply, 0, Qt::AlignLeft);
    layout->addStretch(1);
    AddRingGet<Vesk::TSessionRedundancyRing2Get>(Vesk::kCmdRedundancyRingGet);
}

void TModuleRedundancyRing2::Notify(Vesk::TDevice* device, Vesk::u16 code, Vesk::u16 status)
{
    // Relabels the ring checkboxes on every notify, before the base Notify runs.
    m_LegacyMode->setText("Enable Ring");
    m_Master->setText("Enable Ring Master");
    TPage::Notify(device, code, status);
}

void TModuleRedundancyRing2::Fill(Vesk::TDevice* target)
{
    ForgetEdits();
    m_LegacyMode->setChecked(false);
    m_ShowsRead = false;
    m_RingShownOff = false;
    if (target) {
        SetPortItems(PortCaptions(target->GetPortNum()));
        const auto* ring = Vesk::PeekProperty<Vesk::TPropertyRedundancyRing2>(target);
        m_ShowsRead = ring && ring->valid;
        SetReadComplete(m_ShowsRead);
        // Unlike the first form, this page has no interlock setting, so RSTP alone marks the ring
        // as shown off.
        m_RingShownOff = Pages::RstpEnabled(target);
        if (m_ShowsRead) {
            ShowRing(*ring);
            m_DoulRingMode->setChecked(ring->dualRingMode != 0);
            SelectPort(m_DR1stPort, static_cast<int>(ring->dualRingFirstPort));
            SelectPort(m_DR2stPort, static_cast<int>(ring->dualRingSecondPort));
            // kStateOf maps label i to the ring port whose state it shows, so its order must
            // follow m_StateLabels.
            for (std::size_t i = 0; i < m_StateLabels.size(); ++i)
                Pages::ShowRingState(m_StateLabels[i], Vesk::RingPortState(ring->portStates, kStateOf[i]));
        } else {
            ShowRingOff();
        }
    }
    EventOnLegacyClick();
    // Runs after the enable rules, so that the disabled checkbox and the incomplete read override
    // them.
    if (target && (!m_ShowsRead || m_RingShownOff) && Pages::RstpModeOn(target)) {
        // The ring can only be switched on once RSTP is off.
        m_LegacyMode->setEnabled(false);
        SetReadComplete(false);
        Message(" Please disable RSTP first");
    }
}

void TModuleRedundancyRing2::EventOnApplyClick()
{
    SendRing<Vesk::TPropertyRedundancyRing2>(
        [this](const Vesk::TPropertyRedundancyRing2& base, Pages::TPortClash& clash) {
            Vesk::TRedundancyRing2Record record;
            static_cast<Vesk::TRingRecord&>(record) = ReadRing(base, clash);
            record.dualRingMode = FlagOf(m_DoulRingMode, base.dualRingMode);
            record.dualRingFirstPort = PortOf(m_DR1stPort, base.dualRingFirstPort);
            record.dualRingSecondPort = PortOf(m_DR2stPort, base.dualRingSecondPort);
            // The dual ring ports join the clash check only when both the ring and the dual ring
            // are on.
            if (record.enabled && record.dualRingMode) {
                clash.Add(record.dualRingFirstPort);
                clash.Add(record.dualRingSecondPort);
            }
            return record;
        },
        [](Vesk::TDevice*, const Vesk::TRedundancyRing2Record& record) {
            return Pages::WriteOf<Vesk::TSessionRedundancyRing2Set>(record);
        });
}
