/*
 * Gathers a switch's causes as they are stated and names one by fixed rank: model, then lock, then
 * a missing read.
 */
#include "pages/common/LeaveCauses.h"

#include "pages/common/SelectedSend.h"

namespace Pages {

QString OtherPortCount(const Vesk::TDevice* device, int ports)
{
    return device && device->GetPortNum() != ports ? kLeftOtherPortCount : QString();
}

TLeaveCauses& TLeaveCauses::Model(const QString& cause)
{
    if (m_Model.isEmpty())
        m_Model = cause;
    return *this;
}

TLeaveCauses& TLeaveCauses::Ports(const Vesk::TDevice* device, int ports)
{
    return Model(OtherPortCount(device, ports));
}

TLeaveCauses& TLeaveCauses::Lock(TOwnRead read, const QString& protocol)
{
    // Only the first lock that reads On is kept; a lock not read counts as a missing read, and Off
    // adds nothing.
    if (read == TOwnRead::On && m_Lock.isEmpty())
        m_Lock = QStringLiteral("its %1 is on").arg(protocol);
    else if (read == TOwnRead::NotRead)
        m_NotRead = true;
    return *this;
}

TLeaveCauses& TLeaveCauses::Read(bool in)
{
    // Once any read is missing it stays missing; a later read that is in does not clear it.
    m_NotRead = m_NotRead || !in;
    return *this;
}

QString TLeaveCauses::Cause() const
{
    if (!m_Model.isEmpty())
        return m_Model;
    if (!m_Lock.isEmpty())
        return m_Lock;
    return m_NotRead ? kLeftNotRead : QString();
}

} // namespace Pages
