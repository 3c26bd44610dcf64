// "LLDP": switches the link-layer discovery announcements of the selected
// switches on or off and sets their interval.
#pragma once

#include "pages/common/Page.h"

class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

class TModuleLldp final : public Pages::TPage {
public:
    explicit TModuleLldp(const TPageContext& context);

    void EventOnApplyClick();

protected:
    void Fill(Vesk::TDevice* target) override;

private:
    QLabel* m_EnableLabel;
    QComboBox* m_Enable;
    QLabel* m_IntervalLabel;
    QSpinBox* m_Interval;
    QLabel* m_SecondLabel;
    QPushButton* m_Apply;
    // The on/off byte as read.
    Vesk::u8 m_ReadEnabled = 0;
};
