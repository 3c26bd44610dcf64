// Everything the main window is built from: the replaceable services and
// transports, and the few settings (read at start, never written).
#pragma once

#include "app/shell/BasicsAccess.h"
#include "app/shell/FilterCore.h"
#include "app/shell/FilterForm.h"
#include "app/api/WizardPages.h"

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;
class TModule;
class TShellServices;
class TDeviceTransport;

struct TShellSetup {
    TShellServices* services = nullptr;
    // Null: the main window opens its own UDP socket.
    TDeviceTransport* transport = nullptr;
    // Null: the production sessions.
    TBasicsAccess* basics = nullptr;
    // Null: this computer's subnets / the route the system takes to an address.
    Filter::TFilterCore::TLocalReader localSubnets;
    TRouteLookup routes;
    Vesk::u16 syslogPort = 514;
    // Makes the wizard pages in the context's host; none without it.
    std::function<TWizardPages(const TPageContext& context)> wizards;
    // The folder of the automatic syslog files, relative to the working directory.
    QString syslogFolder = "syslog";

    // A device is supported when its fourth system text (the object id)
    // contains one of these; empty texts are unused, and with none set every
    // device is taken as supported.
    QStringList supportIds = {QString(), QString(), QString()};
    // The topology viewer: program and the file it runs.
    QString topologyProgram = "java";
    QString topologyJar = "Lumigraph.jar";
};

// Overrides the settings from the user's settings file, where present:
// [Support] Id1..Id3, [Topology] Program, Jar.
void LoadShellSettings(TShellSetup& setup);
