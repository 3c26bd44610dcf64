/*
 * Reacts to the replies of reboot and factory default. An accepted reboot clears the device's IP.
 * An accepted default with the reboot option set starts a reboot session before reporting.
 */
#include "protocol/features/VeskBasicsReboot.h"

namespace Vesk {

void TSessionBasicsReboot::OnChangeReply(TDevice* device, u16 status)
{
    if (status == kStatusOk)
        device->SetIp(0);
    ReportResult(device, status);
}

bool TSessionBasicsDefault::BuildPayload(TDevice*, u8* payload)
{
    // The keep mask goes out as four big-endian bytes: keeping the login and the IP sends 00 00 00
    // 03.
    PutBE32(payload, m_KeepMask);
    return true;
}

void TSessionBasicsDefault::OnChangeReply(TDevice* device, u16 status)
{
    if (status == kStatusOk && m_Reboot)
        StartSession<TSessionBasicsReboot>(device);
    ReportResult(device, status);
}

} // namespace Vesk
