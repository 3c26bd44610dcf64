// The wizard start page and the two group wizards: made by the wizard
// library (beside the pages) for the main window's tree.
#pragma once

#include "app/api/PageRegistry.h"

struct TWizardPages {
    TModule* start = nullptr;
    TModule* groupIp = nullptr;
    TModule* groupFw = nullptr;
};

// Their places in the main tree, for SelectPage.
inline constexpr const char* kGroupIpWizardPath = "Wizards/Group IP Setting";
inline constexpr const char* kGroupFwWizardPath = "Wizards/Group Firmware Update";
