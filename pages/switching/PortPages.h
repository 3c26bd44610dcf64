// Makes the port pages (configuration, status, rate limits, trunks, LACP, LLDP,
// PoE) known to the page tree builder under their class names.
#pragma once

void RegisterPortPages();
