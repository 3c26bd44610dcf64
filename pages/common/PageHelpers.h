// How a page reaches the protocol layer: one read per selected device
// (QuerySelected), one session on one device once a property it needs is
// known (SendToDevice), and PlaceControl for run-time rows. The page base
// offers them as members that use the page's shell, with the writes
// (TPage::SendToSelected and SendEach, see SelectedSend.h).
#pragma once

#include "app/api/ModuleCallback.h"

#include "protocol/VeskProperty.h"
#include "protocol/VeskSession.h"

#include <functional>
#include <memory>

class QWidget;

namespace Pages {

// The devices the shell's pages work on, in selection order.
Vesk::TDeviceList TargetDevices(TModuleCallback& shell);
// The first of them, or null.
Vesk::TDevice* TargetDevice(TModuleCallback& shell);
bool IsTargetDevice(TModuleCallback& shell, Vesk::TDevice* device);

// Starts a session from `make` on each device (Vesk::TSession::Start, which
// owns each session whatever the outcome). Returns the number started.
int StartOnDevices(const Vesk::TDeviceList& devices, const std::function<std::unique_ptr<Vesk::TSession>()>& make,
                   Vesk::TWizard* callback);

template <class S>
int QuerySelected(TModuleCallback& shell, Vesk::TWizard* callback = nullptr)
{
    return StartOnDevices(
        TargetDevices(shell), [] { return std::make_unique<S>(); }, callback);
}

// The next read of a chain (the port names before the port table, ...):
// starts S on the device only when the read before it was answered (its
// report's `status` is 0) and left S's prerequisite property P valid. A
// refused or timed-out read ends the chain there, whatever an earlier read
// left in P, so the page fills and tells the failure after one time-out,
// not one per read of the chain. 1 or 0.
template <class S, class P>
int SendToDevice(Vesk::TDevice* device, Vesk::u16 status, Vesk::TWizard* callback = nullptr)
{
    if (!device || status != Vesk::kStatusOk)
        return 0;
    const P* prerequisite = Vesk::PeekProperty<P>(device);
    if (!prerequisite || !prerequisite->valid)
        return 0;
    return Vesk::TSession::Start(std::make_unique<S>(), device, callback) ? 1 : 0;
}

} // namespace Pages

// Parent first, then top, left, height and width.
void PlaceControl(QWidget* control, QWidget* parent, int top, int left, int height, int width);
