/*
 * Lists the target switch's MIB view entries (view name, OID subtree, included or excluded) and
 * sends one entry to every selected switch. Rows come through FillRows, which drops entries with
 * no view name, and selecting a row loads its three values into the editors. A typed view name
 * turns Add and Delete on. Each button then checks the three editors before Send builds the record
 * from them. The type column and the radio group both map the numeric type through kTypes.
 */
#include "pages/snmp/ModuleSnmp_Mibview.h"

#include "pages/common/PageMessages.h"

#include "protocol/features/VeskSnmpMibview.h"

#include <QGridLayout>
#include <QLabel>

namespace {

using TRow = TSnmpMibviewRow;

// The index of each caption is the type value shown and sent: 0 for Excluded, 1 for Included.
const QStringList kTypes = {"Excluded", "Included"};

// Another value shows nothing.
QString TypeText(Vesk::u32 type) { return type < 2 ? kTypes[static_cast<int>(type)] : QString(); }

} // namespace

TModuleSnmpMibview::TModuleSnmpMibview(const TPageContext& context)
    : TSnmpTablePage(context, "TModuleSnmpMibview", "SNMPv3 MIBView Table", 32,
                     {RecordList::TextColumn<TRow>("View Name", 100, [](const TRow& r) { return r.viewName; }),
                      RecordList::TextColumn<TRow>("SubOid-Tree", 150, [](const TRow& r) { return r.subtree; }),
                      RecordList::TextColumn<TRow>("Type", 0, [](const TRow& r) { return TypeText(r.type); })},
                     RecordList::TSortRule::PerColumn)
{
    QWidget* b = m_BottomPanel;
    m_Viewname = NewEdit("m_Viewname", b, 32);
    m_SubOidTree = NewEdit("m_SubOidTree", b, 32);
    // Two columns put both choices on one row; no choice is checked at first, so Chosen() stays -1
    // until one is picked.
    m_Type = new Pages::TRadioGroup("m_Type", "&Type", kTypes, 2, b);
    QLabel* l1 = NewLabel("m_Label1", "&View Name:", m_Viewname, b);
    QLabel* l2 = NewLabel("m_Label2", "&SubOid-Tree:", m_SubOidTree, b);
    auto* grid = new QGridLayout(b);
    grid->addWidget(l1, 0, 0);
    grid->addWidget(m_Viewname, 0, 1);
    grid->addWidget(l2, 1, 0);
    grid->addWidget(m_SubOidTree, 1, 1);
    grid->addWidget(m_Type, 2, 0, 1, 2);
    grid->addWidget(m_Add, 0, 2);
    grid->addWidget(m_Delete, 1, 2);
    grid->setColumnStretch(1, 1);
    AddInputs({l1, l2, m_Viewname, m_SubOidTree, m_Type});
    AddGet<Vesk::TSessionSnmpMibviewGet>(Vesk::kCmdSnmpMibviewGet);
    connect(m_Viewname, &QLineEdit::textChanged, this, [this] { EventOnViewnameChange(); });
    EnableButtons(false);
}

void TModuleSnmpMibview::Fill(Vesk::TDevice* target)
{
    m_Viewname->clear();
    m_SubOidTree->clear();
    EnableButtons(false);
    const bool valid = FillRows<Vesk::TPropertySnmpMibview>(target, [](const Vesk::TPropertySnmpMibviewEntry& e) {
        return TRow{0, QString::fromStdString(e.viewName), QString::fromStdString(e.subtree), e.type};
    });
    if (target && !valid)
        Message(Pages::kRetrieveFailed);
}

void TModuleSnmpMibview::EventOnViewnameChange() { EnableButtons(!m_Viewname->text().isEmpty()); }

void TModuleSnmpMibview::OnRowSelected(const TRow& row)
{
    m_Viewname->setText(row.viewName);
    m_SubOidTree->setText(row.subtree);
    // A type outside 0 and 1 leaves the previous choice standing rather than clearing it.
    if (row.type < 2)
        m_Type->Choose(static_cast<int>(row.type));
    EventOnViewnameChange();
}

template <class S>
void TModuleSnmpMibview::Send()
{
    // The record comes from the editors as they stand now, not from the selected row; the type is
    // the chosen index, which both callers have checked is not -1.
    Vesk::TPropertySnmpMibviewEntry record;
    record.viewName = m_Viewname->text().toStdString();
    record.subtree = m_SubOidTree->text().toStdString();
    record.type = static_cast<Vesk::u32>(m_Type->Chosen());
    SendToSelected<S>(record);
}

void TModuleSnmpMibview::EventOnAddClick()
{
    if (m_Viewname->text().isEmpty())
        return Message("Must specify an view name!");
    if (m_SubOidTree->text().isEmpty())
        return Message("Must specify a Oid!");
    if (m_Type->Chosen() < 0)
        return Message("At least one type should be specified!");
    Send<Vesk::TSessionSnmpMibviewAdd>();
}

void TModuleSnmpMibview::EventOnDeleteClick()
{
    // Delete needs a name and a subtree typed, but does not check that such an entry is listed;
    // the entry is sent as typed.
    if (m_Viewname->text().isEmpty() || m_SubOidTree->text().isEmpty())
        return Message(Pages::kEntryNotFound);
    if (m_Type->Chosen() < 0)
        return Message("Entry not found");
    Send<Vesk::TSessionSnmpMibviewDel>();
}
