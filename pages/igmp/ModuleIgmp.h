// "IGMP Snooping", first form: snooping on or off and the querier's mode.
#pragma once

#include "pages/common/Page.h"

#include <QComboBox>
#include <QPushButton>

class TModuleIgmp final : public Pages::TPage {
public:
    explicit TModuleIgmp(const TPageContext& context);

    void EventOnApplyClick();

protected:
    void Fill(Vesk::TDevice* target) override;

private:
    QComboBox* m_Snooping;
    QComboBox* m_QueryMode;
    QPushButton* m_Apply;
    // The snooping byte as read.
    Vesk::u8 m_ReadSnooping = 0;
};
