#include "pages/management/RedundancyAccessPages.h"

#include "app/api/PageRegistry.h"

void RegisterRedundancyAccessPages()
{
}
