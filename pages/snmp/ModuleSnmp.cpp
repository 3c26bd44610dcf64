/*
 * The SNMP agent-version page is a choice page. Its combo box shows the version from the target
 * switch's SNMP Get, and Apply sends the chosen value to the selected switches.
 */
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
    const QString third = QStringLiteral("SNMP V1/V2C/V3");
    // A switch of model type 3 or 4 adds the third choice once, placed at the index given by its
    // version value. The findText check keeps later switches from adding it again.
    if ((type == 3 || type == 4) && m_Version->findText(third) < 0)
        m_Version->insertItem(static_cast<int>(Vesk::kSnmpV1V2cV3), third);
    TPage::Notify(device, code, status);
}

void TModuleSnmp::Fill(Vesk::TDevice* target)
{
    const auto* snmp = Pages::ValidProperty<Vesk::TPropertySnmp>(target);
    // A missing or invalid read shows value 0 and marks the read as incomplete.
    ShowValue(snmp ? snmp->version : 0);
    SetReadComplete(snmp != nullptr);
}

void TModuleSnmp::EventOnApplyClick() { SendChosen<Vesk::TSessionSnmpSet>(); }
