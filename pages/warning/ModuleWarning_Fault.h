// "Fault Alarm": which power failures and which ports' link loss raise the
// fault alarm of every selected device.
#pragma once

#include "pages/common/Page.h"
#include "pages/common/PortRows.h"

#include "protocol/features/VeskWarningFault.h"

#include <QListWidget>
#include <QPushButton>

class TModuleWarningFault final : public Pages::TPage {
public:
    explicit TModuleWarningFault(const TPageContext& context);

    int Refresh(bool flag) override;
    void EventOnApplyClick();

protected:
    void Fill(Vesk::TDevice* target) override;

private:
    QListWidget* m_SysList;
    QListWidget* m_PortList;
    QPushButton* m_Apply;
    Pages::TPortRows m_Ports;
};
