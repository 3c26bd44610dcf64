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

// The page sets with a page of each protocol: RSTP on every one with a page
// tree; the ring of Get 0x300 (first or third form) on types 0, 1 and 3; the
// central ring of Get 0x30A on type 4 only.
bool HasRstpPage(int type) { return type == 0 || type == 1 || type == 3 || type == 4; }
bool HasRingPage(int type) { return type == 0 || type == 1 || type == 3; }
bool HasCentralRingPage(int type) { return type == 4; }

// A read as the lock weighs it: only a protocol the switch's page set has
// counts; a read of another one, failed or not, stands in nobody's way.
TOwnRead Weighed(TOwnRead read, bool hasPage) { return hasPage ? read : TOwnRead::Off; }

int TypeOf(Vesk::TDevice* device) { return device ? device->GetModelType() : -1; }

} // namespace

bool RstpEnabled(Vesk::TDevice* device) { return ReadOf<Vesk::TPropertyRedundancyRstp>(device) == TOwnRead::On; }

bool RstpModeOn(Vesk::TDevice* device) { return OnAsLastRead<Vesk::TPropertyRedundancyRstp>(device); }

bool RingEnabledForRstp(Vesk::TDevice* device)
{
    if (TypeOf(device) == 0)
        return ReadOf<Vesk::TPropertyRedundancyRing>(device) == TOwnRead::On;
    return ReadOf<Vesk::TPropertyRedundancyCRing>(device) == TOwnRead::On;
}

bool Ring2Enabled(Vesk::TDevice* device) { return ReadOf<Vesk::TPropertyRedundancyRing2>(device) == TOwnRead::On; }

bool Ring2ModeOn(Vesk::TDevice* device) { return OnAsLastRead<Vesk::TPropertyRedundancyRing2>(device); }

TOwnRead RstpLock(Vesk::TDevice* device)
{
    return Weighed(ReadOf<Vesk::TPropertyRedundancyRstp>(device), HasRstpPage(TypeOf(device)));
}

TOwnRead RingLockForRstp(Vesk::TDevice* device)
{
    // Either ring form of the switch's page set running keeps RSTP off,
    // whichever the page weighs for what it shows.
    const int type = TypeOf(device);
    const TOwnRead first = Weighed(ReadOf<Vesk::TPropertyRedundancyRing>(device), HasRingPage(type));
    const TOwnRead central = Weighed(ReadOf<Vesk::TPropertyRedundancyCRing>(device), HasCentralRingPage(type));
    if (first == TOwnRead::On || central == TOwnRead::On)
        return TOwnRead::On;
    if (first == TOwnRead::NotRead || central == TOwnRead::NotRead)
        return TOwnRead::NotRead;
    return TOwnRead::Off;
}

TOwnRead Ring2Lock(Vesk::TDevice* device)
{
    return Weighed(ReadOf<Vesk::TPropertyRedundancyRing2>(device), HasRingPage(TypeOf(device)));
}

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
