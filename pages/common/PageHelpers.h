// How a page reaches the protocol layer: one session per selected device
// (QuerySelected, SendToSelected), one session on one device once a property
// it needs is known (SendToDevice), and PlaceControl for run-time rows. The
// page base offers the first three as members that use the page's shell.
#pragma once

#include "app/api/ModuleCallback.h"

#include "protocol/VeskProperty.h"
#include "protocol/VeskSession.h"

#include <functional>
#include <memory>
#include <vector>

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

// Every selected device receives the same record.
template <class S, class D>
int SendToSelected(TModuleCallback& shell, const D& data, Vesk::TWizard* callback = nullptr)
{
    return StartOnDevices(
        TargetDevices(shell),
        [&data] {
            auto session = std::make_unique<S>();
            session->SetData(data);
            return session;
        },
        callback);
}

// Every selected device receives the same records.
template <class S, class Row>
int SendToSelected(TModuleCallback& shell, const Row* rows, int count, Vesk::TWizard* callback = nullptr)
{
    return StartOnDevices(
        TargetDevices(shell),
        [rows, count] {
            auto session = std::make_unique<S>();
            session->SetData(rows, count);
            return session;
        },
        callback);
}

// Starts S on the device only when its prerequisite property P is valid
// (a chained Get: the port names before the port table, ...). 1 or 0.
template <class S, class P>
int SendToDevice(Vesk::TDevice* device, Vesk::TWizard* callback = nullptr)
{
    if (!device)
        return 0;
    const P* prerequisite = Vesk::PeekProperty<P>(device);
    if (!prerequisite || !prerequisite->valid)
        return 0;
    return Vesk::TSession::Start(std::make_unique<S>(), device, callback) ? 1 : 0;
}

// One session S with the data on one device (a record built for that
// device); whether it started.
template <class S, class... D>
bool StartWithData(Vesk::TDevice* device, const D&... data)
{
    auto session = std::make_unique<S>();
    session->SetData(data...);
    return Vesk::TSession::Start(std::move(session), device, nullptr);
}

// Each device receives its own records, which `build` makes from what that
// device read (values the page does not show stay the device's own); a
// device for which `build` returns false (its read did not come in) gets
// nothing.
template <class S, class Row>
int SendEachOwn(TModuleCallback& shell, const std::function<bool(Vesk::TDevice*, std::vector<Row>&)>& build)
{
    int started = 0;
    for (Vesk::TDevice* device : TargetDevices(shell)) {
        std::vector<Row> rows;
        if (!build(device, rows) || rows.empty())
            continue;
        started += StartWithData<S>(device, rows.data(), static_cast<int>(rows.size())) ? 1 : 0;
    }
    return started;
}

} // namespace Pages

// Parent first, then top, left, height and width.
void PlaceControl(QWidget* control, QWidget* parent, int top, int left, int height, int width);
