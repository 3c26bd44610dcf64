/*
 * Reads a device's MAC table aging time and its flush-on-link-down switch into two lists and
 * writes both back to the selected devices. The constructor builds the controls and registers the
 * aging-time get session. Fill shows the read values and keeps them in m_ReadAging and
 * m_ReadFlush. Shown builds the record from the lists, passing those kept values to ItemOr, and
 * Apply sends that record.
 */
#include "pages/system/ModuleBasics_AgingTime.h"

#include "pages/common/ValidProperty.h"
#include "pages/system/SystemPageParts.h"

#include "protocol/VeskProperty.h"
#include "protocol/features/VeskAgingTime.h"

#include <QGridLayout>
#include <QLabel>

TModuleAgingTime::TModuleAgingTime(const TPageContext& context) : TPage(context, "TModuleAgingTime", "Aging Time")
{
    m_Enable = Pages::NewList(this, "m_Enable", {"OFF", "150 sec", "300 sec", "600 sec"});
    m_Flush = Pages::NewList(this, "ComboBox1", {"Disable", "Enable"});
    QLabel* agingLabel = NewLabel("m_EnableLabel", "Aging Time of MAC Table", m_Enable);
    QLabel* flushLabel = NewLabel("m_FlushLabel", "Auto Flush MAC Table When Link Down", m_Flush);
    m_Apply = NewButton("m_Apply", "&Apply", "RC_BITMAP_16X16_ACCEPT");
    MakeDefaultButton(m_Apply);

    auto* grid = new QGridLayout(this);
    grid->addWidget(agingLabel, 0, 0);
    grid->addWidget(m_Enable, 0, 1);
    grid->addWidget(flushLabel, 1, 0);
    grid->addWidget(m_Flush, 1, 1);
    grid->addWidget(m_Apply, 2, 1, Qt::AlignRight);
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(2, 1);

    AddInputs({agingLabel, flushLabel, m_Enable, m_Flush});
    AddWriteInputs({m_Apply});
    AddGet<Vesk::TSessionAgingTimeGet>(Vesk::kCmdAgingTimeGet);
    connect(m_Apply, &QPushButton::clicked, this, [this] { EventOnApplyClick(); });
}

void TModuleAgingTime::Fill(Vesk::TDevice* target)
{
    const auto* aging = Pages::ValidProperty<Vesk::TPropertyAgingTime>(target);
    // Without a valid property both kept values fall to 0, and SetReadComplete is told the read
    // failed.
    m_ReadAging = aging ? aging->agingTime : 0;
    m_ReadFlush = aging ? aging->flush : 0;
    Pages::SelectItem(m_Enable, m_ReadAging);
    Pages::SelectItem(m_Flush, m_ReadFlush);
    SetReadComplete(aging != nullptr);
}

Vesk::TAgingTimeRecord TModuleAgingTime::Shown() const
{
    Vesk::TAgingTimeRecord record;
    // Both fields travel as single bytes, so the value that ItemOr returns is narrowed to u8.
    record.agingTime = static_cast<Vesk::u8>(Pages::ItemOr(m_Enable, m_ReadAging));
    record.flush = static_cast<Vesk::u8>(Pages::ItemOr(m_Flush, m_ReadFlush));
    return record;
}

void TModuleAgingTime::EventOnApplyClick()
{
    // Nothing is sent unless the page allows writing.
    if (!WriteAllowed())
        return;
    SendToSelected<Vesk::TSessionAgingTimeSet>(Shown());
}
