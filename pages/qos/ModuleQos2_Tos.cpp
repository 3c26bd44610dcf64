/*
 * A map page keyed by DSCP value, where each row chooses one of the eight priority names.
 */
#include "pages/qos/ModuleQos2_Tos.h"

TModuleQos2Tos::TModuleQos2Tos(const TPageContext& context)
    : TQosMapPage(context, "TModuleQos2Tos", "TOS/DSCP Priority Mapping", Qos::TosShape(Qos::PriorityNames()))
{
}
