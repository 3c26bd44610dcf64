// Makes the PoE pages known to the page tree builder
// under their class names.
#pragma once

void RegisterPoePages();
