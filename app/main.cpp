// Pellanor's entry point: prepares the device-model table before anything else.
#include "startup/DeviceModelFile.h"

#include "LinuxNetworkTables.h"
#include "VeskDeviceType.h"

#include <cstdio>

int main()
{
    Vesk::InstallLinuxNetworkTables();
    if (!LoadDeviceModelFile(kDeviceModelFileName, StartupModels())) {
        std::fprintf(stderr, "%s\n", kLoadDevicesError);
        return 0;
    }
    std::printf("Pellanor: %zu device models loaded\n", StartupModels().models.size());
    for (const TStartupModel& m : StartupModels().models)
        std::printf("  %s\n", Vesk::GetTypeName(m.typeRow).c_str());
    return 0;
}
