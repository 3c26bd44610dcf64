// "SNMPv3 Access Table": what each SNMPv3 group may read, write and be
// notified of, per context prefix and security level, on the target switch;
// an entry is added to or deleted from every selected switch.
#pragma once

#include "pages/snmp/RadioGroup.h"
#include "pages/snmp/SnmpTablePage.h"

#include "protocol/features/VeskSnmpAccess.h"

#include <QLineEdit>

struct TSnmpAccessRow {
    int number = 0;
    Vesk::TPropertySnmpAccessEntry entry;
    QString prefix; // the key
    const QString& Key() const { return prefix; }
};

class TModuleSnmpAccess final : public Pages::TSnmpTablePage<TSnmpAccessRow> {
public:
    explicit TModuleSnmpAccess(const TPageContext& context);

    void EventOnContextNameChange();
    void EventOnAddClick() override;
    void EventOnDeleteClick() override;

protected:
    void Fill(Vesk::TDevice* target) override;
    void OnRowSelected(const TSnmpAccessRow& row) override;

private:
    Vesk::TPropertySnmpAccessEntry Record() const;

    QLineEdit* m_ContextName;
    QLineEdit* m_GroupName;
    Pages::TRadioGroup* m_SecLevel;
    Pages::TRadioGroup* m_ContextMatch;
    QLineEdit* m_ReadViewName;
    QLineEdit* m_WriteViewName;
    QLineEdit* m_NotifyViewName;
};
