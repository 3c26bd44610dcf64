#include "pages/AllPages.h"

#include "pages/management/AddressWarningPages.h"
#include "pages/management/RedundancyAccessPages.h"
#include "pages/management/SnmpVlanPages.h"
#include "pages/switching/MonitorPages.h"
#include "pages/switching/PortPages.h"
#include "pages/switching/QosPages.h"
#include "pages/system/SystemPages.h"

void RegisterAllPages()
{
    RegisterSystemPages();
    RegisterPortPages();
    RegisterQosPages();
    RegisterMonitorPages();
    RegisterRedundancyAccessPages();
    RegisterAddressWarningPages();
    RegisterSnmpVlanPages();
}
