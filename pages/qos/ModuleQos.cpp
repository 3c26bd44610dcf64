/*
 * Edits the QoS scheduling and priority type of the selected devices. Fill sets the radio buttons
 * and the mode from the read property, falling back to weighted and "Disable" when the read is not
 * valid, and keeps the scheduling it read. EventOnApplyClick builds one record from the controls
 * and that kept value and sends it to every selected device.
 */
#include "pages/qos/ModuleQos.h"

#include "pages/common/KeptChoice.h"

#include "protocol/VeskProperty.h"
#include "protocol/features/VeskQos.h"

#include <QGridLayout>
#include <QLabel>

namespace {

// The number of entries in the priority type combo, in its order.
constexpr int kModes = 6;

} // namespace

TModuleQos::TModuleQos(const TPageContext& context) : TPage(context, "TModuleQos", "Traffic Prioritization")
{
    QLabel* heading = NewLabel("m_Label1", "Qos Policy:", nullptr);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    m_Weighted = NewRadio("m_Weighted", "Use 8, 4, 2, 1 &weighted fair queuing scheme");
    m_Strict = NewRadio("m_Strict", "Use &strict priority scheme");
    // Weighted is checked until a valid read says otherwise.
    m_Weighted->setChecked(true);
    m_Mode = new QComboBox(this);
    m_Mode->setObjectName("m_Mode");
    m_Mode->addItems({"Disable", "Port Based", "COS Only", "TOS Only", "COS First", "TOS First"});
    m_Mode->setCurrentIndex(0);
    QLabel* modeLabel = NewLabel("m_Label2", "Priority &Type:", m_Mode);
    m_Apply = NewButton("m_Apply", "&Apply", "RC_BITMAP_16X16_ACCEPT");
    MakeDefaultButton(m_Apply);

    auto* grid = new QGridLayout(this);
    grid->addWidget(heading, 0, 0, 1, 2);
    grid->addWidget(m_Weighted, 1, 0, 1, 2);
    grid->addWidget(m_Strict, 2, 0, 1, 2);
    grid->addWidget(modeLabel, 3, 0);
    grid->addWidget(m_Mode, 3, 1);
    grid->addWidget(m_Apply, 4, 1, Qt::AlignLeft);
    grid->setRowStretch(5, 1);
    grid->setColumnStretch(2, 1);

    AddGet<Vesk::TSessionQosGet>(Vesk::kCmdQosGet);
    AddInputs({heading, m_Weighted, m_Strict, modeLabel, m_Mode});
    AddWriteInputs({m_Apply});
    connect(m_Apply, &QPushButton::clicked, this, [this] { EventOnApplyClick(); });
}

// Without a target the controls keep their values (they are disabled).
void TModuleQos::Fill(Vesk::TDevice* target)
{
    if (!target)
        return;
    const auto* qos = Vesk::PeekProperty<Vesk::TPropertyQos>(target);
    const bool valid = qos && qos->valid;
    (valid && qos->scheduling != 0 ? m_Strict : m_Weighted)->setChecked(true);
    Pages::ShowChoice(m_Mode, kModes, valid ? static_cast<int>(qos->priorityType) : 0);
    // It is 0 when the read is not valid. Apply passes it to KeptFlag along with the strict
    // choice.
    m_ReadScheduling = valid ? static_cast<Vesk::u8>(qos->scheduling) : Vesk::u8{0};
    SetReadComplete(valid);
}

void TModuleQos::EventOnApplyClick()
{
    // Nothing is sent while writing is not allowed.
    if (!WriteAllowed())
        return;
    Vesk::TQosRecord record;
    record.scheduling = Pages::KeptFlag(!m_Weighted->isChecked(), m_ReadScheduling);
    record.priorityType = static_cast<Vesk::u8>(Pages::ChosenValue(m_Mode, kModes));
    SendToSelected<Vesk::TSessionQosSet>(record);
}
