// Makes the redundancy pages (rings, RSTP, fast recovery, Tarnloop, Tarnspan)
// and the access security pages (802.1X, ACL, IP security) known to the page
// tree builder under their class names.
#pragma once

void RegisterRedundancyAccessPages();
