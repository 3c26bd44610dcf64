/*
 * Resets the selected devices to factory defaults. There is no read: each Fill just restores the
 * choices to keeping both the address settings and the login, with no reboot. Apply folds the two
 * keep boxes into a mask and sends each selected device its own session with that mask and the
 * reboot flag.
 */
#include "pages/system/ModuleBasics_Default.h"

#include "protocol/features/VeskBasicsReboot.h"

#include <QVBoxLayout>

TModuleBasicsDefault::TModuleBasicsDefault(const TPageContext& context)
    : TPage(context, "TModuleBasicsDefault", "Factory Default")
{
    m_KeepNet = NewCheck("m_KeepNet", "Keep Current IP &Address Settings");
    m_KeepAuth = NewCheck("m_KeepAuth", "Keep Current &Username and Password");
    m_Reboot = NewCheck("m_Reboot", "&Reboot");
    m_Apply = NewButton("m_Apply", "&Apply", "RC_BITMAP_16X16_ACCEPT");
    MakeDefaultButton(m_Apply);
    auto* layout = new QVBoxLayout(this);
    for (QWidget* w : std::initializer_list<QWidget*>{m_KeepNet, m_KeepAuth, m_Reboot, m_Apply})
        layout->addWidget(w, 0, Qt::AlignLeft);
    layout->addStretch(1);
    AddInputs({m_KeepNet, m_KeepAuth, m_Reboot, m_Apply});
    connect(m_Apply, &QPushButton::clicked, this, [this] { EventOnApplyClick(); });
}

void TModuleBasicsDefault::Fill(Vesk::TDevice*)
{
    // Restored on every Fill whatever the target, so earlier choices never carry over to the next
    // device.
    m_KeepNet->setChecked(true);
    m_KeepAuth->setChecked(true);
    m_Reboot->setChecked(false);
}

void TModuleBasicsDefault::EventOnApplyClick()
{
    // Both boxes checked give kDefaultKeepIp | kDefaultKeepLogin; neither gives 0, which keeps
    // nothing.
    const Vesk::u32 keep =
        (m_KeepNet->isChecked() ? Vesk::kDefaultKeepIp : 0u) | (m_KeepAuth->isChecked() ? Vesk::kDefaultKeepLogin : 0u);
    const bool reboot = m_Reboot->isChecked();
    // The mask and flag are captured by value, so every device's session gets the same options.
    SendEach([keep, reboot](Vesk::TDevice*) {
        auto session = std::make_unique<Vesk::TSessionBasicsDefault>();
        session->SetKeepMask(keep);
        session->SetReboot(reboot);
        return Pages::TWriteFor(std::move(session));
    });
}
