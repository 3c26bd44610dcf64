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
    if (shell.GetTargetDevice(device) == 0)
        device = nullptr;
    return device;
}

bool IsTargetDevice(TModuleCallback& shell, Vesk::TDevice* device) { return device && shell.IsTargetDevice(device); }

int StartOnDevices(const Vesk::TDeviceList& devices, const std::function<std::unique_ptr<Vesk::TSession>()>& make,
                   Vesk::TWizard* callback)
{
    int count = 0;
    for (Vesk::TDevice* device : devices)
        if (Vesk::TSession::Start(make(), device, callback))
            ++count;
    return count;
}

} // namespace Pages

void PlaceControl(QWidget* control, QWidget* parent, int top, int left, int height, int width)
{
    control->setParent(parent);
    control->move(left, top);
    control->resize(width, height);
    control->show();
}
