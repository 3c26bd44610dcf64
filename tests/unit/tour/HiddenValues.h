// Values a page does not show, put on a simulated switch: the two-switch
// check gives one of the switches selected with the shown one other values
// there, and expects it to keep them through the Apply.
#pragma once

#include "tests/sim/SimSwitch.h"

#include <cstddef>
#include <string>

namespace WindowTest {

// The port every switch of the check names "Port.XX": pages that read the
// port names give it no row, so its values are never shown.
inline constexpr std::size_t kHiddenPort = 3;
void HidePort(VeskSim::TSimSwitch& sw);

// What the check puts on the switches of a page. `prepare` runs on each
// switch once the shown one holds its unusual values (`shown` tells which
// one it is): it makes the others show other values than the shown one
// where they would show the same, and makes what every switch shows depend
// on the same hidden values. `alter` then changes, on one of
// the others, only values the page does not show, each to a fixed value
// neither the shown switch nor a new one holds. Null: nothing to do.
// `wholeRead`, when not 0, is the read of a value the page shows as a whole
// (an access list): what `alter` put there goes as the shown switch's, so
// every switch ends with the shown switch's reply to it.
struct THiddenValues {
    void (*prepare)(VeskSim::TSimSwitch& sw, bool shown) = nullptr;
    void (*alter)(VeskSim::TSimSwitch& sw) = nullptr;
    Vesk::u16 wholeRead = 0;
};

// The page class's entry; both null for a page that needs nothing.
THiddenValues HiddenValuesOf(const std::string& pageClass);

} // namespace WindowTest
