/*
 * Registers both PoE page classes with the page registry under their class names.
 */
#include "pages/poe/PoePages.h"

#include "pages/poe/ModulePOE.h"
#include "pages/poe/ModulePOETable.h"

#include "app/api/PageRegistry.h"

void RegisterPoePages()
{
    RegisterPage<TModulePOE>("TModulePOE");
    RegisterPage<TModulePOETable>("TModulePOETable");
}
