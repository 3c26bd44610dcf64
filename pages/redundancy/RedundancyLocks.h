// Ring redundancy and RSTP exclude each other on the pages: what each page
// reads of the other feature's cached settings.
#pragma once

#include "protocol/VeskDevice.h"

#include <QString>

namespace Pages {

// What a switch's own read says of a protocol.
enum class TOwnRead { NotRead, Off, On };

// The device's RSTP settings are known and RSTP is on.
bool RstpEnabled(Vesk::TDevice* device);
// RSTP is on as last read; settings never read count as off.
bool RstpModeOn(Vesk::TDevice* device);
// The ring settings the RSTP settings page weighs against: the first-form
// ring on models of page-set type 0, CRing on every other.
bool RingEnabledForRstp(Vesk::TDevice* device);
// The third-form ring's settings are known and the ring is on.
bool Ring2Enabled(Vesk::TDevice* device);
// The third-form ring is on as last read; never read counts as off.
bool Ring2ModeOn(Vesk::TDevice* device);

// What keeps a switch from getting the other protocol switched on: its own
// read of RSTP (for the ring pages), of either ring form the RSTP settings
// page reads, and of the third-form ring. A read that shows the protocol on
// locks; a failed read locks only where the switch's page set has a page of
// that protocol, since a model without the page need not answer its read.
TOwnRead RstpLock(Vesk::TDevice* device);
TOwnRead RingLockForRstp(Vesk::TDevice* device);
TOwnRead Ring2Lock(Vesk::TDevice* device);

// Why a switch gets no write that would switch one protocol on while its
// own read of the other (`other`) shows it on, or was never made; empty
// when nothing stands in the way. `onCause` names the other protocol.
QString LockedOut(TOwnRead other, const QString& onCause);

} // namespace Pages
