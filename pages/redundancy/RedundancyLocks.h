// Ring redundancy and RSTP exclude each other on the pages. Each switch is
// weighed by the protocols of its own page set, read in that page set's
// form, whichever page is shown: RSTP on types 0, 1, 3 and 4; the ring in
// the form of OwnRingForm. A page set without a page of a protocol is never
// locked by it, since its models need not answer that read.
#pragma once

#include "app/api/ModuleCallback.h"
#include "pages/common/LeaveCauses.h"

#include "protocol/VeskDevice.h"

namespace Pages {

// The ring form a page set's models speak: the first (Get 0x300, 9 bytes)
// on page sets 0 and 1, the third (the same Get, a longer record) on 3, the
// central ring (Get 0x30A) on 4, none on a page set without a ring page. A
// ring page writes only to switches of its own form.
enum class TRingForm { None, First, Third, Central };
TRingForm OwnRingForm(const Vesk::TDevice* device);
inline const QString kLeftOtherRingForm = QStringLiteral("its model has another kind of ring");

// The protocols as the lock names them ("its RSTP is on").
inline const QString kLockRstp = QStringLiteral("RSTP");
inline const QString kLockRing = QStringLiteral("ring");

// What keeps a switch from getting the other protocol switched on: its own
// read shows it on, or the read was not made (a page set without that
// protocol: off).
TOwnRead RstpLock(Vesk::TDevice* device);
TOwnRead RingLock(Vesk::TDevice* device);

// The device's own read shows the protocol on.
bool RstpEnabled(Vesk::TDevice* device);
bool RingEnabled(Vesk::TDevice* device);
// The protocol is on as last read, a failed read keeping what came before;
// never read counts as off.
bool RstpModeOn(Vesk::TDevice* device);
bool RingModeOn(Vesk::TDevice* device);

// Starts on every selected switch the ring read of its own page set's form
// (none on a page set without a ring); the number started.
int QueryOwnRings(TModuleCallback& shell);

} // namespace Pages
