// Makes the IGMP snooping pages and their group tables known to the page tree builder
// under their class names.
#pragma once

void RegisterIgmpPages();
