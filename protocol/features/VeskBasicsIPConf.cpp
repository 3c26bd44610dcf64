/*
 * Implements the parts of the IP configuration sessions that the layouts do not cover. The
 * destructor zeroes the stored digest. Send builds the "NetSet" datagram itself, addresses it to
 * the limited broadcast address and zeroes the local copy afterwards. The card MAC reply sets or
 * clears the device flag by comparing the MAC it names with this computer's adapter list.
 */
#include "protocol/features/VeskBasicsIPConf.h"

#include "protocol/VeskNetTables.h"

#include <algorithm>

namespace Vesk {

static_assert(TSessionBasicsIPConfGet::kMinReply == 21);
static_assert(TSessionBasicsIPConfSet::kRequestLength == 37);

TSessionBasicsIPConfSet::~TSessionBasicsIPConfSet()
{
    std::fill(std::begin(m_Record.digest), std::end(m_Record.digest), u8(0));
}

bool TSessionBasicsIPConfSet::Send(TDevice* device)
{
    m_Mac = device->GetMac();
    // The session is keyed on the command and the device's MAC, the same MAC the header carries.
    SetDispatchKey(kCommand, m_Mac);
    // Zero-initialised, so any bytes the payload leaves unset go out as zeros.
    u8 datagram[kHeaderSize + kRequestLength] = {};
    EncodeHeader(datagram, kCommand, 0, kRequestLength, m_Mac);
    BuildPayload(device, datagram + kHeaderSize);
    if (TSessionCallback* cb = GetSessionCallback())
        cb->SendTo(kLimitedBroadcast, datagram, sizeof datagram);
    std::fill(std::begin(datagram), std::end(datagram), u8(0)); // the digest goes no further
    OnSent();
    return true;
}

bool IsLocalAdapterMac(const u8 mac[6])
{
    std::vector<TInterfaceRow> rows;
    if (GetInterfaceTable(rows) != kNetOk)
        return false; // an unreadable list matches nothing
    return std::any_of(rows.begin(), rows.end(), [mac](const TInterfaceRow& row) {
        // Only rows with a 6-byte physical address are compared.
        return row.physAddrLen == 6 && std::memcmp(row.physAddr, mac, 6) == 0;
    });
}

int TSessionBasicsCardMacGet::OnResponse(TDevice* device, const TVeskHeader& header, const u8* payload)
{
    // The payload is read only on success. The flag is cleared otherwise, so a result from an
    // earlier check does not linger.
    if (header.status == kStatusOk && IsLocalAdapterMac(payload))
        device->SetFlags(kDeviceLocalCardMac);
    else
        device->ClearFlags(kDeviceLocalCardMac);
    ReportResult(device, header.status);
    return 0;
}

} // namespace Vesk
