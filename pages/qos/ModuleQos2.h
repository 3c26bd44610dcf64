// "Traffic Prioritization", second form (the "Qos Mode" node): the
// scheduling mode.
#pragma once

#include "pages/common/Page.h"

#include <QComboBox>
#include <QPushButton>

class TModuleQos2 final : public Pages::TPage {
public:
    explicit TModuleQos2(const TPageContext& context);

    void EventOnApplyClick();

protected:
    void Fill(Vesk::TDevice* target) override;

private:
    QComboBox* m_Mode;
    QPushButton* m_Apply;
};
