// "SNMPv3 Group Table": which group each SNMPv3 security name belongs to on
// the target switch; a mapping is added to or deleted from every selected
// switch.
#pragma once

#include "pages/snmp/SnmpTablePage.h"

#include "protocol/features/VeskSnmpGroup.h"

#include <QLineEdit>

struct TSnmpGroupRow {
    int number = 0;
    QString securityName;
    QString groupName;
    const QString& Key() const { return securityName; }
};

class TModuleSnmpGroup final : public Pages::TSnmpTablePage<TSnmpGroupRow> {
public:
    explicit TModuleSnmpGroup(const TPageContext& context);

    void EventOnSecnameChange();
    void EventOnAddClick() override;
    void EventOnDeleteClick() override;

protected:
    void Fill(Vesk::TDevice* target) override;
    void OnRowSelected(const TSnmpGroupRow& row) override;

private:
    Vesk::TPropertySnmpGroupEntry Record() const;

    QLineEdit* m_SecName;
    QLineEdit* m_GrpName;
};
