#include "pages/redundancy/RedundancyLocks.h"

#include "protocol/VeskProperty.h"
#include "protocol/features/VeskRedundancyCRing.h"
#include "protocol/features/VeskRedundancyRing.h"
#include "protocol/features/VeskRedundancyRstp.h"

namespace Pages {

namespace {

template <class P>
bool ValidAndOn(Vesk::TDevice* device)
{
    const P* p = device ? Vesk::PeekProperty<P>(device) : nullptr;
    return p && p->valid && p->enabled != 0;
}

template <class P>
bool OnAsLastRead(Vesk::TDevice* device)
{
    const P* p = device ? Vesk::PeekProperty<P>(device) : nullptr;
    return p && p->enabled != 0;
}

} // namespace

bool RstpEnabled(Vesk::TDevice* device) { return ValidAndOn<Vesk::TPropertyRedundancyRstp>(device); }

bool RstpModeOn(Vesk::TDevice* device) { return OnAsLastRead<Vesk::TPropertyRedundancyRstp>(device); }

bool RingEnabledForRstp(Vesk::TDevice* device)
{
    if (device && device->GetModelType() == 0)
        return ValidAndOn<Vesk::TPropertyRedundancyRing>(device);
    return ValidAndOn<Vesk::TPropertyRedundancyCRing>(device);
}

bool Ring2Enabled(Vesk::TDevice* device) { return ValidAndOn<Vesk::TPropertyRedundancyRing2>(device); }

bool Ring2ModeOn(Vesk::TDevice* device) { return OnAsLastRead<Vesk::TPropertyRedundancyRing2>(device); }

} // namespace Pages
