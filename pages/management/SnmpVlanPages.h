// Makes the SNMP pages (settings, communities, traps, SNMPv3) and the VLAN pages
// known to the page tree builder under their class names.
#pragma once

void RegisterSnmpVlanPages();
