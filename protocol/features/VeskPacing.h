// Requests that must be spaced apart (a switch family that cannot take the
// same change from several sessions at once) are paced without blocking:
// Send books a slot and returns at once, and the request goes out from the
// session's own timer when its slot comes. The program stays responsive and
// the spacing is the same as waiting before each request.
//
//   class TSessionXSet final : public TPacedSession<TRecordChange<...>> {
//       TPacer& Pacer() override { static TPacer pacer(1000); return pacer; }
//   };
#pragma once

#include "protocol/VeskDevice.h"
#include "protocol/VeskSession.h"

#include <functional>

namespace Vesk {

// Hands out send slots `gap` ms apart: the first request of the run goes out
// at once, every later one a full gap after its own booking and after the
// slot before it.
class TPacer {
public:
    using TClock = std::function<u64()>; // milliseconds, steady

    explicit TPacer(u32 gapMs, TClock clock = {});
    // Milliseconds to wait before the next request; books its slot.
    u32 NextDelay();

private:
    u32 m_Gap;
    TClock m_Clock;
    bool m_Used = false;
    u64 m_LastSlot = 0;
};

template <class Base>
class TPacedSession : public Base {
public:
    bool Send(TDevice* device) override
    {
        const u32 delay = Pacer().NextDelay();
        if (delay == 0)
            return Base::Send(device);
        this->m_Mac = device->GetMac();
        this->SetDispatchKey(Base::kCommand, this->m_Mac);
        m_Waiting = true;
        if (TSessionCallback* cb = GetSessionCallback()) {
            cb->CreateTimer(this, delay);
            cb->EnableTimer(this, true);
        }
        return true;
    }

    // Nothing was sent yet: no reply can be ours.
    int OnReceive(TDevice* device, const TVeskHeader& header) override
    {
        return m_Waiting ? 2 : Base::OnReceive(device, header);
    }

    // The slot came: send now and wait for the reply with the usual interval.
    // A device deleted meanwhile (discovery) ends the session silently.
    void OnTimeout() override
    {
        if (!m_Waiting) {
            Base::OnTimeout();
            return;
        }
        m_Waiting = false;
        if (TSessionCallback* cb = GetSessionCallback())
            cb->SetTimerInterval(this, kDefaultSessionTimeoutMs);
        TDevice* device = FindDevice(this->m_Mac, false);
        if (!device || !Base::Send(device))
            delete this;
    }

    // Nothing has gone out while the session waits for its slot.
    bool RequestSent() const override { return !m_Waiting; }

protected:
    // The pacer shared by every session of the kind.
    virtual TPacer& Pacer() = 0;

private:
    bool m_Waiting = false;
};

} // namespace Vesk
