// "Jumbo Frame": jumbo frames on or off.
#pragma once

#include "pages/common/Page.h"

#include <QCheckBox>
#include <QPushButton>

class TModuleJumboFrame final : public Pages::TPage {
public:
    explicit TModuleJumboFrame(const TPageContext& context);

    void EventOnApplyClick();

protected:
    void Fill(Vesk::TDevice* target) override;

private:
    QCheckBox* m_Jumbo; // CheckBox1
    QPushButton* m_Apply;
};
