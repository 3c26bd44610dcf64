#include "pages/switching/MonitorPages.h"

#include "app/api/PageRegistry.h"

void RegisterMonitorPages()
{
}
