// Makes the wizard start page and the two group wizards for the main window.
#pragma once

#include "app/shell/ShellSetup.h"

TWizardPages MakeWizardPages(QWidget* parent);
