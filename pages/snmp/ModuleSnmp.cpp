#include "pages/snmp/ModuleSnmp.h"

#include "pages/common/ValidProperty.h"

#include "protocol/features/VeskSnmp.h"

TModuleSnmp::TModuleSnmp(const TPageContext& context)
    : TChoicePage(context, "TModuleSnmp", "SNMP", "m_Version", "Agent &Version:", {"SNMP V1/V2c", "SNMP V3"}),
      m_Version(m_Choice)
{
    AddGet<Vesk::TSessionSnmpGet>(Vesk::kCmdSnmpGet);
}

void TModuleSnmp::Notify(Vesk::TDevice* device, Vesk::u16 code, Vesk::u16 status)
{
    // The third version is offered from the first switch seen that has it on.
    const int type = device ? device->GetModelType() : -1;
    if ((type == 3 || type == 4) && m_Version->count() == 2)
        m_Version->addItem("SNMP V1/V2C/V3");
    TPage::Notify(device, code, status);
}

void TModuleSnmp::Fill(Vesk::TDevice* target)
{
    const auto* snmp = Pages::ValidProperty<Vesk::TPropertySnmp>(target);
    const int version = snmp ? static_cast<int>(snmp->version) : 0;
    m_Version->setCurrentIndex(version < m_Version->count() ? version : 0);
}

void TModuleSnmp::EventOnApplyClick() { SendToSelected<Vesk::TSessionSnmpSet>(Chosen()); }
