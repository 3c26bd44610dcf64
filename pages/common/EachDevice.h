// Writes that give each selected switch a record of its own, made from that
// switch's read: what the operator changed goes to every one, the rest stays
// as each switch holds it. A switch without a read gets nothing.
#pragma once

#include "app/api/ModuleCallback.h"
#include "pages/common/PageHelpers.h"
#include "pages/common/ValidProperty.h"

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace Pages {

// What a device receives for a value the page shows from the target's read:
// the shown value when the operator changed it from what the page showed
// after the read, else the device's own.
template <class T>
T ChangedOr(const T& shown, const T& filled, const T& own)
{
    return shown != filled ? shown : own;
}

// Each device receives its own record (or its own rows, as a vector):
// `recordFor` makes it from what that device's read gave, or returns nothing
// when the device has no read to build on. Returns the devices skipped.
template <class S, class D>
Vesk::TDeviceList SendToEach(const Vesk::TDeviceList& devices,
                             const std::function<std::optional<D>(Vesk::TDevice*)>& recordFor,
                             Vesk::TWizard* callback = nullptr)
{
    Vesk::TDeviceList skipped;
    for (Vesk::TDevice* device : devices) {
        const std::optional<D> record = recordFor(device);
        if (!record) {
            skipped.push_back(device);
            continue;
        }
        auto session = std::make_unique<S>();
        if constexpr (requires { record->data(); })
            session->SetData(record->data(), static_cast<int>(record->size()));
        else
            session->SetData(*record);
        Vesk::TSession::Start(std::move(session), device, callback);
    }
    return skipped;
}

// A box on `page` naming the devices left out for want of a read; none when
// every device was written.
void ReportUnread(TModuleCallback& shell, QWidget* page, const Vesk::TDeviceList& skipped);

// SendToEach over the shell's selected devices, then ReportUnread.
template <class S, class D>
void SendToEachSelected(TModuleCallback& shell, QWidget* page,
                        const std::function<std::optional<D>(Vesk::TDevice*)>& recordFor)
{
    ReportUnread(shell, page, SendToEach<S, D>(TargetDevices(shell), recordFor));
}

// SendToEachSelected with each record made by `merge` from the device's own
// valid property P (and the device); a device without it gets nothing.
template <class S, class P, class D>
void SendMergedToEachSelected(TModuleCallback& shell, QWidget* page,
                              const std::function<D(const P& own, Vesk::TDevice* device)>& merge)
{
    SendToEachSelected<S, D>(shell, page, [&merge](Vesk::TDevice* device) -> std::optional<D> {
        const P* own = ValidProperty<P>(device);
        if (!own)
            return std::nullopt;
        return merge(*own, device);
    });
}

} // namespace Pages
