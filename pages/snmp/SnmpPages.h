// Makes the SNMP pages (agent, communities, traps, SNMPv3 tables) known to the page tree builder
// under their class names.
#pragma once

void RegisterSnmpPages();
