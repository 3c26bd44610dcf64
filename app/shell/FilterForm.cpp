/*
 * Dialog that edits the discovery filter. When shown, it loads the core's committed settings and
 * keeps the working address, mask, begin and end in members as the radio buttons, combo and edits
 * change. It writes them back to the core only on OK. The right pane lists remote unicast
 * addresses, each with its route looked up through the route callback. Each row stores
 * destination, next hop and interface index as data for sorting and committing, and m_Listed keeps
 * duplicate addresses out. m_Filling holds the click handlers off while EventOnFormShow fills the
 * controls. Save writes the committed settings with the listed devices, and Load replaces the
 * settings and refills the form.
 */
#include "app/shell/FilterForm.h"

#include "platform/qt/Bitmaps.h"
#include "app/files/ConfigXml.h"
#include "app/files/FilterFile.h"
#include "platform/qt/ShellServices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

using Filter::BroadcastOf;
using Filter::NetworkOf;
using Vesk::u32;

namespace {

// Dialog widths with the remote pane closed and open; EventOnRemoteClick resizes to one of them
// and keeps the height.
constexpr int kNarrowWidth = 415;
constexpr int kWideWidth = 805;
// Each remote row keeps a list of three numbers under this role on column 0, read back by RecordOf
// for sorting, deleting and committing.
constexpr int kRecordRole = Qt::UserRole; // destination, next hop, interface index

QString Dotted(u32 ip) { return QString::fromStdString(Vesk::IpToString(ip)); }

// Any text that StringToIp or IsFilterAddress refuses becomes 0, which every handler treats as no
// address.
u32 ParseHost(const QLineEdit* edit)
{
    const u32 ip = Vesk::StringToIp(edit->text().toLatin1().constData());
    return Filter::IsFilterAddress(ip) ? ip : 0;
}

u32 ParseMask(const QLineEdit* edit)
{
    const u32 mask = Vesk::StringToIp(edit->text().toLatin1().constData());
    return Vesk::IsValidNetmask(mask) ? mask : 0;
}

QString SubnetText(const Vesk::TIpMask& s) { return Dotted(s.ip) + "/" + Dotted(s.mask); }

QPushButton* GlyphButton(QWidget* parent, const char* name, const QString& text, const char* glyph)
{
    auto* b = new QPushButton(QIcon(LoadBitmap(glyph)), text, parent);
    b->setObjectName(name);
    return b;
}

QLineEdit* Edit(QWidget* parent, const char* name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    return e;
}

// Missing list entries read as 0, because QList::value returns a default QVariant for them.
std::array<u32, 3> RecordOf(const QTreeWidgetItem* item)
{
    const QList<QVariant> v = item->data(0, kRecordRole).toList();
    return {v.value(0).toUInt(), v.value(1).toUInt(), v.value(2).toUInt()};
}

} // namespace

