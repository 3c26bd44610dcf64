// "Port Based Priority": the queue of each port, first form.
#pragma once

#include "pages/qos/QosListPage.h"

class TModuleQosPort final : public Qos::TQosListPage {
public:
    explicit TModuleQosPort(const TPageContext& context);

protected:
    std::vector<Vesk::u32> Values(Vesk::TDevice* target) override;
    bool ReadIn(Vesk::TDevice* target) override;
    void Send(const std::vector<Vesk::u8>& values) override;
};
