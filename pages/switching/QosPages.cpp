/*
 * Registers nine QoS page classes (the general, port, CoS and ToS pages) with the page registry,
 * each keyed by its own class name, in the same way as the port and monitoring sets.
 */
#include "pages/switching/QosPages.h"

#include "pages/switching/ModuleQos.h"
#include "pages/switching/ModuleQos2.h"
#include "pages/switching/ModuleQos2_Cos.h"
#include "pages/switching/ModuleQos2_Port.h"
#include "pages/switching/ModuleQos2_Tos.h"
#include "pages/switching/ModuleQos3_Cos.h"
#include "pages/switching/ModuleQos_Cos.h"
#include "pages/switching/ModuleQos_Port.h"
#include "pages/switching/ModuleQos_Tos.h"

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
