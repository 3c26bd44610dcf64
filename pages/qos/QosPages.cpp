/*
 * Registers the nine QoS page classes with the page registry, each under a string equal to its own
 * class name, so that the page tree builder can create any of them by that name. A new page needs
 * both its header included here and its own line below.
 */
#include "pages/qos/QosPages.h"

#include "pages/qos/ModuleQos.h"
#include "pages/qos/ModuleQos2.h"
#include "pages/qos/ModuleQos2_Cos.h"
#include "pages/qos/ModuleQos2_Port.h"
#include "pages/qos/ModuleQos2_Tos.h"
#include "pages/qos/ModuleQos3_Cos.h"
#include "pages/qos/ModuleQos_Cos.h"
#include "pages/qos/ModuleQos_Port.h"
#include "pages/qos/ModuleQos_Tos.h"

#include "app/api/PageRegistry.h"

void RegisterQosPages()
{
    RegisterPage<TModuleQos>("TModuleQos");
    RegisterPage<TModuleQosPort>("TModuleQosPort");
    RegisterPage<TModuleQosCos>("TModuleQosCos");
    RegisterPage<TModuleQosTos>("TModuleQosTos");
    RegisterPage<TModuleQos2>("TModuleQos2");
    RegisterPage<TModuleQos2Cos>("TModuleQos2Cos");
    RegisterPage<TModuleQos2Port>("TModuleQos2Port");
    RegisterPage<TModuleQos2Tos>("TModuleQos2Tos");
    RegisterPage<TModuleQos3Cos>("TModuleQos3Cos");
}
