/*
 * Lists the target switch's SNMP trap receivers and lets one receiver be added or deleted. Fill
 * rebuilds the list from the cached property and resets the editors. Picking a row copies it into
 * the editors. Every edit of the address or community recomputes m_Server and decides which button
 * is enabled. Add is enabled for an address that is not listed yet, and Delete for one that is.
 * Add sends the address, community and version. Delete sends only m_Server.
 */
#include "pages/management/ModuleSnmp_Trap.h"

#include "pages/common/AddressText.h"
#include "pages/common/ValidProperty.h"
#include "pages/management/AddressEdits.h"

#include "protocol/VeskAddress.h"
#include "protocol/VeskSecret.h"
#include "protocol/features/VeskSnmpTrap.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QVBoxLayout>

namespace {

using TRow = TModuleSnmpTrap::TRow;

using Pages::DottedIp;
// Any nonzero version reads as "V2c", so only 0 shows "V1".
QString VersionText(Vesk::u32 version) { return version ? "V2c" : "V1"; }

} // namespace

TModuleSnmpTrap::TModuleSnmpTrap(const TPageContext& context) : TPage(context, "TModuleSnmpTrap", "Trap Settings")
{
    m_List = new RecordList::TRecordListView(this, "m_List");
    using RecordList::TextColumn;
    m_Rows = new RecordList::TRecordListModel<TRow>(
        m_List,
        {RecordList::NumberColumn<TRow>("", 32, &TRow::number),
         TextColumn<TRow>(
             "Server IP", 120, [](const TRow& r) { return DottedIp(r.server); }, &TRow::server),
         TextColumn<TRow>("Community", 160, [](const TRow& r) { return r.community; }),
         TextColumn<TRow>("Trap Version", 72, [](const TRow& r) { return VersionText(r.version); })},
        RecordList::TSortRule::PerColumn);
    m_List->SetModel(m_Rows);

    auto* bottom = new QWidget(this);
    bottom->setObjectName("m_BottomPanel");
    m_ServerIp = NewEdit("m_ServerIp", bottom, 15);
    m_Community = NewEdit("m_Community", bottom, 32);
    m_V1 = NewRadio("m_V1", "V1", bottom);
    m_V2C = NewRadio("m_V2C", "V2c", bottom);
    // V1 is the starting choice, and Fill restores it.
    m_V1->setChecked(true);
    auto* versions = new QWidget(bottom);
    auto* row = new QHBoxLayout(versions);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_V1);
    row->addWidget(m_V2C);
    row->addStretch(1);
    QLabel* l1 = NewLabel("m_Label1", "Server &IP:", m_ServerIp, bottom);
    QLabel* l2 = NewLabel("m_Label2", "&Community:", m_Community, bottom);
    // The version caption's shortcut moves focus to the V1 radio button.
    QLabel* l3 = NewLabel("m_Label3", "&Trap Version:", m_V1, bottom);
    m_Add = NewButton("m_Add", "&Add", "RC_BITMAP_16X16_ADD", bottom);
    m_Delete = NewButton("m_Delete", "&Delete", "RC_BITMAP_16X16_REMOVE", bottom);
    auto* grid = new QGridLayout(bottom);
    grid->addWidget(l1, 0, 0);
    grid->addWidget(m_ServerIp, 0, 1);
    grid->addWidget(l2, 1, 0);
    grid->addWidget(m_Community, 1, 1);
    grid->addWidget(l3, 2, 0);
    grid->addWidget(versions, 2, 1);
    grid->addWidget(m_Add, 0, 2);
    grid->addWidget(m_Delete, 1, 2);
    grid->setColumnStretch(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_List, 1);
    layout->addWidget(bottom);

    AddInputs({m_List, l1, l2, l3, m_ServerIp, m_Community, m_V1, m_V2C});
    AddGet<Vesk::TSessionSnmpTrapGet>(Vesk::kCmdSnmpTrapGet);
    connect(m_List->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { EventOnListSelectItem(); });
    connect(m_ServerIp, &QLineEdit::textChanged, this, [this] { EventOnServerIpChange(); });
    // A community edit runs the same check, since both buttons also need a non-empty community.
    connect(m_Community, &QLineEdit::textChanged, this, [this] { EventOnServerIpChange(); });
    connect(m_ServerIp, &QLineEdit::editingFinished, this, [this] { EventOnServerIpExit(); });
    connect(m_Add, &QPushButton::clicked, this, [this] { EventOnAddClick(); });
    connect(m_Delete, &QPushButton::clicked, this, [this] { EventOnDeleteClick(); });
    // Both buttons start disabled, because the fields start without a usable address and
    // community.
    m_Add->setEnabled(false);
    m_Delete->setEnabled(false);
}

