// "SNMPv3 MIBView Table": the OID subtrees included in or excluded from each
// named MIB view of the target switch; a view entry is added to or deleted
// from every selected switch.
#pragma once

#include "pages/snmp/RadioGroup.h"
#include "pages/snmp/SnmpTablePage.h"

#include <QLineEdit>

struct TSnmpMibviewRow {
    int number = 0;
    QString viewName;
    QString subtree;
    Vesk::u32 type = 0;
    const QString& Key() const { return viewName; }
};

class TModuleSnmpMibview final : public Pages::TSnmpTablePage<TSnmpMibviewRow> {
public:
    explicit TModuleSnmpMibview(const TPageContext& context);

    void EventOnViewnameChange();
    void EventOnAddClick() override;
    void EventOnDeleteClick() override;

protected:
    void Fill(Vesk::TDevice* target) override;
    void OnRowSelected(const TSnmpMibviewRow& row) override;

private:
    template <class S>
    void Send();

    QLineEdit* m_Viewname;
    QLineEdit* m_SubOidTree;
    Pages::TRadioGroup* m_Type;
};
