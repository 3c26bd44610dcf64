// Makes the traffic prioritization pages of both forms known to the page tree
// builder under their class names.
#pragma once

void RegisterQosPages();