TFilterForm::TFilterForm(QWidget* parent, TShellServices* services, Filter::TFilterCore* core, TRouteLookup routes)
    : QDialog(parent), m_Services(services), m_Core(core), m_Routes(std::move(routes))
{
    setObjectName("TFilterForm");
    setWindowTitle("Set Discovery Filter");
    auto* outer = new QVBoxLayout(this);
    auto* panes = new QHBoxLayout;
    outer->addLayout(panes);

    // Left: the discovery type.
    auto* sheet = new QGroupBox("Discovery Type", this);
    sheet->setObjectName("m_TabSheet");
    auto* grid = new QGridLayout(sheet);
    int row = 0;
    m_Subnet = new QRadioButton("&Local Subnets", sheet);
    m_Subnet->setObjectName("m_Subnet");
    grid->addWidget(m_Subnet, row++, 0, 1, 2);
    auto* subnetLabel = new QLabel("&Address:", sheet);
    m_SubnetCombo = new QComboBox(sheet);
    m_SubnetCombo->setObjectName("m_SubnetCombo");
    subnetLabel->setBuddy(m_SubnetCombo);
    grid->addWidget(subnetLabel, row, 0);
    grid->addWidget(m_SubnetCombo, row++, 1);
    m_Gateway = new QRadioButton("&Primary Interface/Gateway/Default Route", sheet);
    m_Gateway->setObjectName("m_Gateway");
    grid->addWidget(m_Gateway, row++, 0, 1, 2);
    m_GatewayLabel = new QLabel(sheet);
    m_GatewayLabel->setObjectName("m_GatewayLabel");
    grid->addWidget(m_GatewayLabel, row++, 1);
    m_Custom = new QRadioButton("C&ustomize", sheet);
    m_Custom->setObjectName("m_Custom");
    m_Custom->setChecked(true);
    grid->addWidget(m_Custom, row++, 0, 1, 2);
    // Places the label and edit on the current row and advances the row. It adds both to the
    // group, so that ApplyMethodControls enables them together.
    auto addEdit = [&](const char* name, const QString& caption, QList<QWidget*>& group) {
        auto* label = new QLabel(caption, sheet);
        QLineEdit* e = Edit(sheet, name);
        label->setBuddy(e);
        grid->addWidget(label, row, 0);
        grid->addWidget(e, row++, 1);
        group << label << e;
        return e;
    };
    m_CustomIp = addEdit("m_CustomIp", "&IP Address:", m_CustomControls);
    m_CustomMask = addEdit("m_CustomMask", "&Mask:", m_CustomControls);
    m_CustomRange = new QCheckBox("&Range in this subnet", sheet);
    m_CustomRange->setObjectName("m_CustomRange");
    grid->addWidget(m_CustomRange, row++, 0, 1, 2);
    m_CustomControls << m_CustomRange;
    m_CustomBegin = addEdit("m_CustomBegin", "&Begin:", m_RangeControls);
    m_CustomEnd = addEdit("m_CustomEnd", "&End:", m_RangeControls);
    // The stretch row below the last edit keeps the rows packed at the top of the box.
    grid->setRowStretch(row, 1);
    m_SubnetControls << subnetLabel << m_SubnetCombo;
    m_GatewayControls << m_GatewayLabel;
    panes->addWidget(sheet);

    // Right: the remote unicast entries.
    m_RightPanel = new QGroupBox(this);
    m_RightPanel->setObjectName("m_RightPanel");
    auto* rgrid = new QGridLayout(m_RightPanel);
    auto* remoteLabel = new QLabel("Remote IP A&ddress:", m_RightPanel);
    m_RemoteIp = Edit(m_RightPanel, "m_RemoteIp");
    remoteLabel->setBuddy(m_RemoteIp);
    m_RemoteAdd = GlyphButton(m_RightPanel, "m_RemoteAdd", "", "RC_BITMAP_16X16_ADD");
    auto* rangeLabel = new QLabel("or to ran&ge:", m_RightPanel);
    m_RemoteIpEnd = Edit(m_RightPanel, "m_RemoteIpEnd");
    rangeLabel->setBuddy(m_RemoteIpEnd);
    m_RemoteAddRange = GlyphButton(m_RightPanel, "m_RemoteAddRange", "", "RC_BITMAP_16X16_ADD");
    rgrid->addWidget(remoteLabel, 0, 0);
    rgrid->addWidget(m_RemoteIp, 0, 1);
    rgrid->addWidget(m_RemoteAdd, 0, 2);
    rgrid->addWidget(rangeLabel, 1, 0);
    rgrid->addWidget(m_RemoteIpEnd, 1, 1);
    rgrid->addWidget(m_RemoteAddRange, 1, 2);
    m_RemoteList = new QTreeWidget(m_RightPanel);
    m_RemoteList->setObjectName("m_RemoteList");
    m_RemoteList->setRootIsDecorated(false);
    m_RemoteList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_RemoteList->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_RemoteList->setHeaderLabels({"Destination", "Next Hop", "Interface"});
    m_RemoteList->setColumnWidth(0, 120);
    m_RemoteList->setColumnWidth(1, 120);
    m_RemoteList->header()->setSectionsClickable(true);
    m_RemoteList->header()->setMinimumSectionSize(60);
    rgrid->addWidget(m_RemoteList, 2, 0, 1, 3);
    auto* rbuttons = new QHBoxLayout;
    m_RemoteClear = GlyphButton(m_RightPanel, "m_RemoteClear", "Clear", "RC_BITMAP_16X16_CLEAR");
    m_RemoteDelete = GlyphButton(m_RightPanel, "m_RemoteDelete", "Delete", "RC_BITMAP_16X16_DELETE");
    m_RemoteClear->setEnabled(false);
    m_RemoteDelete->setEnabled(false);
    rbuttons->addStretch();
    rbuttons->addWidget(m_RemoteClear);
    rbuttons->addWidget(m_RemoteDelete);
    rgrid->addLayout(rbuttons, 3, 0, 1, 3);
    // All of these are enabled only under Customize, through ApplyMethodControls.
    m_RemoteControls << remoteLabel << m_RemoteIp << m_RemoteAdd << rangeLabel << m_RemoteIpEnd << m_RemoteAddRange
                     << m_RemoteList << m_RemoteClear << m_RemoteDelete;
    panes->addWidget(m_RightPanel, 1);

    auto* buttons = new QHBoxLayout;
    m_Remote = GlyphButton(this, "m_Remote", "Re&mote >>", "RC_BITMAP_16X16_INTERNET");
    m_Cancel = GlyphButton(this, "m_Cancel", "&Cancel", "RC_BITMAP_16X16_CANCEL");
    m_Ok = GlyphButton(this, "m_Ok", "&OK", "RC_BITMAP_16X16_ACCEPT");
    m_Ok->setDefault(true);
    m_SaveButton = GlyphButton(this, "BitBtn1", "Save", "RC_BITMAP_16X16_SAVE");
    m_LoadButton = GlyphButton(this, "BitBtn2", "Load", "RC_BITMAP_16X16_OPEN");
    buttons->addWidget(m_Remote);
    buttons->addWidget(m_SaveButton);
    buttons->addWidget(m_LoadButton);
    buttons->addStretch();
    buttons->addWidget(m_Cancel);
    buttons->addWidget(m_Ok);
    outer->addLayout(buttons);

    connect(m_Subnet, &QRadioButton::clicked, this, &TFilterForm::EventOnSubnetClick);
    connect(m_Gateway, &QRadioButton::clicked, this, &TFilterForm::EventOnGatewayClick);
    connect(m_Custom, &QRadioButton::clicked, this, &TFilterForm::EventOnCustomClick);
    connect(m_CustomRange, &QCheckBox::toggled, this, &TFilterForm::EventOnCustomClick);
    connect(m_SubnetCombo, &QComboBox::activated, this, &TFilterForm::EventOnSubnetComboChange);
    connect(m_CustomIp, &QLineEdit::textEdited, this, &TFilterForm::EventOnCustomIpChange);
    connect(m_CustomMask, &QLineEdit::textEdited, this, &TFilterForm::EventOnCustomIpChange);
    connect(m_CustomIp, &QLineEdit::editingFinished, this, &TFilterForm::EventOnCustomIpExit);
    connect(m_CustomMask, &QLineEdit::editingFinished, this, &TFilterForm::EventOnCustomIpExit);
    connect(m_CustomBegin, &QLineEdit::textEdited, this, &TFilterForm::EventOnCustomBeginChange);
    connect(m_CustomEnd, &QLineEdit::textEdited, this, &TFilterForm::EventOnCustomEndChange);
    connect(m_CustomBegin, &QLineEdit::editingFinished, this, &TFilterForm::WriteEdits);
    connect(m_CustomEnd, &QLineEdit::editingFinished, this, &TFilterForm::WriteEdits);
    connect(m_Remote, &QPushButton::clicked, this, &TFilterForm::EventOnRemoteClick);
    connect(m_RemoteIp, &QLineEdit::textChanged, this, &TFilterForm::EventOnRemoteIpChange);
    connect(m_RemoteIpEnd, &QLineEdit::textChanged, this, &TFilterForm::EventOnRemoteIpEndChange);
    connect(m_RemoteAdd, &QPushButton::clicked, this, &TFilterForm::EventOnRemoteAddClick);
    connect(m_RemoteAddRange, &QPushButton::clicked, this, &TFilterForm::EventOnRemoteAddRangeClick);
    connect(m_RemoteDelete, &QPushButton::clicked, this, &TFilterForm::EventOnRemoteDeleteClick);
    connect(m_RemoteClear, &QPushButton::clicked, this, &TFilterForm::EventOnRemoteClearClick);
    connect(m_RemoteList, &QTreeWidget::itemSelectionChanged, this, &TFilterForm::EventOnRemoteListSelectItem);
    connect(m_RemoteList->header(), &QHeaderView::sectionClicked, this, &TFilterForm::EventOnRemoteListColumnClick);
    // The core is updated before accept, so the caller reads the new settings as soon as the
    // dialog closes with OK.
    connect(m_Ok, &QPushButton::clicked, this, [this] {
        EventOnOkClick();
        accept();
    });
    connect(m_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_SaveButton, &QPushButton::clicked, this, &TFilterForm::EventOnSaveClick);
    connect(m_LoadButton, &QPushButton::clicked, this, &TFilterForm::EventOnLoadClick);

    // The remote pane starts closed; the remote edits read 0.0.0.0 and
    // 255.255.255.255 through their handlers.
    m_RemoteOpen = true;
    // EventOnRemoteClick flips m_RemoteOpen, so setting it to true first makes this call hide the
    // pane, set the narrow width and give the button its opening caption.
    EventOnRemoteClick();
    m_RemoteIp->setText("0.0.0.0");
    EventOnRemoteIpChange();
}