bool TModuleSnmpTrap::Deactivate(bool force)
{
    m_Rows->Clear();
    return TPage::Deactivate(force);
}

void TModuleSnmpTrap::Fill(Vesk::TDevice* target)
{
    // Everything is reset before the target is checked, so a missing target or invalid data leaves
    // an empty list and both buttons disabled.
    m_Rows->Clear();
    m_Server = 0;
    m_ServerIp->setText("0.0.0.0");
    m_Community->clear();
    m_V1->setChecked(true);
    m_Add->setEnabled(false);
    m_Delete->setEnabled(false);
    // ValidProperty also gives null for a null target.
    const auto* traps = Pages::ValidProperty<Vesk::TPropertySnmpTrap>(target);
    if (!traps)
        return;
    std::vector<TRow> rows;
    for (const Vesk::TPropertySnmpTrapEntry& entry : traps->entries)
        rows.push_back({static_cast<int>(rows.size()) + 1, entry.server, QString::fromStdString(entry.community),
                        entry.version});
    m_Rows->SetRows(std::move(rows));
}

void TModuleSnmpTrap::EventOnServerIpChange()
{
    m_Server = Pages::TypedIp(m_ServerIp);
    bool listed = false;
    // A valid host address and a non-empty community are both needed before either button can be
    // enabled.
    const bool usable = Vesk::IsValidHostIp(m_Server) && !m_Community->text().isEmpty();
    if (usable) {
        // The row whose address reads exactly as typed.
        const QString typed = m_ServerIp->text();
        // The comparison is on text, so an address typed in another form only matches once editing
        // finishes and the field is rewritten.
        listed = m_Rows->FindLast([&](const TRow& r) { return DottedIp(r.server) == typed; }) >= 0;
    }
    m_Add->setEnabled(usable && !listed);
    m_Delete->setEnabled(usable && listed);
}

// Rewriting the field in dotted form emits textChanged when the text differs, which reruns the
// listed check on the rewritten text.
void TModuleSnmpTrap::EventOnServerIpExit() { m_ServerIp->setText(DottedIp(m_Server)); }

void TModuleSnmpTrap::EventOnListSelectItem()
{
    const int at = m_List->CurrentRow();
    // No current row, or a current row that is not selected, leaves the editors untouched.
    if (at < 0 || !m_List->IsRowSelected(at))
        return;
    const TRow row = m_Rows->At(at);
    m_ServerIp->setText(DottedIp(row.server));
    m_Community->setText(row.community);
    (row.version ? m_V2C : m_V1)->setChecked(true);
    // Run explicitly because the version change alone does not run it, and a setText that matches
    // the current text emits no textChanged.
    EventOnServerIpChange();
}

void TModuleSnmpTrap::EventOnAddClick()
{
    Vesk::TPropertySnmpTrapEntry record;
    record.server = m_Server;
    record.community = m_Community->text().toStdString();
    // Any choice other than V1 sends kTrapV2c.
    record.version = m_V1->isChecked() ? Vesk::kTrapV1 : Vesk::kTrapV2c;
    SendToSelected<Vesk::TSessionSnmpTrapAdd>(record);
    // The record's community copy is passed to Vesk::WipeText after the send call returns.
    Vesk::WipeText(record.community);
}

// A receiver is deleted by its address alone. Delete is enabled only when the typed text matches a
// listed address and the community is not empty.
void TModuleSnmpTrap::EventOnDeleteClick() { SendToSelected<Vesk::TSessionSnmpTrapDel>(m_Server); }
