#include "pages/AllPages.h"

#include "pages/system/SystemPages.h"

void RegisterAllPages() { RegisterSystemPages(); }
