/*
 * Builds the first-form ring page: the shared ring controls without the dual ring. Fill shows the
 * target's read. The control port row is hidden when the read reports kNoControlPort. When the
 * RSTP interlock is on and the switch has RSTP enabled, the ring is marked as shown off. Apply
 * takes the common ring fields through ReadRing and sends them unchanged.
 */
#include "pages/redundancy/ModuleRedundancy_Ring.h"

#include "app/api/StringTable.h"
#include "pages/common/PageMessages.h"
#include "pages/common/PortRows.h"
#include "pages/redundancy/RedundancyLocks.h"

#include "protocol/features/VeskRedundancyRing.h"

#include <QVBoxLayout>

namespace {

// A control port the device does not have.
constexpr Vesk::u32 kNoControlPort = 0xFF;

} // namespace

TModuleRedundancyRing::TModuleRedundancyRing(const TPageContext& context)
    : TRingPage(context, "TModuleRedundancyRing", LoadStr(100), Pages::TRingForm::First), m_Caption(LoadStr(100))
{
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(BuildRingControls(false));
    layout->addWidget(m_Apply, 0, Qt::AlignLeft);
    layout->addStretch(1);
    for (QWidget* w : m_DualRing)
        w->hide();
    AddRingGet<Vesk::TSessionRedundancyRingGet>(Vesk::kCmdRedundancyRingGet);
}

void TModuleRedundancyRing::Notify(Vesk::TDevice* device, Vesk::u16 code, Vesk::u16 status)
{
    // An empty caption leaves the checkbox text that the base set.
    if (!m_Caption.isEmpty())
        m_LegacyMode->setText(m_Caption);
    // The dual ring widgets are hidden again on every notify, after they were hidden once in the
    // constructor.
    for (QWidget* w : m_DualRing)
        w->hide();
    TPage::Notify(device, code, status);
}

void TModuleRedundancyRing::Fill(Vesk::TDevice* target)
{
    ForgetEdits();
    m_ShowsRead = false;
    m_RingShownOff = false;
    m_LegacyMode->setChecked(false);
    if (target) {
        SetPortItems(PortCaptions(target->GetPortNum()));
        const auto* ring = Vesk::PeekProperty<Vesk::TPropertyRedundancyRing>(target);
        m_ShowsRead = ring && ring->valid;
        SetReadComplete(m_ShowsRead);
        // The shown-off mark follows RSTP only while the interlock setting from the page tree is
        // on.
        m_RingShownOff = m_RstpInterlock && Pages::RstpEnabled(target);
        if (m_ShowsRead) {
            ShowRing(*ring);
            // The control port label and list are shown only when the read has a real control
            // port.
            const bool control = ring->controlPort != kNoControlPort;
            m_Label5->setVisible(control);
            m_ControlPort->setVisible(control);
        } else {
            ShowRingOff();
        }
    }
    EventOnLegacyClick();
}

void TModuleRedundancyRing::EventOnApplyClick()
{
    SendRing<Vesk::TPropertyRedundancyRing>(
        [this](const Vesk::TPropertyRedundancyRing& base, Pages::TPortClash& clash) {
            Vesk::TRedundancyRingRecord record;
            // Only the shared ring part of the record is assigned. Any other fields of the record
            // keep their defaults.
            static_cast<Vesk::TRingRecord&>(record) = ReadRing(base, clash);
            return record;
        },
        [](Vesk::TDevice*, const Vesk::TRedundancyRingRecord& record) {
            return Pages::WriteOf<Vesk::TSessionRedundancyRingSet>(record);
        });
}
