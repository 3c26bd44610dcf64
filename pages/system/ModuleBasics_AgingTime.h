// "Aging Time": how long a device keeps learnt MAC addresses, and whether it
// flushes its MAC table when a link goes down.
#pragma once

#include "pages/common/Page.h"

#include "protocol/features/VeskAgingTime.h"

#include <QComboBox>
#include <QPushButton>

class TModuleAgingTime final : public Pages::TPage {
public:
    explicit TModuleAgingTime(const TPageContext& context);

    void EventOnApplyClick();

protected:
    void Fill(Vesk::TDevice* target) override;

private:
    QComboBox* m_Enable;
    QComboBox* m_Flush; // ComboBox1
    QPushButton* m_Apply;
    Vesk::u32 m_ReadAging = 0; // sent back while the device's value has no item
    Vesk::u32 m_ReadFlush = 0;
    // The settings as the controls show them.
    Vesk::TAgingTimeRecord Shown() const;
};
