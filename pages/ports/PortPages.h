// Makes the port pages (configuration, status, rate limits, trunks, LACP) known to the page tree builder under their class names.
#pragma once

void RegisterPortPages();
