/*
 * A map page of the second form: its rows are keyed as 802.1p priorities, and each row chooses one
 * of the four queue names given here.
 */
#include "pages/qos/ModuleQos2_Cos.h"

TModuleQos2Cos::TModuleQos2Cos(const TPageContext& context)
    : TQosMapPage(context, "TModuleQos2Cos", "802.1p Priority",
                  Qos::CosShape("m_ListView", "m_MappingLabel", "m_Mapping",
                                {"Lowest", "Second Low", "Second High", "Highest"}))
{
}
