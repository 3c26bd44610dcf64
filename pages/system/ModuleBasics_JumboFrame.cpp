#include "pages/system/ModuleBasics_JumboFrame.h"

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
    AddInputs({m_Jumbo, m_Apply});
    AddGet<Vesk::TSessionJumboFrameGet>(Vesk::kCmdJumboFrameGet);
    connect(m_Apply, &QPushButton::clicked, this, [this] { EventOnApplyClick(); });
}

void TModuleJumboFrame::Fill(Vesk::TDevice* target)
{
    if (!target)
        return;
    if (const auto* jumbo = Vesk::PeekProperty<Vesk::TPropertyJumboFrame>(target); jumbo && jumbo->valid)
        m_Jumbo->setChecked(jumbo->on != 0);
}

void TModuleJumboFrame::EventOnApplyClick() { SendToSelected<Vesk::TSessionJumboFrameSet>(m_Jumbo->isChecked()); }