// The form is refilled on every show, so edits left from an earlier opening without OK are
// discarded.
void TFilterForm::showEvent(QShowEvent* event)
{
    EventOnFormShow();
    QDialog::showEvent(event);
}

void TFilterForm::EventOnFormShow()
{
    const Filter::TFilterSettings& s = *m_Core->GetSettings();
    // While set, the click handlers return at once. setChecked on the range box below raises
    // toggled, which would otherwise apply the Customize controls before the fields are loaded.
    m_Filling = true;
    m_SubnetCombo->clear();
    int committed = -1;
    for (const Vesk::TIpMask& subnet : s.localSubnets) {
        // Marks the first local subnet equal to the committed address and mask. It stays at -1
        // when none matches, and then Local Subnets cannot be restored below.
        if (committed < 0 && subnet.ip == s.address && subnet.mask == s.mask)
            committed = m_SubnetCombo->count();
        m_SubnetCombo->addItem(SubnetText(subnet));
    }
    const bool haveLocal = !s.localSubnets.empty();
    m_Subnet->setEnabled(haveLocal);
    m_Gateway->setEnabled(haveLocal);
    if (haveLocal) {
        // The gateway label shows the first local subnet, which is the one EventOnGatewayClick
        // applies.
        m_SubnetCombo->setCurrentIndex(0);
        m_GatewayLabel->setText(m_SubnetCombo->itemText(0));
    } else {
        m_GatewayLabel->setText("No networking or fetch subnets failed!");
    }
    m_Address = s.address;
    m_Mask = s.mask;
    m_Begin = s.begin;
    m_End = s.end;
    // The edits must hold the committed values before the handlers run, because EventOnCustomClick
    // parses them back into the members.
    WriteEdits();
    // Chooses the method to show. For example, a committed Local Subnets whose subnet is no longer
    // local falls to the gateway branch when other local subnets exist, and to Customize when none
    // exist.
    if (s.method == Filter::kMethodLocalSubnet && committed >= 0) {
        m_Subnet->setChecked(true);
        m_SubnetCombo->setCurrentIndex(committed);
        m_Filling = false;
        EventOnSubnetClick();
    } else if (s.method != Filter::kMethodCustomize && haveLocal) {
        m_Gateway->setChecked(true);
        m_Filling = false;
        EventOnGatewayClick();
    } else {
        m_Custom->setChecked(true);
        m_CustomRange->setChecked(!(s.begin == NetworkOf(s.address, s.mask) && s.end == BroadcastOf(s.address, s.mask)));
        m_Filling = false;
        EventOnCustomClick();
    }
    // The list and m_Listed are emptied first, so the committed entries are re-added with fresh
    // route lookups and without duplicates.
    EventOnRemoteClearClick();
    for (const Vesk::TIpMask& entry : s.unicast)
        AddRemoteEntry(entry.ip);
}

