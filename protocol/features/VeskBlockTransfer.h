// What the block transfers (backup into a file, firmware and configuration
// upload) share: 512-byte blocks, a periodic 3000 ms timer, and up to three
// resends when the timer expires without a reply.
#pragma once

#include "protocol/VeskDevice.h"
#include "protocol/VeskSession.h"

namespace Vesk {

inline constexpr u32 kTransferBlockSize = 512;
inline constexpr u32 kTransferTimerMs = 3000;
inline constexpr int kTransferMaxResends = 3;

// Sends one request of `command` to the device without touching the session
// timer: acknowledgements and resends go out while the periodic timer runs.
// `datagram` must hold 12 + payloadLength bytes, the payload already in place.
void SendTransferDatagram(const TDevice& device, u16 command, u16 status, u8* datagram, u32 payloadLength);

// Adds the periodic timer and the resend on expiry to a session base.
// Derived sessions say what a resend is and when the count starts afresh.
template <class TBase>
class TBlockTransfer : public TBase {
public:
    void OnSent() override
    {
        if (TSessionCallback* cb = GetSessionCallback()) {
            cb->CreateTimer(this, kTransferTimerMs);
            cb->EnableTimer(this, true);
        }
    }

    // The timer keeps running between resends; after the last one the next
    // expiry ends the session with the timeout report.
    void OnTimeout() override
    {
        if (m_Resends < kTransferMaxResends) {
            if (TDevice* device = FindDevice(this->GetMac(), false))
                Resend(*device);
            ++m_Resends;
            return;
        }
        TBase::OnTimeout();
    }

    int GetResends() const { return m_Resends; }

protected:
    virtual void Resend(const TDevice& device) = 0;

    int m_Resends = 0;
};

} // namespace Vesk
