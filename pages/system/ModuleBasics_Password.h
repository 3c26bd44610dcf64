// "Admin Password": a new administrator user name and password for every
// selected device. The typed password is wiped once sent and when the page
// is left.
#pragma once

#include "pages/common/Page.h"

#include <QLineEdit>
#include <QPushButton>

class TModuleBasicsPassword final : public Pages::TPage {
public:
    explicit TModuleBasicsPassword(const TPageContext& context);

    void EventOnUsernameChange();
    void EventOnApplyClick();
    // Leaving the page wipes the typed password.
    bool Deactivate(bool force) override;

protected:
    void Fill(Vesk::TDevice* target) override;

private:
    void WipeSecrets();

    QLineEdit* m_Username;
    QLineEdit* m_Password;
    QLineEdit* m_Confirm;
    QPushButton* m_Apply;
};
