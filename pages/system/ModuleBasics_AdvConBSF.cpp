/*
 * Edits the broadcast storm filter. Four check boxes choose which packet types the filter covers,
 * and a list chooses the limit, from one half down to one sixteenth of the ingress rate. Fill
 * copies the device's read record into the controls. Apply rebuilds a record from the controls
 * through Shown and sends it to the selected devices, but only when writes are allowed.
 */
#include "pages/system/ModuleBasics_AdvConBSF.h"

#include "pages/common/ValidProperty.h"
#include "pages/system/SystemPageParts.h"

#include "protocol/VeskProperty.h"
#include "protocol/features/VeskAdvConBSF.h"

#include <QGridLayout>
#include <QLabel>

TModuleAdvConBSF::TModuleAdvConBSF(const TPageContext& context)
    : TPage(context, "TModuleAdvConBSF", "Broadcast Storm Filter")
{
    const char* const names[] = {"CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4"};
    const char* const captions[] = {"Flooded Unicast/Multicast Packets", "Control Packets", "IP Multicast Packets",
                                    "Broadcast Packets"};
    // Index order is fixed: 0 flooded unicast/multicast, 1 control, 2 IP multicast, 3 broadcast.
    // Fill and Shown map m_Types to record fields in the same order, so names, captions and both
    // mappings must stay aligned.
    for (std::size_t i = 0; i < m_Types.size(); ++i) {
        m_Types[i] = NewCheck(names[i], captions[i]);
        m_Types[i]->setLayoutDirection(Qt::RightToLeft); // the text on the left
    }
    m_Enable = Pages::NewList(this, "m_Enable",
                              {"Up to 1/2 of ingress rate", "Up to 1/4 of ingress rate", "Up to 1/8 of ingress rate",
                               "Up to 1/16 of ingress rate"});
    QLabel* typeTitle = NewLabel("Label5", "Filter Packet Type", nullptr);
    QLabel* rateLabel = NewLabel("Label1", "Filter Packet Type", m_Enable);
    m_Apply = NewButton("m_Apply", "&Apply", "RC_BITMAP_16X16_ACCEPT");
    MakeDefaultButton(m_Apply);

    auto* grid = new QGridLayout(this);
    grid->addWidget(typeTitle, 0, 0);
    for (std::size_t i = 0; i < m_Types.size(); ++i)
        grid->addWidget(m_Types[i], static_cast<int>(i) + 1, 0, Qt::AlignLeft);
    grid->addWidget(rateLabel, 5, 0);
    grid->addWidget(m_Enable, 6, 0);
    grid->addWidget(m_Apply, 7, 1, Qt::AlignRight);
    grid->setRowStretch(8, 1);
    grid->setColumnStretch(2, 1);

    AddInputs({typeTitle, rateLabel, m_Types[0], m_Types[1], m_Types[2], m_Types[3], m_Enable});
    AddWriteInputs({m_Apply});
    AddGet<Vesk::TSessionAdvConBSFGet>(Vesk::kCmdAdvConBSFGet);
    connect(m_Apply, &QPushButton::clicked, this, [this] { EventOnApplyClick(); });
}

void TModuleAdvConBSF::Fill(Vesk::TDevice* target)
{
    // Null when the device has no valid read of this property.
    const auto* bsf = Pages::ValidProperty<Vesk::TPropertyAdvConBSF>(target);
    // Without a read every box is clear: never the previous switch's state.
    const Vesk::TPropertyAdvConBSF shown = bsf ? *bsf : Vesk::TPropertyAdvConBSF{};
    const Vesk::u8 flags[] = {shown.floodedUnicastMulticast, shown.controlPackets, shown.ipMulticast, shown.broadcast};
    for (std::size_t i = 0; i < m_Types.size(); ++i)
        m_Types[i]->setChecked(flags[i] != 0);
    // Kept so Shown can fall back to the level Fill last showed.
    m_ReadLevel = shown.level;
    Pages::SelectItem(m_Enable, m_ReadLevel);
    // Without a valid read the page is marked incomplete, whatever the controls show.
    SetReadComplete(bsf != nullptr);
}

Vesk::TAdvConBSFRecord TModuleAdvConBSF::Shown() const
{
    Vesk::TAdvConBSFRecord record;
    record.floodedUnicastMulticast = m_Types[0]->isChecked() ? 1 : 0;
    record.controlPackets = m_Types[1]->isChecked() ? 1 : 0;
    record.ipMulticast = m_Types[2]->isChecked() ? 1 : 0;
    record.broadcast = m_Types[3]->isChecked() ? 1 : 0;
    // m_ReadLevel is the fallback given to ItemOr.
    record.level = Pages::ItemOr(m_Enable, m_ReadLevel);
    return record;
}

void TModuleAdvConBSF::EventOnApplyClick()
{
    // Returns without sending when writes are not allowed.
    if (!WriteAllowed())
        return;
    SendToSelected<Vesk::TSessionAdvConBSFSet>(Shown());
}
