#include "pages/management/SnmpVlanPages.h"

#include "app/api/PageRegistry.h"

void RegisterSnmpVlanPages()
{
}
