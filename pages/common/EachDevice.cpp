/*
 * Names, in one warning box, the switches that a per-device write skipped for lack of a read.
 */
#include "pages/common/EachDevice.h"

#include "pages/common/AddressText.h"

#include "platform/qt/ShellServices.h"

#include <QStringList>

namespace Pages {

void ReportUnread(TModuleCallback& shell, QWidget* page, const Vesk::TDeviceList& skipped)
{
    TShellServices* services = shell.GetServices();
    // No box appears when every device was written, or when the shell offers no services to show
    // one.
    if (skipped.empty() || !services)
        return;
    QStringList addresses;
    for (Vesk::TDevice* device : skipped)
        addresses << DottedIp(device->GetIp());
    services->MessageBox(page,
                         QString("Nothing was sent to %1: the settings were not read. Refresh, then apply again.")
                             .arg(addresses.join(", ")),
                         QString(), TBoxButtons::Ok, TBoxIcon::Warning);
}

} // namespace Pages
