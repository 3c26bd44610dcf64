#include "pages/management/AddressWarningPages.h"

#include "app/api/PageRegistry.h"

void RegisterAddressWarningPages()
{
}
