// Bit masks that several selected switches receive from one page: each
// switch gets the bits the operator changed from the target's read and keeps
// its own others, the bits the page does not show included.
#pragma once

#include "protocol/VeskTypes.h"

namespace Pages {

// `shown`: the page's mask, holding the target's read in the bits it does
// not show. The bits where it differs from `targetRead` replace those of
// `own` (the receiving switch's read).
constexpr Vesk::u32 MergeChangedBits(Vesk::u32 own, Vesk::u32 targetRead, Vesk::u32 shown)
{
    const Vesk::u32 changed = shown ^ targetRead;
    return (own & ~changed) | (shown & changed);
}

// The page's mask: the bits of `shownBits` from `edited`, the others from the
// target's read.
constexpr Vesk::u32 ShownOverRead(Vesk::u32 targetRead, Vesk::u32 shownBits, Vesk::u32 edited)
{
    return (targetRead & ~shownBits) | (edited & shownBits);
}

} // namespace Pages
