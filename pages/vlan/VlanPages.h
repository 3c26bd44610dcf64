// Makes the VLAN pages (mode, 802.1Q, port based, VLAN table) known to the page tree builder
// under their class names.
#pragma once

void RegisterVlanPages();
