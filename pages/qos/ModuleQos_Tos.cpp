/*
 * A map page keyed by DSCP value, where each row chooses one of the four queue names.
 */
#include "pages/qos/ModuleQos_Tos.h"

TModuleQosTos::TModuleQosTos(const TPageContext& context)
    : TQosMapPage(context, "TModuleQosTos", "TOS Settings", Qos::TosShape(Qos::QueueNames()))
{
}
