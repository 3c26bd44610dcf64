// How a page reaches the protocol layer: one session per selected device
// (QuerySelected, SendToSelected), one session on one device once a property
// it needs is known (SendToDevice), and PlaceControl for run-time rows.
#pragma once

#include "app/api/ModuleCallback.h"

#include "protocol/VeskProperty.h"
#include "protocol/VeskSession.h"

#include <functional>

class QWidget;

namespace Pages {

// The devices the pages work on, in selection order (none without a shell).
Vesk::TDeviceList TargetDevices();
// The first of them, or null.
Vesk::TDevice* TargetDevice();
bool IsTargetDevice(Vesk::TDevice* device);

// Starts a session from `make` on each device; a refused start deletes its
// session at once. Returns the number started.
int StartOnDevices(const Vesk::TDeviceList& devices, const std::function<Vesk::TSession*()>& make,
                   Vesk::TWizard* callback);
// One session on one device; true when it started (else it is deleted).
bool StartOnDevice(Vesk::TSession* session, Vesk::TDevice* device, Vesk::TWizard* callback);

} // namespace Pages

template <class S>
int QuerySelected(Vesk::TWizard* callback = nullptr)
{
    return Pages::StartOnDevices(Pages::TargetDevices(), [] { return new S(); }, callback);
}

// Every selected device receives the same record.
template <class S, class D>
int SendToSelected(const D& data, Vesk::TWizard* callback = nullptr)
{
    return Pages::StartOnDevices(
        Pages::TargetDevices(),
        [&data] {
            auto* session = new S();
            session->SetData(data);
            return session;
        },
        callback);
}

// Every selected device receives the same records.
template <class S, class Row>
int SendToSelected(const Row* rows, int count, Vesk::TWizard* callback = nullptr)
{
    return Pages::StartOnDevices(
        Pages::TargetDevices(),
        [rows, count] {
            auto* session = new S();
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
    return Pages::StartOnDevice(new S(), device, callback) ? 1 : 0;
}

// Parent first, then top, left, height and width.
void PlaceControl(QWidget* control, QWidget* parent, int top, int left, int height, int width);
