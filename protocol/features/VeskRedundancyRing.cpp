#include "protocol/features/VeskRedundancyRing.h"

namespace Vesk {

static_assert(TSessionRedundancyRingGet::kMinReply == 9 && TSessionRedundancyRingSet::kRequestLength == 9);
static_assert(TSessionRedundancyRing2Get::kMinReply == 14 && TSessionRedundancyRing2Set::kRequestLength == 14);

namespace {
// Shared by every first-form ring Set of the program run.
TPacer g_RingSetPacer(kRingSetSpacingMs);
} // namespace

TPacer& TSessionRedundancyRingSet::Pacer() { return g_RingSetPacer; }

void ResetRingSetPacing(TPacer::TClock clock) { g_RingSetPacer = TPacer(kRingSetSpacingMs, std::move(clock)); }

} // namespace Vesk
