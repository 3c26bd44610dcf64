// "Syslog Settings": the syslog mode and the syslog server of every
// selected device.
#pragma once

#include "pages/common/Page.h"

#include "protocol/features/VeskWarningSyslog.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

class TModuleWarningSyslog final : public Pages::TPage {
public:
    explicit TModuleWarningSyslog(const TPageContext& context);

    void EventOnModeChange();
    void EventOnAddressChange();
    void EventOnAddressExit();
    void EventOnApplyClick();

protected:
    void Fill(Vesk::TDevice* target) override;

private:
    // Apply follows the page's checks while the target's read is in.
    void SetApplyEnabled(bool on);

    QComboBox* m_Mode;
    QLabel* m_Label2;
    QLineEdit* m_Address;
    QPushButton* m_Apply;
    Vesk::u32 m_ServerAddr = 0; // host order
};
