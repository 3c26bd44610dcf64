// "IGMP Snooping", second form: snooping, the querier's mode, and the last
// member query's interval (tenths of a second) and count.
#pragma once

#include "pages/common/Page.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

class TModuleIgmp2 final : public Pages::TPage {
public:
    explicit TModuleIgmp2(const TPageContext& context);

    void EventOnIntervalChange();
    void EventOnApplyClick();

protected:
    void Fill(Vesk::TDevice* target) override;

private:
    QComboBox* m_Snooping;
    QComboBox* m_QueryMode;
    QComboBox* m_QueryCount;
    QLineEdit* m_QueryInterval;
    QPushButton* m_Apply;
    // The snooping byte as read.
    Vesk::u8 m_ReadSnooping = 0;
};
