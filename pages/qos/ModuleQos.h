// "Traffic Prioritization", first form: the queue scheduling (weighted fair
// or strict) and the priority type.
#pragma once

#include "pages/common/Page.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

class TModuleQos final : public Pages::TPage {
public:
    explicit TModuleQos(const TPageContext& context);

    void EventOnApplyClick();

protected:
    void Fill(Vesk::TDevice* target) override;

private:
    QRadioButton* m_Weighted;
    QRadioButton* m_Strict;
    QComboBox* m_Mode;
    QPushButton* m_Apply;
    // The scheduling byte as read.
    Vesk::u8 m_ReadScheduling = 0;
};