// Each control group is enabled only for its own method, and the range edits also need the range
// box checked.
void TFilterForm::ApplyMethodControls(int method)
{
    for (QWidget* w : m_SubnetControls)
        w->setEnabled(method == Filter::kMethodLocalSubnet);
    for (QWidget* w : m_GatewayControls)
        w->setEnabled(method == Filter::kMethodPrimaryInterface);
    for (QWidget* w : m_CustomControls)
        w->setEnabled(method == Filter::kMethodCustomize);
    for (QWidget* w : m_RangeControls)
        w->setEnabled(method == Filter::kMethodCustomize && m_CustomRange->isChecked());
    for (QWidget* w : m_RemoteControls)
        w->setEnabled(method == Filter::kMethodCustomize);
    // Under Customize, Clear follows whether any rows exist and Delete follows the selection;
    // under other methods both stay disabled with the rest of the pane.
    if (method == Filter::kMethodCustomize) {
        m_RemoteClear->setEnabled(m_RemoteList->topLevelItemCount() > 0);
        EventOnRemoteListSelectItem();
    }
}

void TFilterForm::ApplySubnet(const Vesk::TIpMask& subnet)
{
    m_Address = subnet.ip;
    m_Mask = subnet.mask;
    m_Begin = NetworkOf(subnet.ip, subnet.mask);
    m_End = BroadcastOf(subnet.ip, subnet.mask);
}

