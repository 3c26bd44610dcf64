/*
 * A page with a single default Reboot button. Each click sends a reboot write through SendEach to
 * the selected devices. The page reads nothing, and its Fill does nothing.
 */
#include "pages/system/ModuleBasics_Reboot.h"

#include "protocol/features/VeskBasicsReboot.h"

#include <QVBoxLayout>

TModuleBasicsReboot::TModuleBasicsReboot(const TPageContext& context) : TPage(context, "TModuleBasicsReboot", "Reboot")
{
    m_Reboot = NewButton("m_Reboot", "&Reboot", "RC_BITMAP_16X16_REBOOT");
    MakeDefaultButton(m_Reboot);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_Reboot, 0, Qt::AlignLeft | Qt::AlignTop);
    AddInputs({m_Reboot});
    connect(m_Reboot, &QPushButton::clicked, this, [this] { EventOnRebootClick(); });
}

void TModuleBasicsReboot::EventOnRebootClick()
{
    // The lambda ignores the device it is given, so every device gets the same write, built by
    // WriteOf with no arguments.
    SendEach([](Vesk::TDevice*) { return Pages::WriteOf<Vesk::TSessionBasicsReboot>(); });
}
