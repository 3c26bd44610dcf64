/*
 * The SNMP community page shows one row per community slot of the target's model, with an editable
 * privilege column and a text edit bound to the selected row. User edits mark rows. Apply sends
 * every slot to each selected switch whose model has the same count: retyped text as typed,
 * untouched text as the bytes read. Rows and the edit are emptied when the page is left.
 */
#include "pages/snmp/ModuleSnmp_Community.h"

#include "pages/common/GridLines.h"
#include "pages/common/RowEditor.h"
#include "pages/common/DeviceText.h"
#include "pages/common/ValidProperty.h"

#include "protocol/VeskSecret.h"
#include "protocol/features/VeskSnmpCommunity.h"

#include <QGridLayout>
#include <QVBoxLayout>

namespace {

using TRow = TModuleSnmpCommunity::TRow;

constexpr int kCommunityBytes = 32;
// The Set carries exactly one record per community of the model.
const QString kLeftOtherCommunities = QStringLiteral("its model has another number of communities");

} // namespace

TModuleSnmpCommunity::TModuleSnmpCommunity(const TPageContext& context)
    : TPage(context, "TModuleSnmpCommunity", "Community")
{
    m_ListView = new RecordList::TRecordListView(this, "m_ListView");
    Pages::ShowGridLines(m_ListView);
    RecordList::TRecordColumn<TRow> privilege;
    privilege.caption = "Privilege";
    privilege.width = 120;
    privilege.values = QStringList{"Read Only", "Read And Write"};
    // The privilege is shown as the item at index r.privilege of the values list, so 0 is "Read
    // Only" and 1 is "Read And Write".
    privilege.value = [](const TRow& r) { return r.privilege; };
    privilege.setValue = [](TRow& r, int value) { r.privilege = value; };
    m_Rows = new RecordList::TRecordListModel<TRow>(
        m_ListView,
        {RecordList::TextColumn<TRow>("", 24, [](const TRow& r) { return QString::number(r.index); }),
         RecordList::TextColumn<TRow>("Community String", 160, [](const TRow& r) { return r.community; }), privilege});
    m_ListView->SetModel(m_Rows);

    auto* bottom = new QWidget(this);
    bottom->setObjectName("m_BottomPanel");
    m_Community = NewEdit("m_Community", bottom);
    // A community travels in a field of 32 bytes.
    Pages::LimitBytes(m_Community, kCommunityBytes);
    m_Privilege = new QComboBox(bottom);
    m_Privilege->setObjectName("m_Privilege");
    // Column 2 is the privilege column, edited through m_Privilege.
    new Pages::TRowValueEditor(m_ListView, 2, m_Privilege);
    m_CommunityLabel = NewLabel("m_CommunityLabel", "&Community:", m_Community, bottom);
    m_PrivilegeLabel = NewLabel("m_PrivilegeLabel", "&Privilege:", m_Privilege, bottom);
    m_Apply = NewButton("m_Apply", "&Apply", "RC_BITMAP_16X16_ACCEPT", bottom);
    MakeDefaultButton(m_Apply);
    auto* grid = new QGridLayout(bottom);
    grid->addWidget(m_CommunityLabel, 0, 0);
    grid->addWidget(m_Community, 0, 1);
    grid->addWidget(m_PrivilegeLabel, 0, 2);
    grid->addWidget(m_Privilege, 0, 3);
    grid->addWidget(m_Apply, 0, 4);
    grid->setColumnStretch(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_ListView, 1);
    layout->addWidget(bottom);

    AddInputs({m_ListView});
    AddWriteInputs({m_Apply});
    AddGet<Vesk::TSessionSnmpCommunityGet>(Vesk::kCmdSnmpCommunityGet);
    // The row editor reports the selected row to EventOnListViewSelectItem; Load runs last, after
    // the edit and button are connected.
    m_RowEditor = new Pages::TRowEditor(m_ListView, [this](int row) { EventOnListViewSelectItem(row); });
    // Connected to textEdited rather than textChanged, so the setText done on selection does not
    // mark a row as edited.
    connect(m_Community, &QLineEdit::textEdited, this, [this] { EventOnCommunityChange(); });
    connect(m_Apply, &QPushButton::clicked, this, [this] { EventOnApplyClick(); });
    m_RowEditor->Load();
}

