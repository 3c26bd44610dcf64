#include "pages/vlan/ModuleVlan.h"

#include "pages/vlan/VlanPorts.h"

TModuleVlan::TModuleVlan(const TPageContext& context)
    : TChoicePage(context, "TModuleVlan", "VLAN", "m_Mode", "Operation &Mode:", {"Disable", "Port Based", "802.1Q"}),
      m_Mode(m_Choice)
{
    AddGet<Vesk::TSessionVlanGet>(Vesk::kCmdVlanGet);
}

void TModuleVlan::Fill(Vesk::TDevice* target)
{
    const int mode = Pages::VlanMode(target);
    m_Mode->setCurrentIndex(mode >= 0 ? mode : 0);
}

void TModuleVlan::EventOnApplyClick() { SendToSelected<Vesk::TSessionVlanSet>(Chosen()); }
