/*
 * Registers the four IGMP page classes, keying each by a string equal to the class name that its
 * page passes to TPage.
 */
#include "pages/igmp/IgmpPages.h"

#include "pages/igmp/ModuleIgmp.h"
#include "pages/igmp/ModuleIgmp2.h"
#include "pages/igmp/ModuleIgmp2_Table.h"
#include "pages/igmp/ModuleIgmp_Table.h"

#include "app/api/PageRegistry.h"

void RegisterIgmpPages()
{
    RegisterPage<TModuleIgmp>("TModuleIgmp");
    RegisterPage<TModuleIgmp2>("TModuleIgmp2");
    RegisterPage<TModuleIgmpTable>("TModuleIgmpTable");
    RegisterPage<TModuleIgmp2Table>("TModuleIgmp2Table");
}
