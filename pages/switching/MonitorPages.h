// Makes the monitoring pages (event log, MAC table, mirroring, statistics and
// counters, IGMP snooping) known to the page tree builder under their class names.
#pragma once

void RegisterMonitorPages();
