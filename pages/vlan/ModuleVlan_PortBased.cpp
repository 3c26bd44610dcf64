#include "pages/vlan/ModuleVlan_PortBased.h"

#include "pages/common/DeviceText.h"
#include "pages/common/GridLines.h"

#include "pages/vlan/VlanPorts.h"

#include "protocol/features/VeskVlanPort.h"

#include <QGridLayout>
#include <QLabel>
#include <QSplitter>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kNameBytes = 16;

using TRow = TModuleVlanPortBased::TRow;

// Whether the fill for the device says that its groups were not read: the
// page serves it and lists its ports, but has no groups of it.
bool SaysGroupsUnread(Vesk::TDevice* device)
{
    const int mode = Pages::VlanMode(device);
    return device && (mode < 0 || mode == static_cast<int>(Vesk::kVlanPortBased)) &&
           Pages::ValidProperty<Vesk::TPropertyPortConfig>(device) &&
           Pages::ValidProperty<Vesk::TPropertyPortName>(device) &&
           !Pages::ValidProperty<Vesk::TPropertyVlanPort>(device);
}

} // namespace

TModuleVlanPortBased::TModuleVlanPortBased(const TPageContext& context)
    : TPage(context, "TModuleVlanPortBased", "Port Based VLAN")
{
    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->setObjectName("m_Splitter");
    m_List = new RecordList::TRecordListView(splitter, "m_List");
    Pages::ShowGridLines(m_List);
    using RecordList::TextColumn;
    m_Rows = new RecordList::TRecordListModel<TRow>(
        m_List,
        {RecordList::NumberColumn<TRow>("", 32, &TRow::number),
         TextColumn<TRow>("Group Name", 0, [](const TRow& r) { return r.name; }),
         RecordList::RightAligned(RecordList::NumberColumn<TRow>("VLAN ID", 56, &TRow::vid)),
         TextColumn<TRow>(
             "Member Ports", 0, [](const TRow& r) { return r.memberText; }, &TRow::members)},
        RecordList::TSortRule::PerColumn);
    m_List->SetModel(m_Rows);
    m_List->setColumnWidth(1, 120);

    auto* panel = new QWidget(splitter);
    panel->setObjectName("m_Panel1");
    m_GroupName = NewEdit("m_GroupName", panel);
    // A group name travels in a field of 16 bytes.
    Pages::LimitBytes(m_GroupName, kNameBytes);
    m_Vid = new QSpinBox(panel);
    m_Vid->setObjectName("m_Vid");
    m_Vid->setRange(1, 4094);
    m_Vid->setValue(1);
    m_Ports = new QListWidget(panel);
    m_Ports->setObjectName("m_Ports");
    m_Ports->setSelectionMode(QAbstractItemView::MultiSelection);
    QLabel* l1 = NewLabel("m_Label1", "Group &Name:", m_GroupName, panel);
    QLabel* l2 = NewLabel("m_Label2", "&VLAN ID:", m_Vid, panel);
    QLabel* l3 = NewLabel("m_Label3", "&Member Port:", m_Ports, panel);
    m_Delete = NewButton("m_Delete", "&Delete", "RC_BITMAP_16X16_DELETE", panel);
    m_Edit = NewButton("m_Edit", "&Edit", "RC_BITMAP_16X16_EDIT", panel);
    m_Add = NewButton("m_Add", "&Add", "RC_BITMAP_16X16_ADD", panel);
    MakeDefaultButton(m_Add);
    auto* grid = new QGridLayout(panel);
    grid->addWidget(l1, 0, 0);
    grid->addWidget(m_GroupName, 0, 1);
    grid->addWidget(l2, 1, 0);
    grid->addWidget(m_Vid, 1, 1);
    grid->addWidget(l3, 0, 2);
    grid->addWidget(m_Ports, 1, 2, 3, 1);
    grid->addWidget(m_Add, 0, 3);
    grid->addWidget(m_Edit, 1, 3);
    grid->addWidget(m_Delete, 2, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    splitter->setStretchFactor(0, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter);

    AddInputs({m_List, l1, l2, l3, m_GroupName, m_Vid, m_Ports});
    AddWriteInputs({m_Add, m_Edit, m_Delete});
    AddGet<Vesk::TSessionVlanPortGet>(Vesk::kCmdVlanPortGet);
    m_PortRows.fill(-1);
    new Pages::TRowEditor(m_List, [this](int row) { EventOnListSelectItem(row); });
    connect(m_GroupName, &QLineEdit::textChanged, this, [this] { EventOnVidChange(); });
    connect(m_Vid, &QSpinBox::valueChanged, this, [this] { EventOnVidChange(); });
    connect(m_Ports, &QListWidget::itemSelectionChanged, this, [this] { EventOnVidChange(); });
    connect(m_Add, &QPushButton::clicked, this, [this] { EventOnAddClick(); });
    connect(m_Edit, &QPushButton::clicked, this, [this] { EventOnEditClick(); });
    connect(m_Delete, &QPushButton::clicked, this, [this] { EventOnDeleteClick(); });
}

bool TModuleVlanPortBased::Deactivate(bool force)
{
    // The changes stay followed by the page base.
    m_Rows->Clear();
    m_Ports->clear();
    m_PortRows.fill(-1);
    m_HiddenPorts = 0;
    return TPage::Deactivate(force);
}

void TModuleVlanPortBased::Notify(Vesk::TDevice* device, Vesk::u16 code, Vesk::u16 status)
{
    // A change reports under the table's code, as a read of the table does;
    // the page base tells them apart by the session that reported. After a
    // change the page is filled again from the table the switch has, when
    // it holds one: a read of the table on its way has emptied it, and fills
    // the page when it comes in. A refused change is named by the base.
    if (IsOwnWriteReport()) {
        if (code == Vesk::kCmdVlanPortGet && device && Pages::ValidProperty<Vesk::TPropertyVlanPort>(device))
            TPage::Notify(device, code, Vesk::kStatusOk);
        return;
    }
    // A refused read of the groups is told once: by the fill's own message
    // where it gives one.
    const bool toldByFill = code == Vesk::kCmdVlanPortGet && status != Vesk::kStatusOk && IsTargetDevice(device) &&
                            SaysGroupsUnread(device);
    TPage::Notify(device, code, toldByFill ? Vesk::u16{Vesk::kStatusOk} : status);
}

int TModuleVlanPortBased::Refresh(bool flag)
{
    QuerySelected<Vesk::TSessionPortConfigGet>();
    return flag ? QuerySelected<Vesk::TSessionPortNameGet>() : QuerySelected<Vesk::TSessionVlanPortGet>();
}

bool TModuleVlanPortBased::Passes(Vesk::TDevice* device, Vesk::u16 code)
{
    switch (code) {
    case Vesk::kCmdPortNameGet:
    case Vesk::kCmdPortConfigGet:
    case Vesk::kCmdVlanGet:
        return !Pages::StartNextVlanGet<Vesk::TSessionVlanPortGet>(device, code, ReportStatus()) &&
               IsTargetDevice(device);
    default: return TPage::Passes(device, code);
    }
}

void TModuleVlanPortBased::Fill(Vesk::TDevice* target)
{
    const int mode = Pages::VlanMode(target);
    const bool enabled = target && (mode < 0 || mode == static_cast<int>(Vesk::kVlanPortBased));
    EnableInputs(enabled);
    m_Rows->Clear();
    m_Ports->clear();
    m_PortRows.fill(-1);
    m_HiddenPorts = 0;
    m_GroupName->clear();
    m_Vid->setValue(1);
    if (!enabled)
        return;
    const auto* config = Pages::ValidProperty<Vesk::TPropertyPortConfig>(target);
    const auto* names = Pages::ValidProperty<Vesk::TPropertyPortName>(target);
    if (!config || !names)
        return;
    // The masks name at most 32 port records.
    const int records = std::min({config->count, static_cast<int>(config->entries.size()), 32});
    std::vector<QString> recordNames;
    {
        const QSignalBlocker quiet(m_Ports);
        for (int i = 0; i < records; ++i) {
            const int port = config->entries[static_cast<std::size_t>(i)].port;
            const QString name = Pages::PortNameText(*names, port);
            recordNames.push_back(name);
            if (Pages::IsHiddenPortName(name)) {
                ++m_HiddenPorts;
                continue;
            }
            m_PortRows[static_cast<std::size_t>(i)] = m_Ports->count();
            auto* item = new QListWidgetItem(name, m_Ports);
            item->setData(Qt::UserRole, port);
        }
    }
    const auto* table = Pages::ValidProperty<Vesk::TPropertyVlanPort>(target);
    // Without the groups nothing is sent: an edit would replace a group
    // the page never saw.
    SetReadComplete(table != nullptr);
    SetButtons(false, false, false);
    if (!table) {
        // A read of the chain before the groups that failed is told as such
        // by the page base.
        if (ReportStatus() == Vesk::kStatusOk)
            Message("Retrieve vlan port info failed!");
        return;
    }
    std::vector<TRow> rows;
    rows.reserve(table->entries.size());
    for (const Vesk::TPropertyVlanPortEntry& entry : table->entries) {
        TRow row;
        row.number = static_cast<int>(rows.size()) + 1;
        row.name = QString::fromStdString(entry.name);
        row.nameBytes = entry.name;
        row.vid = entry.vlan;
        row.members = entry.members;
        row.memberText = Pages::MaskToNames(entry.members, records,
                                            [&](int bit) { return recordNames[static_cast<std::size_t>(bit)]; });
        rows.push_back(std::move(row));
    }
    m_Rows->SetRows(std::move(rows));
}

int TModuleVlanPortBased::FindVlanItem(Vesk::u32 vid) const
{
    const auto& rows = m_Rows->Records();
    const auto it = std::find_if(rows.begin(), rows.end(), [vid](const TRow& r) { return r.vid == vid; });
    return it == rows.end() ? -1 : static_cast<int>(it - rows.begin());
}

void TModuleVlanPortBased::EventOnListSelectItem(int at)
{
    // Without a selected row the editors keep what was typed.
    if (at < 0)
        return;
    const TRow row = m_Rows->At(at);
    m_GroupName->setText(row.name);
    m_Vid->setValue(static_cast<int>(row.vid));
    {
        const QSignalBlocker quiet(m_Ports);
        m_Ports->clearSelection();
        for (int n = 0; n < 32; ++n)
            if ((row.members & (1u << n)) && m_PortRows[static_cast<std::size_t>(n)] >= 0)
                m_Ports->item(m_PortRows[static_cast<std::size_t>(n)])->setSelected(true);
    }
    SetButtons(false, true, true);
}

void TModuleVlanPortBased::SetButtons(bool add, bool edit, bool del)
{
    const bool write = WriteAllowed();
    m_Add->setEnabled(add && write);
    m_Edit->setEnabled(edit && write);
    m_Delete->setEnabled(del && write);
}

void TModuleVlanPortBased::EventOnVidChange()
{
    const bool listed = FindVlanItem(static_cast<Vesk::u32>(m_Vid->value())) >= 0;
    const bool complete = !m_GroupName->text().isEmpty() && !m_Ports->selectedItems().isEmpty();
    SetButtons(complete && !listed, complete && listed, listed);
}

void TModuleVlanPortBased::SendEntry(bool edit)
{
    if (!WriteAllowed())
        return;
    Vesk::TPropertyVlanPortEntry entry;
    entry.vlan = static_cast<Vesk::u32>(m_Vid->value());
    entry.name = m_GroupName->text().toStdString();
    Vesk::u32 shown = 0;
    for (int n = 0; n < m_Ports->count() + m_HiddenPorts && n < 32; ++n) {
        const int item = m_PortRows[static_cast<std::size_t>(n)];
        if (item < 0)
            continue;
        shown |= 1u << n;
        if (m_Ports->item(item)->isSelected())
            entry.members |= 1u << n;
    }
    // The group's name as read unless retyped.
    if (const int listed = FindVlanItem(entry.vlan); edit && listed >= 0) {
        const TRow& row = m_Rows->At(listed);
        if (!m_GroupName->isModified() && m_GroupName->text() == row.name)
            entry.name = row.nameBytes;
    }
    if (!edit) {
        SendToSelected<Vesk::TSessionVlanPortAdd>(entry);
        return;
    }
    // An edited group keeps on each switch its own member ports the page
    // does not list (hidden, or past the port records).
    SendOwn<Vesk::TPropertyVlanPort>([&](const Vesk::TPropertyVlanPort& own, Vesk::TDevice*) {
        Vesk::TPropertyVlanPortEntry mine = entry;
        for (const Vesk::TPropertyVlanPortEntry& group : own.entries)
            if (group.vlan == entry.vlan) {
                mine.members |= group.members & ~shown;
                break;
            }
        return Pages::WriteOf<Vesk::TSessionVlanPortEdit>(mine);
    });
}

void TModuleVlanPortBased::EventOnAddClick() { SendEntry(false); }

void TModuleVlanPortBased::EventOnEditClick() { SendEntry(true); }

void TModuleVlanPortBased::EventOnDeleteClick()
{
    if (!WriteAllowed())
        return;
    const auto vid = static_cast<Vesk::u16>(m_Vid->value());
    SendToSelected<Vesk::TSessionVlanPortDel>(vid);
}
