#include "pages/switching/PortPages.h"

#include "app/api/PageRegistry.h"

void RegisterPortPages()
{
}
