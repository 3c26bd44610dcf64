/*
 * Shows the VLAN operation mode of the target as one of three choices and applies the chosen one
 * to the selected switches.
 */
#include "pages/vlan/ModuleVlan.h"

#include "pages/vlan/VlanPorts.h"

TModuleVlan::TModuleVlan(const TPageContext& context)
    : TChoicePage(context, "TModuleVlan", "VLAN", "m_Mode", "Operation &Mode:", {"Disable", "Port Based", "802.1Q"})
{
    AddGet<Vesk::TSessionVlanGet>(Vesk::kCmdVlanGet);
}

void TModuleVlan::Fill(Vesk::TDevice* target)
{
    // A negative mode means it is not known: the first item is shown and the read is left
    // incomplete.
    const int mode = Pages::VlanMode(target);
    ShowValue(static_cast<Vesk::u32>(std::max(mode, 0)));
    SetReadComplete(mode >= 0);
}

void TModuleVlan::EventOnApplyClick() { SendChosen<Vesk::TSessionVlanSet>(); }
