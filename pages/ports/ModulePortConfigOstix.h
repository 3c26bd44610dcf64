// The Port Configuration page with the flow control texts "Disable" and
// "Enable" and the security texts "Off" and "On"; no page tree shows it.
#pragma once

#include "pages/ports/ModulePortConfig.h"

class TModulePortConfigOstix final : public TModulePortConfigBase {
public:
    explicit TModulePortConfigOstix(const TPageContext& context);
};
