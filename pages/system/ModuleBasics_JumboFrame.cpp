/*
 * Shows whether the target device has jumbo frames on and sends the checkbox's state to the
 * selected devices. Fill sets the box from the device's valid jumbo frame property and reports
 * whether a read is in. Apply sends only when WriteAllowed agrees.
 */
#include "pages/system/ModuleBasics_JumboFrame.h"

#include "pages/common/ValidProperty.h"

#include "protocol/VeskProperty.h"
#include "protocol/features/VeskJumboFrame.h"

#include <QGridLayout>

TModuleJumboFrame::TModuleJumboFrame(const TPageContext& context) : TPage(context, "TModuleJumboFrame", "Jumbo Frame")
{
    m_Jumbo = NewCheck("CheckBox1", "Enable Jumbo Frame");
    m_Jumbo->setLayoutDirection(Qt::RightToLeft); // the text on the left
    m_Apply = NewButton("m_Apply", "&Apply", "RC_BITMAP_16X16_ACCEPT");
    MakeDefaultButton(m_Apply);
    auto* grid = new QGridLayout(this);
    grid->addWidget(m_Jumbo, 0, 0, Qt::AlignLeft);
    grid->addWidget(m_Apply, 1, 1, Qt::AlignRight);
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(2, 1);
    AddInputs({m_Jumbo});
    AddWriteInputs({m_Apply});
    AddGet<Vesk::TSessionJumboFrameGet>(Vesk::kCmdJumboFrameGet);
    connect(m_Apply, &QPushButton::clicked, this, [this] { EventOnApplyClick(); });
}

void TModuleJumboFrame::Fill(Vesk::TDevice* target)
{
    // Without a read the box is clear: never the previous switch's state.
    const auto* jumbo = Pages::ValidProperty<Vesk::TPropertyJumboFrame>(target);
    m_Jumbo->setChecked(jumbo && jumbo->on != 0);
    // The read counts as complete only when a valid property was found.
    SetReadComplete(jumbo != nullptr);
}

void TModuleJumboFrame::EventOnApplyClick()
{
    if (!WriteAllowed())
        return;
    // The box's state is sent to every selected device, not only the target.
    SendToSelected<Vesk::TSessionJumboFrameSet>(m_Jumbo->isChecked());
}
