// Makes the wizard start page and the two group wizards for the main window.
#pragma once

#include "app/api/WizardPages.h"

TWizardPages MakeWizardPages(const TPageContext& context);
