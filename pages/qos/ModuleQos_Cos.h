// "COS Settings", first form: the queue of each 802.1p priority and the
// default priority of each port, sent together in one block.
#pragma once

#include "pages/common/Page.h"
#include "pages/qos/QosList.h"

#include <QLabel>
#include <QPushButton>

#include <memory>

class TModuleQosCos final : public Pages::TPage {
public:
    explicit TModuleQosCos(const TPageContext& context);
    ~TModuleQosCos() override;

    void EventOnApplyClick();

protected:
    void Fill(Vesk::TDevice* target) override;

private:
    QLabel* m_CosLabel;
    std::unique_ptr<Qos::TQosList> m_CosList;
    QLabel* m_PortLabel;
    std::unique_ptr<Qos::TQosList> m_PortList;
    QPushButton* m_Apply;
};
