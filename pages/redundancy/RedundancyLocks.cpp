#include "pages/redundancy/RedundancyLocks.h"

#include "pages/common/SelectedSend.h"

#include "protocol/VeskProperty.h"
#include "protocol/features/VeskRedundancyCRing.h"
#include "protocol/features/VeskRedundancyRing.h"
#include "protocol/features/VeskRedundancyRstp.h"

namespace Pages {

namespace {

template <class P>
TOwnRead ReadOf(Vesk::TDevice* device)
{
    const P* p = device ? Vesk::PeekProperty<P>(device) : nullptr;
    if (!p || !p->valid)
        return TOwnRead::NotRead;
    return p->enabled != 0 ? TOwnRead::On : TOwnRead::Off;
}

template <class P>
bool OnAsLastRead(Vesk::TDevice* device)
{
    const P* p = device ? Vesk::PeekProperty<P>(device) : nullptr;
    return p && p->enabled != 0;
}

} // namespace

bool RstpEnabled(Vesk::TDevice* device) { return RstpRead(device) == TOwnRead::On; }

bool RstpModeOn(Vesk::TDevice* device) { return OnAsLastRead<Vesk::TPropertyRedundancyRstp>(device); }

bool RingEnabledForRstp(Vesk::TDevice* device) { return RingReadForRstp(device) == TOwnRead::On; }

bool Ring2Enabled(Vesk::TDevice* device) { return Ring2Read(device) == TOwnRead::On; }

bool Ring2ModeOn(Vesk::TDevice* device) { return OnAsLastRead<Vesk::TPropertyRedundancyRing2>(device); }

TOwnRead RstpRead(Vesk::TDevice* device) { return ReadOf<Vesk::TPropertyRedundancyRstp>(device); }

TOwnRead RingReadForRstp(Vesk::TDevice* device)
{
    if (device && device->GetModelType() == 0)
        return ReadOf<Vesk::TPropertyRedundancyRing>(device);
    return ReadOf<Vesk::TPropertyRedundancyCRing>(device);
}

TOwnRead RingRunsForRstp(Vesk::TDevice* device)
{
    // A switch of another page-set type may run the first-form ring, which
    // the page does not weigh for what it shows: RSTP is not switched on
    // over it either.
    if (device && device->GetModelType() != 0 && ReadOf<Vesk::TPropertyRedundancyRing>(device) == TOwnRead::On)
        return TOwnRead::On;
    return RingReadForRstp(device);
}

TOwnRead Ring2Read(Vesk::TDevice* device) { return ReadOf<Vesk::TPropertyRedundancyRing2>(device); }

QString LockedOut(TOwnRead other, const QString& onCause)
{
    switch (other) {
    case TOwnRead::NotRead: return kLeftNotRead;
    case TOwnRead::On: return onCause;
    case TOwnRead::Off: break;
    }
    return {};
}

} // namespace Pages
