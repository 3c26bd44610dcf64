// A device's cached feature data, when a reply has made it valid.
#pragma once

#include "protocol/VeskProperty.h"

namespace Pages {

// The device's property when it is valid, else null (also for no device).
template <class P>
const P* ValidProperty(Vesk::TDevice* device)
{
    const P* property = device ? Vesk::PeekProperty<P>(device) : nullptr;
    return property && property->valid ? property : nullptr;
}

} // namespace Pages
