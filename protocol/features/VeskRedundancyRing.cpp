#include "VeskRedundancyRing.h"

#include <algorithm>
#include <deque>

namespace Vesk {

static_assert(TSessionRedundancyRingGet::kMinReply == 9 && TSessionRedundancyRingSet::kRequestLength == 9);
static_assert(TSessionRedundancyRing2Get::kMinReply == 14 && TSessionRedundancyRing2Set::kRequestLength == 14);

// Program-wide order of the first-form ring Sets that wait for their turn.
// Only the first in line has its timer running for the spacing.
struct TRingSetPacer {
    bool sentOnce = false;
    std::deque<TSessionRedundancyRingSet*> waiting;

    static void Arm(TSessionRedundancyRingSet* session)
    {
        if (TSessionCallback* cb = GetSessionCallback()) {
            cb->CreateTimer(session, kRingSetSpacingMs);
            cb->SetTimerInterval(session, kRingSetSpacingMs);
            cb->EnableTimer(session, true);
        }
    }
    void Leave(TSessionRedundancyRingSet* session)
    {
        auto it = std::find(waiting.begin(), waiting.end(), session);
        if (it == waiting.end())
            return;
        const bool first = it == waiting.begin();
        waiting.erase(it);
        session->m_Waiting = false;
        if (first && !waiting.empty())
            Arm(waiting.front());
    }
};

namespace {
TRingSetPacer g_Pacer;
} // namespace

void ResetRingSetPacing() { g_Pacer.sentOnce = false; }

TSessionRedundancyRingSet::~TSessionRedundancyRingSet() { g_Pacer.Leave(this); }

bool TSessionRedundancyRingSet::Send(TDevice* device)
{
    if (!g_Pacer.sentOnce) {
        g_Pacer.sentOnce = true;
        return TBase::Send(device);
    }
    m_Target = device->GetMac();
    // Filed under its command and device like a sent request, but with no
    // MAC of its own yet, so it takes no reply while it waits.
    SetDispatchKey(kCommand, m_Target);
    m_Waiting = true;
    g_Pacer.waiting.push_back(this);
    if (g_Pacer.waiting.size() == 1)
        TRingSetPacer::Arm(this);
    return true;
}

void TSessionRedundancyRingSet::OnTimeout()
{
    if (!m_Waiting) {
        TBase::OnTimeout(); // no reply in time
        return;
    }
    g_Pacer.Leave(this);
    TDevice* device = FindDevice(m_Target, false);
    if (!device) {
        delete this;
        return;
    }
    if (TSessionCallback* cb = GetSessionCallback())
        cb->SetTimerInterval(this, kDefaultSessionTimeoutMs);
    TBase::Send(device);
}

} // namespace Vesk
