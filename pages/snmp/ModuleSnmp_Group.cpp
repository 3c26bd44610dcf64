/*
 * Shows the target switch's mappings of security name to group in the shared SNMPv3 table list,
 * and sends one mapping to every selected switch. Fill rebuilds the rows through FillRows, which
 * drops entries whose security name is empty. Selecting a row copies its two names into the edits.
 * Only the Security Name edit decides whether Add and Delete are on, and each button checks the
 * listed names before sending what the edits currently hold.
 */
#include "pages/snmp/ModuleSnmp_Group.h"

#include "pages/common/PageMessages.h"

#include <QGridLayout>
#include <QLabel>

namespace {

using TRow = TSnmpGroupRow;

} // namespace

TModuleSnmpGroup::TModuleSnmpGroup(const TPageContext& context)
    : TSnmpTablePage(context, "TModuleSnmpGroup", "SNMPv3 Group Table", 30,
                     {RecordList::TextColumn<TRow>("Security Name", 115, [](const TRow& r) { return r.securityName; }),
                      RecordList::TextColumn<TRow>("Group Name", 115, [](const TRow& r) { return r.groupName; })},
                     RecordList::TSortRule::None)
{
    QWidget* b = m_BottomPanel;
    m_SecName = NewEdit("m_SecName", b, 32);
    m_GrpName = NewEdit("m_GrpName", b, 32);
    QLabel* l1 = NewLabel("m_Label1", "&Security Name", m_SecName, b);
    QLabel* l2 = NewLabel("m_Label2", "&Group Name", m_GrpName, b);
    auto* grid = new QGridLayout(b);
    grid->addWidget(l1, 0, 0);
    grid->addWidget(m_SecName, 0, 1);
    grid->addWidget(l2, 1, 0);
    grid->addWidget(m_GrpName, 1, 1);
    grid->addWidget(m_Add, 0, 2);
    grid->addWidget(m_Delete, 1, 2);
    grid->setColumnStretch(1, 1);
    AddInputs({l1, l2, m_SecName, m_GrpName});
    AddGet<Vesk::TSessionSnmpGroupGet>(Vesk::kCmdSnmpGroupGet);
    connect(m_SecName, &QLineEdit::textChanged, this, [this] { EventOnSecnameChange(); });
    // Both buttons start off and stay off until a security name is typed or a row is selected.
    EnableButtons(false);
}

void TModuleSnmpGroup::Fill(Vesk::TDevice* target)
{
    m_SecName->clear();
    m_GrpName->clear();
    EnableButtons(false);
    const bool valid = FillRows<Vesk::TPropertySnmpGroup>(target, [](const Vesk::TPropertySnmpGroupEntry& e) {
        // The number is left at 0 here; FillRows numbers the rows it keeps from 1.
        return TRow{0, QString::fromStdString(e.securityName), QString::fromStdString(e.groupName)};
    });
    // With no target the page stays quiet; only a failed read of a real target shows the message.
    if (target && !valid)
        Message(Pages::kRetrieveFailed);
}

void TModuleSnmpGroup::EventOnSecnameChange() { EnableButtons(!m_SecName->text().isEmpty()); }

void TModuleSnmpGroup::OnRowSelected(const TRow& row)
{
    m_SecName->setText(row.securityName);
    m_GrpName->setText(row.groupName);
    EventOnSecnameChange();
}

Vesk::TPropertySnmpGroupEntry TModuleSnmpGroup::Record() const
{
    return {m_SecName->text().toStdString(), m_GrpName->text().toStdString()};
}

void TModuleSnmpGroup::EventOnAddClick()
{
    // The check looks only at the listed rows, by exact security name: with "alice" listed, adding
    // "alice" is refused whatever group name is typed.
    if (FindItem(m_SecName->text()) >= 0)
        return Message(Pages::kEntryExists);
    SendToSelected<Vesk::TSessionSnmpGroupAdd>(Record());
}

void TModuleSnmpGroup::EventOnDeleteClick()
{
    // The security name must be listed, but the group name is sent as typed, not as listed.
    if (FindItem(m_SecName->text()) < 0)
        return Message(Pages::kEntryNotFound);
    SendToSelected<Vesk::TSessionSnmpGroupDel>(Record());
}
