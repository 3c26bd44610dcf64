/*
 * Wraps the shell's target-device queries and starts one session per device, counting the ones
 * that start; PlaceControl reparents, places and shows a widget built at run time.
 */
#include "pages/common/PageHelpers.h"

#include <QWidget>

namespace Pages {

Vesk::TDeviceList TargetDevices(TModuleCallback& shell)
{
    Vesk::TDeviceList devices;
    shell.GetTargetDevices(devices);
    return devices;
}

Vesk::TDevice* TargetDevice(TModuleCallback& shell)
{
    Vesk::TDevice* device = nullptr;
    // A zero return from GetTargetDevice means there is no target, so whatever it wrote to device
    // is dropped.
    if (shell.GetTargetDevice(device) == 0)
        device = nullptr;
    return device;
}

bool IsTargetDevice(TModuleCallback& shell, Vesk::TDevice* device) { return device && shell.IsTargetDevice(device); }

bool StartOnDevice(Vesk::TSession* session, Vesk::TDevice* device, Vesk::TWizard* callback)
{
    if (Vesk::TSession::Start(session, device, callback))
        return true;
    delete session;
    return false;
}

int StartOnDevices(const Vesk::TDeviceList& devices, const std::function<Vesk::TSession*()>& make,
                   Vesk::TWizard* callback)
{
    // Only sessions that started are counted, so a result below devices.size() means some devices
    // got none.
    int count = 0;
    for (Vesk::TDevice* device : devices)
        if (StartOnDevice(make(), device, callback))
            ++count;
    return count;
}

} // namespace Pages

void PlaceControl(QWidget* control, QWidget* parent, int top, int left, int height, int width)
{
    control->setParent(parent);
    control->move(left, top);
    control->resize(width, height);
    // In Qt a reparented widget is left hidden, so show() is needed for it to appear inside a
    // parent that is already visible.
    control->show();
}
