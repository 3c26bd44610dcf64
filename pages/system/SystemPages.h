// Makes the system pages and the front-panel pages known to the page tree
// builder under their class names.
#pragma once

void RegisterSystemPages();
