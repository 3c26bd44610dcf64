// Ring redundancy and RSTP exclude each other on the pages: what each page
// reads of the other feature's cached settings.
#pragma once

#include "protocol/VeskDevice.h"

namespace Pages {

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

} // namespace Pages
