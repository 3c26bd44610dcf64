/*
 * Builds the three wizard pages, each created with the given parent widget, and returns them
 * together in one TWizardPages.
 */
#include "WizardPages.h"

#include "WizardFrame.h"
#include "WizardGroupFwFrame.h"
#include "WizardGroupIpFrame.h"

TWizardPages MakeWizardPages(QWidget* parent)
{
    TWizardPages pages;
    pages.start = new TWizardFrame(parent);
    pages.groupIp = new TWizardGroupIpFrame(parent);
    pages.groupFw = new TWizardGroupFwFrame(parent);
    return pages;
}
