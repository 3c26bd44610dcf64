/*
 * Gives the base Port Configuration page two-choice flow and security texts.
 */
#include "pages/ports/ModulePortConfigOstix.h"

TModulePortConfigOstix::TModulePortConfigOstix(const TPageContext& context)
    : TModulePortConfigBase(context, "TModulePortConfigOstix", {{"Disable", "Enable"}, {"Off", "On"}})
{
}
