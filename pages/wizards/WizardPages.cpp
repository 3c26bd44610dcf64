/*
 * Builds each wizard page once from the shared page context and hands all three new pages back to
 * the caller in one struct.
 */
#include "pages/wizards/WizardPages.h"

#include "pages/wizards/WizardFrame.h"
#include "pages/wizards/WizardGroupFwFrame.h"
#include "pages/wizards/WizardGroupIpFrame.h"

TWizardPages MakeWizardPages(const TPageContext& context)
{
    TWizardPages pages;
    pages.start = new TWizardFrame(context);
    pages.groupIp = new TWizardGroupIpFrame(context);
    pages.groupFw = new TWizardGroupFwFrame(context);
    return pages;
}
