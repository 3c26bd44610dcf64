/*
 * Lists the target switch's trap receivers, and adds or deletes one receiver on every selected
 * switch. The server address is kept twice: as text in m_ServerIp and as the parsed value in
 * m_Server. EventOnServerIpChange refreshes m_Server on every edit, and both buttons send it.
 * Whether Add or Delete is on depends on whether some row's dotted address matches the typed text
 * exactly. Fill builds the rows itself and keeps every entry, because a trap row has no Key() for
 * FillRows to test.
 */
#include "pages/snmp/ModuleSnmp_Trap.h"

#include "pages/common/AddressText.h"
#include "pages/common/DeviceText.h"
#include "pages/common/ValidProperty.h"

#include "protocol/VeskAddress.h"
#include "protocol/VeskSecret.h"
#include "protocol/features/VeskSnmpTrap.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace {

using TRow = TSnmpTrapRow;
using Pages::DottedIp;

// Any non-zero version reads as V2c.
QString VersionText(Vesk::u32 version) { return version ? "V2c" : "V1"; }

} // namespace

TModuleSnmpTrap::TModuleSnmpTrap(const TPageContext& context)
    : TSnmpTablePage(
          context, "TModuleSnmpTrap", "Trap Settings", 32,
          {RecordList::TextColumn<TRow>(
               "Server IP", 120, [](const TRow& r) { return DottedIp(r.server); }, &TRow::server),
           RecordList::TextColumn<TRow>("Community", 160, [](const TRow& r) { return r.community; }),
           RecordList::TextColumn<TRow>("Trap Version", 72, [](const TRow& r) { return VersionText(r.version); })},
          RecordList::TSortRule::PerColumn)
{
    QWidget* bottom = m_BottomPanel;
    // Fifteen characters fit the longest dotted address, such as 255.255.255.255.
    m_ServerIp = NewEdit("m_ServerIp", bottom, 15);
    m_Community = NewEdit("m_Community", bottom);
    // The community travels in a field of 32 bytes.
    Pages::LimitBytes(m_Community, 32);
    m_V1 = NewRadio("m_V1", "V1", bottom);
    m_V2C = NewRadio("m_V2C", "V2c", bottom);
    m_V1->setChecked(true);
    auto* versions = new QWidget(bottom);
    auto* row = new QHBoxLayout(versions);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_V1);
    row->addWidget(m_V2C);
    row->addStretch(1);
    QLabel* l1 = NewLabel("m_Label1", "Server &IP:", m_ServerIp, bottom);
    QLabel* l2 = NewLabel("m_Label2", "&Community:", m_Community, bottom);
    QLabel* l3 = NewLabel("m_Label3", "&Trap Version:", m_V1, bottom);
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

    AddInputs({l1, l2, l3, m_ServerIp, m_Community, m_V1, m_V2C});
    AddGet<Vesk::TSessionSnmpTrapGet>(Vesk::kCmdSnmpTrapGet);
    connect(m_ServerIp, &QLineEdit::textChanged, this, [this] { EventOnServerIpChange(); });
    // Community edits rerun the same check, because Add needs a community as well as an address.
    connect(m_Community, &QLineEdit::textChanged, this, [this] { EventOnServerIpChange(); });
    // On leaving the field, the text is rewritten from the parsed value, so the edit shows the
    // address that m_Server will send.
    connect(m_ServerIp, &QLineEdit::editingFinished, this, [this] { EventOnServerIpExit(); });
    EnableButtons(false);
}

void TModuleSnmpTrap::Fill(Vesk::TDevice* target)
{
    m_Rows->Clear();
    m_Server = 0;
    // The reset text is the dotted form of the m_Server value set just above.
    m_ServerIp->setText("0.0.0.0");
    m_Community->clear();
    m_V1->setChecked(true);
    const auto* traps = Pages::ValidProperty<Vesk::TPropertySnmpTrap>(target);
    SetReadComplete(traps != nullptr);
    // The text resets above fire the change handler; the buttons are turned off again after them,
    // whatever that handler decided.
    EnableButtons(false);
    if (!traps)
        return;
    // Every entry is kept, numbered from 1 in the order the switch gave.
    std::vector<TRow> rows;
    for (const Vesk::TPropertySnmpTrapEntry& entry : traps->entries)
        rows.push_back(
            {static_cast<int>(rows.size()) + 1, entry.server, QString::fromStdString(entry.community), entry.version});
    m_Rows->SetRows(std::move(rows));
}

void TModuleSnmpTrap::EventOnServerIpChange()
{
    m_Server = Pages::TypedIp(m_ServerIp);
    bool listed = false;
    const bool usable = Vesk::IsValidHostIp(m_Server) && !m_Community->text().isEmpty();
    if (usable) {
        // The row whose address reads exactly as typed.
        const QString typed = m_ServerIp->text();
        // The match is on text: each row's dotted form is compared with the typed text, so an
        // address typed in any other form is not found.
        listed = m_Rows->FindLast([&](const TRow& r) { return DottedIp(r.server) == typed; }) >= 0;
    }
    EnableButtons(usable && !listed, usable && listed);
}

void TModuleSnmpTrap::EventOnServerIpExit() { m_ServerIp->setText(DottedIp(m_Server)); }

void TModuleSnmpTrap::OnRowSelected(const TRow& selected)
{
    // A copy: the edits' handlers below run while it is in use.
    const TRow row = selected;
    m_ServerIp->setText(DottedIp(row.server));
    m_Community->setText(row.community);
    (row.version ? m_V2C : m_V1)->setChecked(true);
    // setText fires the handler only when the text changes, so it is called again here for a row
    // whose text was already shown.
    EventOnServerIpChange();
}

void TModuleSnmpTrap::EventOnAddClick()
{
    Vesk::TPropertySnmpTrapEntry record;
    // The address sent is the one last parsed from the edit, not the text shown.
    record.server = m_Server;
    record.community = m_Community->text().toStdString();
    record.version = m_V1->isChecked() ? Vesk::kTrapV1 : Vesk::kTrapV2c;
    SendToSelected<Vesk::TSessionSnmpTrapAdd>(record);
    // Once sent, the community in the local record is wiped.
    Vesk::WipeText(record.community);
}

// Delete sends only the parsed address, with no community or version.
void TModuleSnmpTrap::EventOnDeleteClick() { SendToSelected<Vesk::TSessionSnmpTrapDel>(m_Server); }
