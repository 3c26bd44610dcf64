// "SNMPv3 Context Table": the SNMPv3 agent's context name of every selected
// switch.
#pragma once

#include "pages/common/DeviceText.h"
#include "pages/common/Page.h"

#include <QLineEdit>
#include <QPushButton>

class TModuleSnmpContext final : public Pages::TPage {
public:
    explicit TModuleSnmpContext(const TPageContext& context);

    void EventOnContextNameChange();
    void EventOnApplyClick();

protected:
    void Fill(Vesk::TDevice* target) override;

private:
    QLineEdit* m_ContextName;
    QPushButton* m_Apply;
    // The name as read, sent back as it came until the operator edits it.
    Pages::TDeviceText m_NameText;
};