void TFilterForm::EventOnSubnetClick()
{
    if (m_Filling)
        return;
    ApplyMethodControls(Filter::kMethodLocalSubnet);
    // The combo's current subnet becomes the working subnet at once, without waiting for a new
    // choice in the combo.
    EventOnSubnetComboChange();
}

void TFilterForm::EventOnSubnetComboChange()
{
    const auto& local = m_Core->GetSettings()->localSubnets;
    const int index = m_SubnetCombo->currentIndex();
    // The index is -1 when the combo is empty. It is checked against the local list because the
    // combo was filled from that list at show.
    if (index >= 0 && static_cast<std::size_t>(index) < local.size())
        ApplySubnet(local[static_cast<std::size_t>(index)]);
}

void TFilterForm::EventOnGatewayClick()
{
    if (m_Filling)
        return;
    ApplyMethodControls(Filter::kMethodPrimaryInterface);
    const auto& local = m_Core->GetSettings()->localSubnets;
    if (!local.empty())
        ApplySubnet(local.front());
}

void TFilterForm::EventOnCustomClick()
{
    if (m_Filling)
        return;
    ApplyMethodControls(Filter::kMethodCustomize);
    // The custom edits are parsed again, so the working values come from them and not from the
    // method chosen before.
    EventOnCustomIpChange();
}

void TFilterForm::EventOnCustomIpChange()
{
    m_Address = ParseHost(m_CustomIp);
    m_Mask = ParseMask(m_CustomMask);
    UpdateRange();
}

// Leaving the IP or mask edit rewrites all four edits from the members, so a refused entry is
// shown as 0.0.0.0.
void TFilterForm::EventOnCustomIpExit() { WriteEdits(); }

void TFilterForm::EventOnCustomBeginChange() { UpdateRange(); }

void TFilterForm::EventOnCustomEndChange() { UpdateRange(); }

// The range stands when it lies in the customised subnet; otherwise it falls
// back to the subnet's bounds.
void TFilterForm::UpdateRange()
{
    const u32 network = NetworkOf(m_Address, m_Mask);
    const u32 broadcast = BroadcastOf(m_Address, m_Mask);
    m_Begin = network;
    m_End = broadcast;
    if (m_CustomRange->isChecked()) {
        const u32 begin = ParseHost(m_CustomBegin);
        // A begin outside the subnet is ignored and the network address stays.
        if ((begin & m_Mask) == network)
            m_Begin = begin;
        const u32 end = ParseHost(m_CustomEnd);
        if (end != 0 && end >= m_Begin && (end & m_Mask) == network)
            m_End = end;
    }
    // The edit being typed in keeps its text and caret. It gets the worked value when editing
    // finishes, through WriteEdits.
    if (!m_CustomBegin->hasFocus())
        m_CustomBegin->setText(Dotted(m_Begin));
    if (!m_CustomEnd->hasFocus())
        m_CustomEnd->setText(Dotted(m_End));
}

