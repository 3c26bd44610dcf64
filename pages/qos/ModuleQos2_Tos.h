// "TOS/DSCP Priority Mapping": the 802.1p priority of each of the 64 DSCP
// values, second form.
#pragma once

#include "pages/qos/QosListPage.h"
#include "protocol/features/VeskQos2.h"

class TModuleQos2Tos final : public Qos::TQosMapPage<Vesk::TPropertyQos2Tos, Vesk::TSessionQos2TosGet,
                                                     Vesk::TSessionQos2TosSet, Vesk::TQosTosRecord> {
public:
    explicit TModuleQos2Tos(const TPageContext& context);
};
