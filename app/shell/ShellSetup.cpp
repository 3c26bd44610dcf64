/*
 * Overrides support ids and topology viewer settings from the application's QSettings store,
 * keeping current values where entries are absent.
 */
#include "app/shell/ShellSetup.h"

#include <QSettings>

void LoadShellSettings(TShellSetup& setup)
{
    QSettings settings;
    // At most three ids are read.
    for (int i = 0; i < 3 && i < setup.supportIds.size(); ++i)
        setup.supportIds[i] = settings.value(QString("Support/Id%1").arg(i + 1), setup.supportIds[i]).toString();
    setup.topologyProgram = settings.value("Topology/Program", setup.topologyProgram).toString();
    setup.topologyJar = settings.value("Topology/Jar", setup.topologyJar).toString();
}
