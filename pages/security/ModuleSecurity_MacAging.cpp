#include "pages/security/ModuleSecurity_MacAging.h"

#include "protocol/VeskProperty.h"
#include "protocol/features/VeskSecurityMacAging.h"

#include <QGridLayout>
#include <QLabel>

#include <limits>

TModuleSecurityMacAging::TModuleSecurityMacAging(const TPageContext& context)
    : TPage(context, "TModuleSecurityMacAging", "MAC Address Aging")
{
    m_AgingTime = new QSpinBox(this);
    m_AgingTime->setObjectName("m_AgingTime");
    // No range of its own: any time the device holds can be shown and sent.
    m_AgingTime->setRange(0, std::numeric_limits<int>::max());
    m_AgingTime->setSingleStep(15);
    QLabel* label = NewLabel("m_Label1", "MAC Address Table Aging &Time:", m_AgingTime);
    m_AutoFlush = NewCheck("m_AutoFlush", "Auto &Flush MAC Address Table When Ports Link Down");
    m_Apply = NewButton("m_Apply", "&Apply", "RC_BITMAP_16X16_ACCEPT");
    MakeDefaultButton(m_Apply);
    auto* grid = new QGridLayout(this);
    grid->addWidget(label, 0, 0);
    grid->addWidget(m_AgingTime, 0, 1);
    grid->addWidget(m_AutoFlush, 1, 0, 1, 2);
    grid->addWidget(m_Apply, 2, 1, Qt::AlignRight);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(3, 1);
    AddInputs({label, m_AgingTime, m_AutoFlush});
    AddWriteInputs({m_Apply});
    AddGet<Vesk::TSessionSecurityMacAgingGet>(Vesk::kCmdSecurityMacAgingGet);
    connect(m_Apply, &QPushButton::clicked, this, [this] { EventOnApplyClick(); });
}

void TModuleSecurityMacAging::Fill(Vesk::TDevice* target)
{
    const auto* aging = target ? Vesk::PeekProperty<Vesk::TPropertySecurityMacAging>(target) : nullptr;
    const bool valid = aging && aging->valid;
    SetReadComplete(valid);
    // A time beyond the spin box's range shows as its largest value.
    m_AgingTime->setValue(valid ? static_cast<int>(std::min<Vesk::u32>(aging->agingTime, m_AgingTime->maximum())) : 0);
    m_AutoFlush->setChecked(valid && aging->autoFlush);
    m_ShownTime = m_AgingTime->cleanText();
}

void TModuleSecurityMacAging::EventOnApplyClick()
{
    const auto* read = Pages::ValidProperty<Vesk::TPropertySecurityMacAging>(TargetDevice());
    if (!WriteAllowed() || !read)
        return;
    // A text that is no number counts as 0; a time left as shown goes as
    // the switch shown holds it, also beyond the spin box's range.
    bool number = false;
    const int typed = m_AgingTime->cleanText().toInt(&number);
    Vesk::TSecurityMacAgingRecord record;
    record.agingTime = m_AgingTime->cleanText() != m_ShownTime
                           ? (number && typed >= 0 ? static_cast<Vesk::u32>(typed) : 0)
                           : read->agingTime;
    record.autoFlush = m_AutoFlush->isChecked() ? 1 : 0;
    SendToSelected<Vesk::TSessionSecurityMacAgingSet>(record);
}
