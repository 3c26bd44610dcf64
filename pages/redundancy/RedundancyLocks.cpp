/*
 * Decides per switch whether RSTP or the switch's own form of ring is on, by peeking at the
 * properties that each protocol's read fills. OwnRingForm maps the model type to a ring form.
 * OnOwnRing turns that form into the matching property and Get types for a generic visitor, which
 * the ring checks and QueryOwnRings share.
 */
#include "pages/redundancy/RedundancyLocks.h"

#include "pages/common/PageHelpers.h"

#include "protocol/VeskProperty.h"
#include "protocol/features/VeskRedundancyCRing.h"
#include "protocol/features/VeskRedundancyRing.h"
#include "protocol/features/VeskRedundancyRstp.h"

#include <memory>

namespace Pages {

namespace {

// Three outcomes: a missing or invalid property gives NotRead, and otherwise the enabled field
// gives On or Off.
template <class P>
TOwnRead ReadOf(Vesk::TDevice* device)
{
    const P* p = Vesk::PeekProperty<P>(device);
    if (!p || !p->valid)
        return TOwnRead::NotRead;
    return p->enabled != 0 ? TOwnRead::On : TOwnRead::Off;
}

// Ignores the valid flag and uses whatever enabled value the property holds, so a missing property
// is the only case that reads as off without a value.
template <class P>
bool OnAsLastRead(Vesk::TDevice* device)
{
    const P* p = Vesk::PeekProperty<P>(device);
    return p && p->enabled != 0;
}

// A ring form's property, which its read fills, and the Get that reads it.
template <class P, class G>
struct TFormTypes {
    using Property = P;
    using Get = G;
};

// `visit(form)` with the ring form of the device's own page set; `none`
// for a page set without a ring page (or no device).
template <class R, class Visit>
R OnOwnRing(Vesk::TDevice* device, R none, Visit visit)
{
    switch (OwnRingForm(device)) {
    case TRingForm::First: return visit(TFormTypes<Vesk::TPropertyRedundancyRing, Vesk::TSessionRedundancyRingGet>{});
    case TRingForm::Third: return visit(TFormTypes<Vesk::TPropertyRedundancyRing2, Vesk::TSessionRedundancyRing2Get>{});
    case TRingForm::Central:
        return visit(TFormTypes<Vesk::TPropertyRedundancyCRing, Vesk::TSessionRedundancyCRingGet>{});
    case TRingForm::None: break;
    }
    return none;
}

bool HasRstp(const Vesk::TDevice* device)
{
    const int type = device ? device->GetModelType() : -1;
    // Model types 0, 1, 3 and 4 have RSTP. A null device gives -1 and so no RSTP.
    return type == 0 || type == 1 || type == 3 || type == 4;
}

} // namespace

TRingForm OwnRingForm(const Vesk::TDevice* device)
{
    switch (device ? device->GetModelType() : -1) {
    case 0:
    case 1: return TRingForm::First;
    case 3: return TRingForm::Third;
    case 4: return TRingForm::Central;
    default: return TRingForm::None;
    }
}

TOwnRead RstpLock(Vesk::TDevice* device)
{
    // A switch without RSTP reads as Off, so it never locks the ring.
    return HasRstp(device) ? ReadOf<Vesk::TPropertyRedundancyRstp>(device) : TOwnRead::Off;
}

TOwnRead RingLock(Vesk::TDevice* device)
{
    // A switch without a ring form reads as Off here rather than NotRead.
    return OnOwnRing(device, TOwnRead::Off,
                     [device](auto form) { return ReadOf<typename decltype(form)::Property>(device); });
}

bool RstpEnabled(Vesk::TDevice* device)
{
    return device && ReadOf<Vesk::TPropertyRedundancyRstp>(device) == TOwnRead::On;
}

bool RingEnabled(Vesk::TDevice* device) { return RingLock(device) == TOwnRead::On; }

bool RstpModeOn(Vesk::TDevice* device) { return device && OnAsLastRead<Vesk::TPropertyRedundancyRstp>(device); }

bool RingModeOn(Vesk::TDevice* device)
{
    return OnOwnRing(device, false,
                     [device](auto form) { return OnAsLastRead<typename decltype(form)::Property>(device); });
}

int QueryOwnRings(TModuleCallback& shell)
{
    int started = 0;
    // Counts only the Gets that Start accepted. A switch without a ring form adds 0.
    for (Vesk::TDevice* device : TargetDevices(shell))
        started += OnOwnRing(device, 0, [device](auto form) {
            using TGet = typename decltype(form)::Get;
            return Vesk::TSession::Start(std::make_unique<TGet>(), device, nullptr) ? 1 : 0;
        });
    return started;
}

} // namespace Pages
