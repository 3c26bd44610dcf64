// "IGMP Snooping Table", second form: the learnt multicast groups.
#pragma once

#include "pages/igmp/IgmpGroupList.h"

class TModuleIgmp2Table final : public Pages::TIgmpGroupForm<Vesk::TSessionIgmp2Table, Vesk::TPropertyIgmp2Table> {
public:
    explicit TModuleIgmp2Table(const TPageContext& context) : TIgmpGroupForm(context, "TModuleIgmp2Table") {}
};
