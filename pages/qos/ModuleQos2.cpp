/*
 * Builds a page with one combo box of five scheduling mode names and an Apply button. A get
 * session is registered for the mode. Fill shows the device's mode in the combo box, and Apply
 * sends the chosen mode as one record to the selected switches. Apply does nothing unless
 * WriteAllowed agrees.
 */
#include "pages/qos/ModuleQos2.h"

#include "pages/common/KeptChoice.h"

#include "protocol/VeskProperty.h"
#include "protocol/features/VeskQos2.h"

#include <QGridLayout>
#include <QLabel>

namespace {

// The number of names added to m_Mode. ShowChoice and ChosenValue both receive it as the bound on
// the choice.
constexpr int kModes = 5;

} // namespace

TModuleQos2::TModuleQos2(const TPageContext& context) : TPage(context, "TModuleQos2", "Traffic Prioritization")
{
    m_Mode = new QComboBox(this);
    m_Mode->setObjectName("m_Mode");
    m_Mode->addItems({"Disable", "High Empty Then Low", "Highest:SecHigh:SecLow:Lowest = 8:4:2:1",
                      "Highest:SecHigh:SecLow:Lowest = 15:7:3:1", "Highest:SecHigh:SecLow:Lowest = 15:10:5:1"});
    // The 15:7:3:1 entry is shown before any read arrives.
    m_Mode->setCurrentIndex(3);
    QLabel* modeLabel = NewLabel("m_ModeLabel", "&Mode:", m_Mode);
    m_Apply = NewButton("m_Apply", "&Apply", "RC_BITMAP_16X16_ACCEPT");
    MakeDefaultButton(m_Apply);

    auto* grid = new QGridLayout(this);
    grid->addWidget(modeLabel, 0, 0);
    grid->addWidget(m_Mode, 0, 1);
    grid->addWidget(m_Apply, 1, 1, Qt::AlignLeft);
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(2, 1);

    AddGet<Vesk::TSessionQos2Get>(Vesk::kCmdQos2Get);
    AddInputs({modeLabel, m_Mode});
    AddWriteInputs({m_Apply});
    connect(m_Apply, &QPushButton::clicked, this, [this] { EventOnApplyClick(); });
}

void TModuleQos2::Fill(Vesk::TDevice* target)
{
    if (!target)
        return;
    const auto* qos = Vesk::PeekProperty<Vesk::TPropertyQos2>(target);
    const bool valid = qos && qos->valid;
    // A missing or invalid property shows choice 0, "Disable", and marks the read incomplete.
    Pages::ShowChoice(m_Mode, kModes, valid ? static_cast<int>(qos->mode) : 0);
    SetReadComplete(valid);
}

void TModuleQos2::EventOnApplyClick()
{
    if (!WriteAllowed())
        return;
    Vesk::TQos2Record record;
    // The mode is taken back from the combo box in the same form Fill passed it to ShowChoice, so
    // a mode that was read and left unchanged is sent unchanged.
    record.mode = static_cast<Vesk::u8>(Pages::ChosenValue(m_Mode, kModes));
    SendToSelected<Vesk::TSessionQos2Set>(record);
}
