// "802.1p Priority": the queue of each 802.1p priority, second form.
#pragma once

#include "pages/qos/QosListPage.h"
#include "protocol/features/VeskQos2.h"

class TModuleQos2Cos final : public Qos::TQosMapPage<Vesk::TPropertyQos2Cos, Vesk::TSessionQos2CosGet,
                                                     Vesk::TSessionQos2CosSet, Vesk::TQosMapRecord> {
public:
    explicit TModuleQos2Cos(const TPageContext& context);
};
