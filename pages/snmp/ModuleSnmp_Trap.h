// "Trap Settings": the target switch's SNMP trap receivers (server address,
// community, trap version); one receiver is added to or deleted from every
// selected switch.
#pragma once

#include "pages/snmp/SnmpTablePage.h"

#include <QLineEdit>
#include <QRadioButton>

struct TSnmpTrapRow {
    int number = 0;       // from 1
    Vesk::u32 server = 0; // host order
    QString community;
    Vesk::u32 version = 0;
};

class TModuleSnmpTrap final : public Pages::TSnmpTablePage<TSnmpTrapRow> {
public:
    explicit TModuleSnmpTrap(const TPageContext& context);

    void EventOnServerIpChange();
    void EventOnServerIpExit();
    void EventOnAddClick() override;
    void EventOnDeleteClick() override;

protected:
    void Fill(Vesk::TDevice* target) override;
    void OnRowSelected(const TSnmpTrapRow& row) override;

private:
    QLineEdit* m_ServerIp;
    QLineEdit* m_Community;
    QRadioButton* m_V1;
    QRadioButton* m_V2C;
    Vesk::u32 m_Server = 0; // m_ServerIp's address, host order
};
