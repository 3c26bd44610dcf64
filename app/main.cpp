// Pellanor's entry point: the device-model table first, then the window.
#include "platform/qt/Application.h"
#include "app/shell/MainForm.h"
#include "platform/qt/ShellServices.h"
#include "pages/AllPages.h"
#include "pages/wizards/WizardPages.h"
#include "app/startup/DeviceModelFile.h"

#include "platform/linux/LinuxNetworkTables.h"
#include "protocol/VeskDevice.h"
#include "protocol/VeskSession.h"

#include <QApplication>

int main(int argc, char** argv)
{
    TApplication app(argc, argv);
    QApplication::setApplicationName("Pellanor");
    QApplication::setOrganizationName("Pellanor");
    QApplication::setApplicationVersion(PELLANOR_VERSION);
    TQtShellServices services;
    app.SetServices(&services);

    Vesk::InstallLinuxNetworkTables();
    if (!LoadDeviceModelFile(kDeviceModelFileName, StartupModels())) {
        services.MessageBox(nullptr, kLoadDevicesError, QString(), TBoxButtons::Ok, TBoxIcon::Error);
        return 0;
    }

    // Exceptions from event handlers are shown by the application object and
    // the program goes on; one that escapes the start itself is shown and
    // ends the program.
    try {
        RegisterAllPages();
        TShellSetup setup;
        setup.services = &services;
        setup.wizards = MakeWizardPages;
        LoadShellSettings(setup);
        int result = 0;
        {
            TMainForm form(std::move(setup));
            if (form.EventOnMainFormCreate()) {
                form.showMaximized();
                result = QApplication::exec();
            }
        }
        // The window is gone and nothing hears of the core any more: the
        // sessions still running and every device are freed.
        Vesk::DeleteAllLiveSessions();
        Vesk::DeleteAllDevices();
        return result;
    } catch (...) {
        app.ShowException(std::current_exception());
        return 0;
    }
}
