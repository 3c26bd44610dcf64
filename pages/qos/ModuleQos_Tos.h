// "TOS Settings": the queue of each of the 64 DSCP values, first form.
#pragma once

#include "pages/qos/QosListPage.h"
#include "protocol/features/VeskQos.h"

class TModuleQosTos final : public Qos::TQosMapPage<Vesk::TPropertyQosTos, Vesk::TSessionQosTosGet,
                                                    Vesk::TSessionQosTosSet, Vesk::TQosTosRecord> {
public:
    explicit TModuleQosTos(const TPageContext& context);
};