void TFilterForm::WriteEdits()
{
    m_CustomIp->setText(Dotted(m_Address));
    m_CustomMask->setText(Dotted(m_Mask));
    m_CustomBegin->setText(Dotted(m_Begin));
    m_CustomEnd->setText(Dotted(m_End));
}

void TFilterForm::EventOnRemoteClick()
{
    m_RemoteOpen = !m_RemoteOpen;
    m_RightPanel->setVisible(m_RemoteOpen);
    // The hidden pane is also disabled, so its controls cannot take focus while it is closed.
    m_RightPanel->setEnabled(m_RemoteOpen);
    m_Remote->setText(m_RemoteOpen ? "Re&mote <<" : "Re&mote >>");
    resize(m_RemoteOpen ? kWideWidth : kNarrowWidth, height());
}

void TFilterForm::EventOnRemoteIpChange()
{
    m_RemoteAddress = ParseHost(m_RemoteIp);
    // The range end: the address with its trailing zero bits set.
    u32 end = m_RemoteAddress;
    if (end == 0)
        end = 0xFFFFFFFFu;
    else
        end |= (end & (~end + 1)) - 1;
    m_RemoteIpEnd->setText(Dotted(end));
}

// An unreadable end gives 0, and the range add then refuses the range.
void TFilterForm::EventOnRemoteIpEndChange() { m_RemoteEnd = ParseHost(m_RemoteIpEnd); }

void TFilterForm::EventOnRemoteAddClick()
{
    if (m_RemoteAddress == 0) {
        m_Services->MessageBox(this, "Invalid IP address!", QString(), TBoxButtons::Ok, TBoxIcon::Error);
        return;
    }
    AddRemoteEntry(m_RemoteAddress);
}

void TFilterForm::EventOnRemoteAddRangeClick()
{
    const u32 first = m_RemoteAddress, last = m_RemoteEnd;
    // last - first is one less than the entry count, so at most kMaxRangeEntries addresses are
    // added. A range with first equal to last adds one entry.
    if (first == 0 || last == 0 || first > last || last - first >= kMaxRangeEntries) {
        m_Services->MessageBox(this, "Invalid IP range!", QString(), TBoxButtons::Ok, TBoxIcon::Error);
        return;
    }
    // The warning comes from 65 addresses upward, and Cancel adds nothing.
    if (last - first >= 64 &&
        m_Services->MessageBox(this,
                               "You are going to add more then 64 unicast discovery entries, which might cause "
                               "great performance drop.\n\nAre you sure to do this?",
                               QString(), TBoxButtons::OkCancel, TBoxIcon::Warning) != kBoxOk)
        return;
    for (u32 ip = first;; ++ip) {
        AddRemoteEntry(ip);
        if (ip == last)
            break;
    }
}

void TFilterForm::AddRemoteEntry(u32 address)
{
    // Duplicates are skipped before any route lookup.
    if (!m_Listed.insert(address).second)
        return;
    TRouteInfo route;
    // With no route callback or a failed lookup, the row shows (Invalid) and stores 0xFFFFFFFF for
    // next hop and interface, so such rows sort last when ascending.
    const bool valid = m_Routes && m_Routes(address, route);
    auto* item = new QTreeWidgetItem(QStringList{Dotted(address), valid ? Dotted(route.nextHop) : "(Invalid)",
                                                 valid ? route.ifName : "(Invalid)"});
    item->setData(0, kRecordRole,
                  QList<QVariant>{address, valid ? route.nextHop : 0xFFFFFFFFu, valid ? route.ifIndex : 0xFFFFFFFFu});
    m_RemoteList->addTopLevelItem(item);
    m_RemoteClear->setEnabled(true);
}

void TFilterForm::EventOnRemoteDeleteClick()
{
    const QList<QTreeWidgetItem*> rows = m_RemoteList->selectedItems();
    // The addresses leave m_Listed before their rows are deleted, because the record is read from
    // the row. Deleting a row also removes it from the tree.
    for (const QTreeWidgetItem* row : rows)
        m_Listed.erase(RecordOf(row)[0]);
    qDeleteAll(rows);
    EventOnRemoteListSelectItem();
}

