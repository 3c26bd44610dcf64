/*
 * The SNMPv3 access table page lists the target's access entries, keyed by context prefix.
 * Selecting a row copies it into the edits and radio groups, and Add or Delete builds an entry
 * from those fields and sends it to every selected switch. Security level and match rule are
 * stored as switch values and shown through parallel value and text tables. Add and Delete are
 * enabled only while a context prefix is typed.
 */
#include "pages/snmp/ModuleSnmp_Access.h"

#include "pages/common/PageMessages.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

#include <array>

namespace {

using TRow = TSnmpAccessRow;

// The choices in item order and the values the switch knows them by.
const QStringList kLevels = {"NoAuthNoPriv", "AuthNoPriv", "AuthPriv"};
// Index i of each value array pairs with item i of its text list, so Record can index the array by
// the chosen radio item.
constexpr std::array<Vesk::u32, 3> kLevelValues = {Vesk::kSnmpNoAuthNoPriv, Vesk::kSnmpAuthNoPriv, Vesk::kSnmpAuthPriv};
const QStringList kMatches = {"Exact", "Prefix"};
constexpr std::array<Vesk::u32, 2> kMatchValues = {Vesk::kSnmpMatchExact, Vesk::kSnmpMatchPrefix};

// Returns the text at the value's position, so kSnmpAuthNoPriv (position 1) gives "AuthNoPriv". A
// value the switch sends that is in neither table gives "Invalid".
template <std::size_t N>
QString ValueText(Vesk::u32 value, const std::array<Vesk::u32, N>& values, const QStringList& texts)
{
    for (std::size_t i = 0; i < N; ++i)
        if (values[i] == value)
            return texts[static_cast<int>(i)];
    return "Invalid";
}

// Converts the entry's std::string fields for display, decoding them as UTF-8.
QString Text(const std::string& s) { return QString::fromStdString(s); }

} // namespace

TModuleSnmpAccess::TModuleSnmpAccess(const TPageContext& context)
    : TSnmpTablePage(
          context, "TModuleSnmpAccess", "SNMPv3 Access Table", 32,
          {RecordList::TextColumn<TRow>("Context Prefix", 80, [](const TRow& r) { return r.prefix; }),
           RecordList::TextColumn<TRow>("Group Name", 80, [](const TRow& r) { return Text(r.entry.groupName); }),
           RecordList::TextColumn<TRow>("Security Level", 80,
                                        [](const TRow& r) { return ValueText(r.entry.securityLevel, kLevelValues, kLevels); }),
           RecordList::TextColumn<TRow>("Context Match Rule", 100,
                                        [](const TRow& r) { return ValueText(r.entry.contextMatch, kMatchValues, kMatches); }),
           RecordList::TextColumn<TRow>("Read View Name", 100, [](const TRow& r) { return Text(r.entry.readView); }),
           RecordList::TextColumn<TRow>("Write View Name", 100, [](const TRow& r) { return Text(r.entry.writeView); }),
           RecordList::TextColumn<TRow>("Notify View Name", 100, [](const TRow& r) { return Text(r.entry.notifyView); })},
          RecordList::TSortRule::PerColumn)
{
    QWidget* b = m_BottomPanel;
    m_ContextName = NewEdit("m_ContextName", b, 32);
    m_GroupName = NewEdit("m_GroupName", b, 32);
    m_ReadViewName = NewEdit("m_ReadViewName", b, 32);
    m_WriteViewName = NewEdit("m_WriteViewName", b, 32);
    m_NotifyViewName = NewEdit("m_NotifyViewName", b, 32);
    m_SecLevel = new Pages::TRadioGroup("m_SecLevel", "&Security Level", kLevels, 1, b);
    m_ContextMatch = new Pages::TRadioGroup("m_ContextMatch", "Context &Match Rule", kMatches, 1, b);
    QLabel* l1 = NewLabel("m_Label1", "&Context Prefix:", m_ContextName, b);
    QLabel* l2 = NewLabel("m_Label2", "&Group Name:", m_GroupName, b);
    QLabel* l3 = NewLabel("m_Label3", "&Read View Name:", m_ReadViewName, b);
    QLabel* l4 = NewLabel("m_Label4", "&Write View Name:", m_WriteViewName, b);
    QLabel* l5 = NewLabel("m_Label5", "&Notify View Name:", m_NotifyViewName, b);
    auto* grid = new QGridLayout(b);
    grid->addWidget(l1, 0, 0);
    grid->addWidget(m_ContextName, 0, 1);
    grid->addWidget(l2, 1, 0);
    grid->addWidget(m_GroupName, 1, 1);
    grid->addWidget(l3, 2, 0);
    grid->addWidget(m_ReadViewName, 2, 1);
    grid->addWidget(l4, 3, 0);
    grid->addWidget(m_WriteViewName, 3, 1);
    grid->addWidget(l5, 4, 0);
    grid->addWidget(m_NotifyViewName, 4, 1);
    // The choices side by side under the edits: the page area is narrow.
    auto* choices = new QHBoxLayout;
    choices->addWidget(m_SecLevel);
    choices->addWidget(m_ContextMatch);
    grid->addLayout(choices, 5, 0, 1, 2);
    // Add and Delete sit in a third column beside the first two edits.
    grid->addWidget(m_Add, 0, 2);
    grid->addWidget(m_Delete, 1, 2);
    grid->setColumnStretch(1, 1);
    AddInputs({l1, l2, l3, l4, l5, m_ContextName, m_GroupName, m_ReadViewName, m_WriteViewName, m_NotifyViewName,
               m_SecLevel, m_ContextMatch});
    AddGet<Vesk::TSessionSnmpAccessGet>(Vesk::kCmdSnmpAccessGet);
    // Only the prefix edit drives the buttons; the other fields are checked when Add is clicked.
    connect(m_ContextName, &QLineEdit::textChanged, this, [this] { EventOnContextNameChange(); });
    // The buttons stay off until a prefix is typed or a row is picked.
    EnableButtons(false);
}

