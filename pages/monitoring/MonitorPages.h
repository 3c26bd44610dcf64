// Makes the monitoring pages (event log, MAC table, mirroring, statistics and
// counters, LLDP) known to the page tree builder under their class names.
#pragma once

void RegisterMonitorPages();
