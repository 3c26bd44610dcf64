#include "pages/wizards/WizardPages.h"

#include "pages/wizards/WizardFrame.h"
#include "pages/wizards/WizardGroupFwFrame.h"
#include "pages/wizards/WizardGroupIpFrame.h"

TWizardPages MakeWizardPages(QWidget* parent)
{
    TWizardPages pages;
    pages.start = new TWizardFrame(parent);
    pages.groupIp = new TWizardGroupIpFrame(parent);
    pages.groupFw = new TWizardGroupFwFrame(parent);
    return pages;
}