void TModuleSnmpAccess::Fill(Vesk::TDevice* target)
{
    // The edits and buttons are reset before the reload, so fields from a previous target or
    // selection do not stay shown.
    for (QLineEdit* edit : {m_ContextName, m_GroupName, m_ReadViewName, m_WriteViewName, m_NotifyViewName})
        edit->clear();
    EnableButtons(false);
    // Each entry becomes a row with number 0 and its prefix as the QString key.
    const bool valid = FillRows<Vesk::TPropertySnmpAccess>(target, [](const Vesk::TPropertySnmpAccessEntry& e) {
        return TRow{0, e, Text(e.contextPrefix)};
    });
    // A read with no target shows an empty table without a message; only a failed read of a real
    // target is reported.
    if (target && !valid)
        Message(Pages::kRetrieveFailed);
}

void TModuleSnmpAccess::EventOnContextNameChange() { EnableButtons(!m_ContextName->text().isEmpty()); }

void TModuleSnmpAccess::OnRowSelected(const TRow& row)
{
    m_ContextName->setText(row.prefix);
    m_GroupName->setText(Text(row.entry.groupName));
    m_ReadViewName->setText(Text(row.entry.readView));
    m_WriteViewName->setText(Text(row.entry.writeView));
    m_NotifyViewName->setText(Text(row.entry.notifyView));
    // The stored value is mapped to its text, and the text to the radio item, so both groups show
    // the row's choice.
    m_SecLevel->Choose(m_SecLevel->ItemOf(ValueText(row.entry.securityLevel, kLevelValues, kLevels)));
    m_ContextMatch->Choose(m_ContextMatch->ItemOf(ValueText(row.entry.contextMatch, kMatchValues, kMatches)));
    // Button state follows the prefix just set.
    EventOnContextNameChange();
}

Vesk::TPropertySnmpAccessEntry TModuleSnmpAccess::Record() const
{
    Vesk::TPropertySnmpAccessEntry record;
    record.groupName = m_GroupName->text().toStdString();
    record.contextPrefix = m_ContextName->text().toStdString();
    // Chosen() must be 0 to 2 here; both Add and Delete reject a negative choice before calling
    // this.
    record.securityLevel = kLevelValues[static_cast<std::size_t>(m_SecLevel->Chosen())];
    record.contextMatch = kMatchValues[static_cast<std::size_t>(m_ContextMatch->Chosen())];
    record.readView = m_ReadViewName->text().toStdString();
    record.writeView = m_WriteViewName->text().toStdString();
    record.notifyView = m_NotifyViewName->text().toStdString();
    return record;
}

void TModuleSnmpAccess::EventOnAddClick()
{
    // The first missing field is named.
    const std::pair<bool, const char*> checks[] = {
        {m_ContextName->text().isEmpty(), "Must specify a prefix of context name!"},
        {m_GroupName->text().isEmpty(), "Must specify a group name!"},
        {m_SecLevel->Chosen() < 0, "At least one security level should be specified!"},
        {m_ContextMatch->Chosen() < 0, "At least one context match should be specified!"},
        {m_ReadViewName->text().isEmpty(), "Must specify a read view name!"},
        {m_WriteViewName->text().isEmpty(), "Must specify a write view name!"},
        {m_NotifyViewName->text().isEmpty(), "Must specify a notify view name!"},
    };
    for (const auto& [failed, message] : checks)
        if (failed)
            return Message(message);
    SendToSelected<Vesk::TSessionSnmpAccessAdd>(Record());
}

void TModuleSnmpAccess::EventOnDeleteClick()
{
    // Delete requires the typed prefix to match a listed row. The entry sent is built from every
    // field as currently shown, not from the stored row.
    if (FindItem(m_ContextName->text()) < 0 || m_SecLevel->Chosen() < 0 || m_ContextMatch->Chosen() < 0)
        return Message(Pages::kEntryNotFound);
    SendToSelected<Vesk::TSessionSnmpAccessDel>(Record());
}