void TFilterForm::EventOnRemoteClearClick()
{
    m_RemoteList->clear();
    m_Listed.clear();
    m_RemoteClear->setEnabled(false);
    EventOnRemoteListSelectItem();
}

void TFilterForm::EventOnRemoteListSelectItem()
{
    // Delete is offered only under Customize and only while rows are selected.
    m_RemoteDelete->setEnabled(m_Custom->isChecked() && !m_RemoteList->selectedItems().isEmpty());
}

void TFilterForm::EventOnRemoteListColumnClick(int column)
{
    // A second click on the same column reverses the order, and a new column starts ascending.
    if (column == m_SortColumn)
        m_SortDirection = -m_SortDirection;
    else {
        m_SortColumn = column;
        m_SortDirection = 1;
    }
    QList<QTreeWidgetItem*> rows = m_RemoteList->invisibleRootItem()->takeChildren();
    const auto field = static_cast<std::size_t>(std::clamp(m_SortColumn, 0, 2));
    std::stable_sort(rows.begin(), rows.end(), [&](QTreeWidgetItem* a, QTreeWidgetItem* b) {
        const u32 x = RecordOf(a)[field], y = RecordOf(b)[field];
        return m_SortDirection > 0 ? x < y : y < x;
    });
    m_RemoteList->addTopLevelItems(rows);
}

void TFilterForm::EventOnOkClick()
{
    // Settings() marks the unicast index stale, so the new entries are hashed at the next lookup.
    Filter::TFilterSettings& s = m_Core->Settings();
    s.method = m_Subnet->isChecked()    ? Filter::kMethodLocalSubnet
               : m_Gateway->isChecked() ? Filter::kMethodPrimaryInterface
                                        : Filter::kMethodCustomize;
    s.address = m_Address;
    s.mask = m_Mask;
    s.begin = m_Begin;
    s.end = m_End;
    s.unicast.clear();
    for (int i = 0; i < m_RemoteList->topLevelItemCount(); ++i)
        s.unicast.push_back({RecordOf(m_RemoteList->topLevelItem(i))[0], 0xFFFFFFFFu});
}

// ---- Filter file ------------------------------------------------------------

void TFilterForm::EventOnSaveClick()
{
    const QString path =
        m_Services->GetSaveFileName(this, QString(), ConfigFile::kDefaultName, ConfigFile::kSaveFilter);
    if (path.isEmpty())
        return;
    Vesk::TDeviceList devices;
    // Without onAllDevices an empty device list is written.
    if (onAllDevices)
        onAllDevices(devices);
    // The committed settings: edits not yet confirmed with OK are not saved.
    QString error;
    if (!ConfigFile::WriteFile(path, ConfigFile::WriteFilterFile(*m_Core->GetSettings(), devices), &error))
        m_Services->MessageBox(this, ConfigFile::WriteFailedText(path, error), QString(), TBoxButtons::Ok,
                               TBoxIcon::Error);
}

void TFilterForm::EventOnLoadClick()
{
    const QString path =
        m_Services->GetOpenFileName(this, QString(), ConfigFile::kDefaultName, ConfigFile::kOpenFilter);
    if (path.isEmpty())
        return;
    QByteArray bytes;
    Filter::TFilterSettings loaded;
    // ReadFilterFile also receives the committed settings. Any result other than Failed or Loaded
    // keeps the current settings but still starts discovery below.
    const ConfigFile::TFilterRead read = ConfigFile::ReadFile(path, bytes)
                                             ? ConfigFile::ReadFilterFile(bytes, *m_Core->GetSettings(), loaded)
                                             : ConfigFile::TFilterRead::Failed;
    if (read == ConfigFile::TFilterRead::Failed) {
        m_Services->MessageBox(this, ConfigFile::kLoadFailedText, QString(), TBoxButtons::Ok, TBoxIcon::Error);
        return;
    }
    if (read == ConfigFile::TFilterRead::Loaded) {
        // Assigning through Settings() marks the unicast index stale. EventOnFormShow then shows
        // the loaded settings and drops any edits not yet confirmed with OK.
        m_Core->Settings() = std::move(loaded);
        EventOnFormShow();
    }
    // Discovery starts after every read that did not fail, whether or not the settings were
    // replaced.
    if (onDiscovery)
        onDiscovery();
}