bool TModuleSnmpCommunity::Deactivate(bool force)
{
    // The strings are the agent's credentials: not kept behind a hidden page.
    m_Rows->Clear();
    m_Community->clear();
    return TPage::Deactivate(force);
}

void TModuleSnmpCommunity::Fill(Vesk::TDevice* target)
{
    // The list is cleared first, so with no target the list stays empty.
    m_Rows->Clear();
    if (!target)
        return;
    const auto* communities = Pages::ValidProperty<Vesk::TPropertySnmpCommunity>(target);
    // Without the switch's communities the slots show empty and nothing is
    // sent: Apply would overwrite every community.
    SetReadComplete(communities &&
                    communities->entries.size() == static_cast<std::size_t>(target->GetSnmpCommunityNum()));
    std::vector<TRow> rows;
    // One row is made per slot of the model. For example, a model with 4 slots and a read of 3
    // entries shows 4 rows with the last one empty, and the read is marked incomplete.
    for (int i = 0; i < target->GetSnmpCommunityNum(); ++i) {
        TRow row;
        row.index = i;
        if (communities && static_cast<std::size_t>(i) < communities->entries.size()) {
            const Vesk::TPropertySnmpCommunityEntry& entry = communities->entries[static_cast<std::size_t>(i)];
            row.community = QString::fromStdString(entry.community);
            // The raw string is kept so that a row not retyped goes back unchanged, even if its
            // text would not survive a decode and re-encode.
            row.bytes = entry.community;
            row.privilege = static_cast<int>(entry.privilege);
        }
        rows.push_back(std::move(row));
    }
    m_Rows->SetRows(std::move(rows));
}

void TModuleSnmpCommunity::EventOnListViewSelectItem(int at)
{
    const bool selected = at >= 0;
    for (QWidget* w : {static_cast<QWidget*>(m_CommunityLabel), static_cast<QWidget*>(m_Community),
                       static_cast<QWidget*>(m_PrivilegeLabel), static_cast<QWidget*>(m_Privilege)})
        w->setEnabled(selected);
    // Clearing the edit on deselection does not touch any row, because setText does not emit
    // textEdited.
    m_Community->setText(selected ? m_Rows->At(at).community : QString());
}

void TModuleSnmpCommunity::EventOnCommunityChange()
{
    // With no row selected, typing changes no row.
    if (const int at = m_RowEditor->Row(); at >= 0)
        m_Rows->Edit(at, [this](TRow& r) {
            r.community = m_Community->text();
            // Marks the row so that Apply sends the typed text instead of the read bytes.
            r.edited = true;
        });
}

// The rows as shown go to every switch of the same community count; a
// community not typed goes back as the switch gave it, byte for byte.
void TModuleSnmpCommunity::EventOnApplyClick()
{
    const std::vector<TRow>& rows = m_Rows->Records();
    // A model without communities has nothing to set.
    if (!WriteAllowed() || rows.empty())
        return;
    // A shown text over the field (read bytes that decode longer) may be
    // shortened and still not fit: it would go out cut.
    for (const TRow& row : rows)
        if (row.edited && row.community.toUtf8().size() > kCommunityBytes) {
            Message(QString("The text is longer than its field of %1 bytes!").arg(kCommunityBytes));
            return;
        }
    std::vector<Vesk::TPropertySnmpCommunityEntry> records;
    for (const TRow& row : rows)
        records.push_back(
            {row.edited ? row.community.toStdString() : row.bytes, static_cast<Vesk::u32>(row.privilege)});
    const int count = static_cast<int>(records.size());
    // Each device's community count is compared with the number of records. A switch with another
    // count is left out with kLeftOtherCommunities.
    SendEach([&](Vesk::TDevice* device) {
        if (device->GetSnmpCommunityNum() != count)
            return Pages::LeaveOut(kLeftOtherCommunities);
        return Pages::WriteOf<Vesk::TSessionSnmpCommunitySet>(records.data(), count);
    });
    // The community strings in the records are passed to WipeText once the sends are issued, since
    // they hold the agent's credentials.
    for (Vesk::TPropertySnmpCommunityEntry& record : records)
        Vesk::WipeText(record.community);
}
