// "IGMP Snooping Table", first form: the learnt multicast groups.
#pragma once

#include "pages/igmp/IgmpGroupList.h"

class TModuleIgmpTable final : public Pages::TIgmpGroupForm<Vesk::TSessionIgmpTable, Vesk::TPropertyIgmpTable> {
public:
    explicit TModuleIgmpTable(const TPageContext& context) : TIgmpGroupForm(context, "TModuleIgmpTable") {}
};
