// Pellanor's entry point: the device-model table first, then the window.
#include "MainForm.h"
#include "ShellServices.h"
#include "SystemPages.h"
#include "WizardPages.h"
#include "startup/DeviceModelFile.h"

#include "LinuxNetworkTables.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Pellanor");
    QApplication::setOrganizationName("Pellanor");
    QApplication::setApplicationVersion(PELLANOR_VERSION);
    TQtShellServices services;

    Vesk::InstallLinuxNetworkTables();
    if (!LoadDeviceModelFile(kDeviceModelFileName, StartupModels())) {
        services.MessageBox(nullptr, kLoadDevicesError, QString(), TBoxButtons::Ok, TBoxIcon::Error);
        return 0;
    }

    RegisterSystemPages();
    TShellSetup setup;
    setup.services = &services;
    setup.wizards = MakeWizardPages;
    LoadShellSettings(setup);
    TMainForm form(std::move(setup));
    if (!form.EventOnMainFormCreate())
        return 0;
    form.showMaximized();
    return QApplication::exec();
}
