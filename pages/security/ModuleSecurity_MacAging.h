// "MAC Address Aging": the aging time of the address table of every
// selected device, and whether a port's link-down flushes the table.
#pragma once

#include "pages/common/Page.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSpinBox>

class TModuleSecurityMacAging final : public Pages::TPage {
public:
    explicit TModuleSecurityMacAging(const TPageContext& context);

    void EventOnApplyClick();

protected:
    void Fill(Vesk::TDevice* target) override;

private:
    QSpinBox* m_AgingTime;
    QCheckBox* m_AutoFlush;
    QPushButton* m_Apply;
    // The time's text as the fill showed it.
    QString m_ShownTime;
};
