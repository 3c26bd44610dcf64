// "Default Ingress Port Priority Mapping": the default 802.1p priority of
// each port ("OFF" or a priority), second form. Ports named "Port.XX" have no
// row and are numbered over; Apply sends each of them back as read.
#pragma once

#include "pages/common/PortRows.h"
#include "pages/qos/QosListPage.h"

class TModuleQos2Port final : public Qos::TQosListPage {
public:
    explicit TModuleQos2Port(const TPageContext& context);

    // The port names first, then the priorities; the count of the second.
    int Refresh(bool flag) override;

protected:
    std::vector<Vesk::u32> Values(Vesk::TDevice* target) override;
    bool ReadIn(Vesk::TDevice* target) override;
    void Send(const std::vector<Vesk::u8>& values) override;

private:
    Pages::TPortRows m_PortRows;
};
