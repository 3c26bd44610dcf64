/*
 * Registers each group of pages in one fixed order, system pages first and VLAN pages last. The
 * tree selection benchmark calls it right after ResetModuleTree and before building the main
 * window.
 */
#include "pages/AllPages.h"

#include "pages/igmp/IgmpPages.h"
#include "pages/monitoring/MonitorPages.h"
#include "pages/poe/PoePages.h"
#include "pages/ports/PortPages.h"
#include "pages/qos/QosPages.h"
#include "pages/redundancy/RedundancyPages.h"
#include "pages/security/SecurityPages.h"
#include "pages/snmp/SnmpPages.h"
#include "pages/system/SystemPages.h"
#include "pages/vlan/VlanPages.h"
#include "pages/warning/WarningPages.h"

void RegisterAllPages()
{
    RegisterSystemPages();
    RegisterPortPages();
    RegisterPoePages();
    RegisterQosPages();
    RegisterMonitorPages();
    RegisterIgmpPages();
    RegisterRedundancyPages();
    RegisterSecurityPages();
    RegisterWarningPages();
    RegisterSnmpPages();
    RegisterVlanPages();
}
