// "Admin Password": a new administrator user name and password for every
// selected device. The typed texts are never kept beyond the edits.
#pragma once

#include "pages/common/Page.h"

#include <QLineEdit>
#include <QPushButton>

class TModuleBasicsPassword final : public Pages::TPage {
public:
    explicit TModuleBasicsPassword(const TPageContext& context);

    void EventOnUsernameChange();
    void EventOnApplyClick();

protected:
    void Fill(Vesk::TDevice* target) override;

private:
    QLineEdit* m_Username;
    QLineEdit* m_Password;
    QLineEdit* m_Confirm;
    QPushButton* m_Apply;
};
