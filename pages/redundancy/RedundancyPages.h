// Makes the redundancy pages (rings, RSTP, Fast Recovery, Tarnspan) known to the page tree builder
// under their class names.
#pragma once

void RegisterRedundancyPages();
