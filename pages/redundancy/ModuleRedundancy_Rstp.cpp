/*
 * Extends the shared RSTP settings page with a refresh that queries port names and each switch's
 * ring first. While the ring interlock is on and the ring is enabled, the values stay hidden.
 * Bridge priority is kept to steps of 4096 and port priority to steps of 16. Apply checks the
 * bridge values only when one was edited, then sends the settings.
 */
#include "pages/redundancy/ModuleRedundancy_Rstp.h"

#include "pages/common/PortRows.h"
#include "pages/redundancy/RedundancyLocks.h"

#include "protocol/VeskProperty.h"
#include "protocol/features/VeskPortName.h"
#include "protocol/features/VeskRedundancyRstp.h"

namespace {

constexpr int kBridgePriorityStep = 4096;
constexpr int kPortPriorityStep = 16;

} // namespace

TModuleRedundancyRstp::TModuleRedundancyRstp(const TPageContext& context)
    : TRstpSettingsPage(context, "TModuleRedundancyRstp", "RSTP Settings")
{
    AddGet<Vesk::TSessionRedundancyRstpGet>(Vesk::kCmdRedundancyRstpGet);
    connect(m_BridgePriority, &QSpinBox::valueChanged, this, [this] { m_BridgePriorityChange(); });
}

int TModuleRedundancyRstp::Refresh(bool flag)
{
    // The port names and each switch's ring in its own form first: the rows
    // and the ring lock read them when the RSTP reply is shown.
    QuerySelected<Vesk::TSessionPortNameGet>();
    Pages::QueryOwnRings(Shell());
    return TPage::Refresh(flag);
}

bool TModuleRedundancyRstp::ShowsValues(Vesk::TDevice* target)
{
    // With the interlock on, a switch whose ring is enabled shows no RSTP values.
    return !(m_RingInterlock && Pages::RingEnabled(target));
}

Pages::TOwnRead TModuleRedundancyRstp::RingLock(Vesk::TDevice* device)
{
    return m_RingInterlock ? Pages::RingLock(device) : Pages::TOwnRead::Off;
}

void TModuleRedundancyRstp::BuildPortRows(Vesk::TDevice* target)
{
    const auto* names = Vesk::PeekProperty<Vesk::TPropertyPortName>(target);
    Pages::TPortRows rows;
    rows.Build(target->GetPortNum(), names && names->valid ? &names->entries : nullptr);
    // Takes at most kMaxPorts rows even when the switch reports more ports.
    m_PortRow.assign(rows.m_PortRows.begin(),
                     rows.m_PortRows.begin() + std::min(target->GetPortNum(), Pages::kMaxPorts));
    m_HiddenPorts = rows.m_HiddenPorts;
}

void TModuleRedundancyRstp::m_BridgePriorityChange()
{
    // A value off the 4096 step is put back to the last accepted one. The blocker stops that
    // put-back from calling this handler again. Example: 4097 reverts to 4096.
    if (m_BridgePriority->value() % kBridgePriorityStep != 0) {
        const QSignalBlocker hold(m_BridgePriority);
        m_BridgePriority->setValue(m_LastBridgePriority);
    }
    m_LastBridgePriority = m_BridgePriority->value();
}

int TModuleRedundancyRstp::AcceptPortPriority(int value)
{
    // Example: 32 is accepted and returned; after it, 33 returns 32.
    if (value % kPortPriorityStep == 0)
        m_LastPortPriority = value;
    return m_LastPortPriority;
}

QString TModuleRedundancyRstp::Check() const
{
    const int priority = m_BridgePriority->value(), age = m_BridgeAge->value(), hello = m_BridgeHello->value(),
              delay = m_BridgeDelay->value();
    if (priority < 0 || priority > 61440)
        return "Bridge priority out of range";
    if (priority % kBridgePriorityStep != 0)
        return "Bridge priority must be multiple of 4096";
    if (age < 6 || age > 40)
        return "Bridge max age out of range";
    if (hello < 1 || hello > 10)
        return "Hello time out of range";
    if (delay < 4 || delay > 30)
        return "Bridge forward delay out of range";
    // Example: delay 15 and age 20 pass, since 2*(15-1)=28 is at least 20. Hello 2 then needs an
    // age of at least 2*(2+1)=6.
    if (2 * (delay - 1) < age)
        return "2*(Forward Delay Time-1) should greater than or queal to Max Age";
    if (age < 2 * (hello + 1))
        return "Max Age should be greater than or equal to 2*(Hello Time + 1)";
    return {};
}

void TModuleRedundancyRstp::AfterFill(Vesk::TDevice*)
{
    // The step rule starts from what this switch holds, never from the
    // value another switch had.
    m_LastBridgePriority = m_BridgePriority->value();
}

void TModuleRedundancyRstp::EventOnApplyClick()
{
    if (!WriteAllowed())
        return;
    // Bridge values left as read go back as they came, checked or not.
    if (const QString failed = BridgeEdited() ? Check() : QString(); !failed.isEmpty()) {
        Message(failed);
        return;
    }
    SendSettings();
}
