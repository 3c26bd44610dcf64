// The read chain of the pages that name ports: the port names, then the
// port configuration, then the page's own table. A device's good reply
// starts the next Get on that device (the page waits for it); the page fills
// when the chain ends (a refused or unanswered read ends it), from the
// target device only.
#pragma once

#include "app/api/Module.h"
#include "pages/common/PageHelpers.h"

#include "protocol/features/VeskPortConfig.h"
#include "protocol/features/VeskPortName.h"

#include <functional>

namespace PortTableChain {

// Whether the page fills on `code`, reported with `status`. The table Get S
// answers `tableCode`. With `tableAfterNames`, port names whose configuration
// Get could not start go on to the table Get (on a configuration read
// before).
template <class S>
bool Passes(Vesk::TDevice* device, Vesk::u16 code, Vesk::u16 status, Vesk::u16 tableCode, bool tableAfterNames,
            const std::function<bool()>& isTarget)
{
    if (code == kPageEntered || code == kPageNodeRemoved)
        return true;
    if (code == Vesk::kCmdPortNameGet) {
        if (Pages::SendToDevice<Vesk::TSessionPortConfigGet, Vesk::TPropertyPortName>(device, status))
            return false;
        if (!tableAfterNames)
            return isTarget();
    }
    if (code == Vesk::kCmdPortNameGet || code == Vesk::kCmdPortConfigGet) {
        if (Pages::SendToDevice<S, Vesk::TPropertyPortConfig>(device, status))
            return false;
        return isTarget();
    }
    return code == tableCode && isTarget();
}

} // namespace PortTableChain
