/*
 * Builds the RSTP settings page: a mode list, four bridge spin boxes, a port list and, below it,
 * editors for the selected row. Fill puts the target's read (or the defaults) into the controls
 * and rows, and keeps both the read (m_Shown) and what the bridge controls then showed
 * (m_ShownBridge). The row editors write into the selected row, and a click on the cost or
 * priority header steps every row at once. SendSettings compares the controls with that snapshot,
 * so Fill must run before it. It builds one record from the changed controls, the read and the
 * rows, and fills hidden ports from each switch's own read.
 */
#include "pages/redundancy/RstpSettingsPage.h"

#include "pages/common/GridLines.h"
#include "pages/common/RowEditor.h"
#include "pages/common/PortRows.h"

#include "protocol/VeskProperty.h"
#include "protocol/features/VeskRedundancyRstp.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QVBoxLayout>

namespace Pages {

namespace {

// An item's index is the field's value: a row whose adminP2P is 2 shows "Auto", and choosing
// "True" stores 1.
const QStringList kP2pItems = {"False", "True", "Auto"};
const QStringList kFlagItems = {"False", "True"};

// Form values, also the values of a device whose settings are not shown.
constexpr int kDefaultPriority = 32768, kDefaultAge = 20, kDefaultHello = 2, kDefaultDelay = 15;

// One helper serves all three flag columns: value and setValue reach the row's field through the
// member pointer, and the items give the choices the list offers.
RecordList::TRecordColumn<TRstpRow> FlagColumn(const QString& caption, const QStringList& items, int TRstpRow::*field)
{
    RecordList::TRecordColumn<TRstpRow> column;
    column.caption = caption;
    column.values = items;
    column.value = [field](const TRstpRow& r) { return r.*field; };
    column.setValue = [field](TRstpRow& r, int v) { r.*field = v; };
    // A value the items do not name shows as its number.
    column.text = [field, items](const TRstpRow& r) {
        const int v = r.*field;
        // For example, an adminEdge of 3 has no item and shows as "3".
        return v >= 0 && v < items.size() ? items[v] : QString::number(v);
    };
    return column;
}

} // namespace

// Builds the top, list and bottom panels, wires their signals, then runs the selection handler
// once so the port editors start disabled and empty.
TRstpSettingsPage::TRstpSettingsPage(const TPageContext& context, const QString& className, const QString& title)
    : TPage(context, className, title)
{
    // A spin edit whose value changes only by its arrows, with its range
    // written beside it.
    const auto spin = [](QWidget* parent, const char* name, int low, int high, int step, int value, bool typing) {
        auto* box = new QSpinBox(parent);
        box->setObjectName(name);
        box->setRange(low, high);
        box->setSingleStep(step);
        box->setValue(value);
        // With typing off, the text cannot be edited and the value moves only by steps. Bridge
        // priority then keeps to multiples of 4096 from 0, and port priority to multiples of 16,
        // unless Fill sets a value off that step.
        if (!typing)
            if (auto* edit = box->findChild<QLineEdit*>())
                edit->setReadOnly(true);
        return box;
    };
    // The range label is taken from the box itself, so it reads "(6 - 40)" for the max age box.
    const auto limit = [this](QWidget* parent, const char* name, const QSpinBox* box) {
        return NewLabel(name, QString::asprintf("(%d - %d)", box->minimum(), box->maximum()), nullptr, parent);
    };

    auto* top = new QWidget(this);
    m_Mode = new QComboBox(top);
    m_Mode->setObjectName("m_Mode");
    m_Mode->addItems({"Disable", "Enable"});
    m_ModeLabel = NewLabel("m_ModeLabel", "&RSTP Mode:", m_Mode, top);
    QLabel* bridge = NewLabel("m_BridgeLabel", "Bridge Configuration:", nullptr, top);
    m_BridgePriority = spin(top, "m_BridgePriority", 0, 61440, 4096, kDefaultPriority, false);
    m_BridgeAge = spin(top, "m_BridgeAge", 6, 40, 1, kDefaultAge, true);
    m_BridgeHello = spin(top, "m_BridgeHello", 1, 10, 1, kDefaultHello, true);
    m_BridgeDelay = spin(top, "m_BridgeDelay", 4, 30, 1, kDefaultDelay, true);
    auto* topGrid = new QGridLayout(top);
    topGrid->addWidget(m_ModeLabel, 0, 0);
    topGrid->addWidget(m_Mode, 0, 1);
    topGrid->addWidget(bridge, 1, 0, 1, 3);
    // m_Bridge gathers every widget that EventOnModeChange enables only while the mode is
    // "Enable": this heading, each label, box and range below, and later the port heading and the
    // list.
    m_Bridge = {bridge};
    int row = 2;
    for (const auto& [box, labelName, caption, limitName] :
         {std::tuple{m_BridgePriority, "m_BridgePriorityLabel", "&Priority:", "m_BridgePriorityLimit"},
          std::tuple{m_BridgeAge, "m_BridgeAgeLabel", "&Max Age Time:", "m_BridgeAgeLimit"},
          std::tuple{m_BridgeHello, "m_BridgeHelloLabel", "&Hello Time:", "m_BridgeHelloLimit"},
          std::tuple{m_BridgeDelay, "m_BridgeDelayLabel", "&Forward Delay Time:", "m_BridgeDelayLimit"}}) {
        QLabel* label = NewLabel(labelName, caption, box, top);
        QLabel* range = limit(top, limitName, box);
        topGrid->addWidget(label, row, 0);
        topGrid->addWidget(box, row, 1);
        topGrid->addWidget(range, row, 2);
        m_Bridge.insert(m_Bridge.end(), {label, box, range});
        ++row;
    }
    // The stretch sits in an empty fourth column, so the label, box and range columns keep their
    // natural widths.
    topGrid->setColumnStretch(3, 1);

    QLabel* portHeading = NewLabel("m_PortLabel", "Port Configuration:", nullptr);
    m_ListView = new RecordList::TRecordListView(this, "m_ListView");
    Pages::ShowGridLines(m_ListView);
    // The column order matches TColumn, which the header click handler compares against. "Port
    // No." shows position + 1, so position 0 shows as PortCaption(1).
    m_List = new RecordList::TRecordListModel<TRstpRow>(
        m_ListView, {RecordList::TextColumn<TRstpRow>("Port No.", 70,
                                                      [](const TRstpRow& r) { return PortCaption(r.position + 1); }),
                     RecordList::TextColumn<TRstpRow>("Path Cost", 90,
                                                      [](const TRstpRow& r) { return QString::number(r.pathCost); }),
                     RecordList::TextColumn<TRstpRow>("Priority", 70,
                                                      [](const TRstpRow& r) { return QString::number(r.priority); }),
                     FlagColumn("Admin P2P", kP2pItems, &TRstpRow::adminP2P),
                     FlagColumn("Admin Edge", kFlagItems, &TRstpRow::adminEdge),
                     FlagColumn("Admin Non STP", kFlagItems, &TRstpRow::adminNonStp)});
    m_ListView->SetModel(m_List);
    m_ListView->setAllColumnsShowFocus(true);
    // The port list is also disabled while RSTP is set to "Disable".
    m_Bridge.insert(m_Bridge.end(), {portHeading, m_ListView});

    auto* bottom = new QWidget(this);
    bottom->setObjectName("m_BottomPanel");
    // The editors' defaults (cost 200000, priority 128) match a fresh TRstpRow.
    m_PortCost = spin(bottom, "m_PortCost", 1, 200000000, 1, 200000, true);
    m_PortPriority = spin(bottom, "m_PortPriority", 0, 240, 16, 128, false);
    const auto items = [bottom](const char* name, const QStringList& texts) {
        auto* combo = new QComboBox(bottom);
        combo->setObjectName(name);
        combo->addItems(texts);
        return combo;
    };
    m_PortP2p = items("m_PortP2p", kP2pItems);
    m_PortEdge = items("m_PortEdge", kFlagItems);
    m_PortStp = items("m_PortStp", kFlagItems);
    m_Apply = NewButton("m_Apply", "&Apply", "RC_BITMAP_16X16_ACCEPT", bottom);
    MakeDefaultButton(m_Apply);
    auto* bottomGrid = new QGridLayout(bottom);
    QLabel* costLabel = NewLabel("m_PortCostLabel", "Path &Cost:", m_PortCost, bottom);
    QLabel* costLimit = limit(bottom, "m_PortCostLimit", m_PortCost);
    QLabel* priorityLabel = NewLabel("m_PortPriorityLabel", "Priority:", m_PortPriority, bottom);
    QLabel* priorityLimit = limit(bottom, "m_PortPriorityLimit", m_PortPriority);
    QLabel* p2pLabel = NewLabel("m_PortP2pLabel", "Admin P2P:", m_PortP2p, bottom);
    QLabel* edgeLabel = NewLabel("m_PortEdgeLabel", "Admin &Edge:", m_PortEdge, bottom);
    QLabel* stpLabel = NewLabel("m_PortStpLabel", "Admin Non STP:", m_PortStp, bottom);
    bottomGrid->addWidget(costLabel, 0, 0);
    bottomGrid->addWidget(m_PortCost, 0, 1);
    bottomGrid->addWidget(costLimit, 0, 2);
    bottomGrid->addWidget(priorityLabel, 1, 0);
    bottomGrid->addWidget(m_PortPriority, 1, 1);
    bottomGrid->addWidget(priorityLimit, 1, 2);
    bottomGrid->addWidget(p2pLabel, 0, 3);
    bottomGrid->addWidget(m_PortP2p, 0, 4);
    bottomGrid->addWidget(edgeLabel, 1, 3);
    bottomGrid->addWidget(m_PortEdge, 1, 4);
    bottomGrid->addWidget(stpLabel, 2, 3);
    bottomGrid->addWidget(m_PortStp, 2, 4);
    bottomGrid->addWidget(m_Apply, 2, 6, Qt::AlignRight);
    bottomGrid->setColumnStretch(5, 1);
    // These widgets are enabled only while a row is selected.
    m_PortEditors = {costLabel, m_PortCost, costLimit, priorityLabel, m_PortPriority, priorityLimit,
                     p2pLabel,  m_PortP2p,  edgeLabel, m_PortEdge,    stpLabel,       m_PortStp};

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(top);
    layout->addWidget(portHeading);
    layout->addWidget(m_ListView, 1);
    layout->addWidget(bottom);

    AddInputs({m_ModeLabel, m_Mode});
    AddWriteInputs({m_Apply});
    connect(m_Mode, &QComboBox::currentIndexChanged, this, [this] { EventOnModeChange(); });
    m_RowEditor = new Pages::TRowEditor(m_ListView, [this](int) { EventOnListViewSelectItem(); });
    // Runs after the list's own header handling (the flag columns step there).
    connect(m_ListView->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { EventOnListViewColumnClick(column); });
    connect(m_PortCost, &QSpinBox::valueChanged, this, [this] { EventOnPortCostChange(); });
    connect(m_PortPriority, &QSpinBox::valueChanged, this, [this] { EventOnPortPriorityChange(); });
    connect(m_PortP2p, &QComboBox::currentIndexChanged, this, [this] { EventOnPortP2pChange(); });
    connect(m_PortEdge, &QComboBox::currentIndexChanged, this, [this] { EventOnPortEdgeChange(); });
    connect(m_PortStp, &QComboBox::currentIndexChanged, this, [this] { EventOnPortStpChange(); });
    connect(m_Apply, &QPushButton::clicked, this, [this] { EventOnApplyClick(); });
    // No row is selected yet, so this leaves the editors disabled and cleared.
    EventOnListViewSelectItem();
}

void TRstpSettingsPage::Fill(Vesk::TDevice* target)
{
    m_List->Clear();
    // The list was just cleared, so this empties and disables the row editors before the new rows
    // arrive.
    EventOnListViewSelectItem();
    m_Mode->setCurrentIndex(0);
    m_Shown = {};
    if (target) {
        // When the form does not show the device's values, the defaults fill the controls and
        // every row keeps TRstpRow's defaults.
        const bool shown = ShowsValues(target);
        const auto* rstp = Vesk::PeekProperty<Vesk::TPropertyRedundancyRstp>(target);
        const bool values = shown && rstp && rstp->valid;
        // Only the switch's own values can go back: not the defaults shown
        // while its ring is on, nor those of a failed read.
        SetReadComplete(values);
        if (values)
            m_Shown = *rstp;
        m_Mode->setCurrentIndex(values && rstp->enabled ? 1 : 0);
        // The priority is shown as read even off its step; the form's step
        // rule then starts from it.
        const QSignalBlocker holdPriority(m_BridgePriority);
        // Clamping before the cast keeps a large u32 from turning into a negative int. For
        // example, a read of 4294967295 becomes 65535, and the box then limits it to 61440.
        m_BridgePriority->setValue(values ? static_cast<int>(std::min<Vesk::u32>(rstp->bridgePriority, 65535))
                                          : kDefaultPriority);
        m_BridgeAge->setValue(values ? static_cast<int>(std::min<Vesk::u32>(rstp->maxAge, 255)) : kDefaultAge);
        m_BridgeHello->setValue(values ? static_cast<int>(std::min<Vesk::u32>(rstp->helloTime, 255)) : kDefaultHello);
        m_BridgeDelay->setValue(values ? static_cast<int>(std::min<Vesk::u32>(rstp->forwardDelay, 255))
                                       : kDefaultDelay);
        // Ports whose m_PortRow entry is -1 get no row. Ports that have a row but no entry in the
        // read keep the row defaults (cost 200000, priority 128, flags 0).
        BuildPortRows(target);
        std::vector<TRstpRow> rows;
        for (std::size_t port = 0; port < m_PortRow.size(); ++port) {
            if (m_PortRow[port] < 0)
                continue;
            TRstpRow row;
            row.position = m_PortRow[port];
            if (values && port < rstp->entries.size()) {
                const auto& e = rstp->entries[port];
                row.pathCost = e.pathCost;
                row.priority = static_cast<int>(e.priority);
                row.adminP2P = static_cast<int>(e.adminP2P);
                row.adminEdge = e.adminEdge;
                row.adminNonStp = e.adminNonStp;
            }
            rows.push_back(row);
        }
        m_List->SetRows(std::move(rows));
    }
    // This snapshot of the controls as filled is what BridgeEdited and SendSettings compare
    // against. For example, a read priority of 100 (off its step) is stored here as 100.
    m_ShownBridge = {m_Mode->currentIndex(), m_BridgePriority->value(), m_BridgeAge->value(), m_BridgeHello->value(),
                     m_BridgeDelay->value()};
    // setCurrentIndex signals only on a change, so an index that stayed the same would not refresh
    // the enable state. This explicit call always does it and also drops the row selection.
    EventOnModeChange();
    AfterFill(target);
}

void TRstpSettingsPage::EventOnModeChange()
{
    const bool on = m_Mode->currentIndex() == 1;
    for (QWidget* w : m_Bridge)
        w->setEnabled(on);
    m_ListView->SetCurrentRow(-1);
}

int TRstpSettingsPage::SelectedRow() const { return m_RowEditor->Row(); }

template <class Change>
void TRstpSettingsPage::EditSelected(Change change)
{
    // With no row selected, the change is dropped.
    if (const int row = SelectedRow(); row >= 0)
        m_List->Edit(row, change);
}

void TRstpSettingsPage::EventOnListViewSelectItem()
{
    const int row = SelectedRow();
    for (QWidget* w : m_PortEditors)
        w->setEnabled(row >= 0);
    // Loading the row is no edit of it: a value the editors cannot hold
    // (a P2P value without an item, a priority off its step, a cost beyond
    // the range) stays in the row as read.
    const QSignalBlocker holdCost(m_PortCost), holdPriority(m_PortPriority), holdP2p(m_PortP2p), holdEdge(m_PortEdge),
        holdStp(m_PortStp);
    if (row < 0) {
        // No row: the editors show nothing, not the row selected before.
        m_PortCost->clear();
        m_PortPriority->clear();
        for (QComboBox* list : {m_PortP2p, m_PortEdge, m_PortStp})
            list->setCurrentIndex(-1);
        return;
    }
    const TRstpRow r = m_List->At(row);
    // A cost above the box's range shows as 200000000, but signals are blocked, so the row keeps
    // its read, for example 3000000000.
    m_PortCost->setValue(static_cast<int>(std::min<Vesk::u32>(r.pathCost, 200000000)));
    m_PortPriority->setValue(r.priority);
    // A flag with no item shows a blank entry (-1), and the change handlers make no edit for -1.
    m_PortP2p->setCurrentIndex(r.adminP2P >= 0 && r.adminP2P < m_PortP2p->count() ? r.adminP2P : -1);
    m_PortEdge->setCurrentIndex(r.adminEdge >= 0 && r.adminEdge < m_PortEdge->count() ? r.adminEdge : -1);
    m_PortStp->setCurrentIndex(r.adminNonStp >= 0 && r.adminNonStp < m_PortStp->count() ? r.adminNonStp : -1);
    // Tells the form which value its priority step rule starts from.
    PortPriorityShown(r.priority);
}

// A header click sets every row's cost or priority to the first row's value plus one step, and
// wraps to the minimum past the maximum. For example, priority 240 + 16 = 256 > 240 gives 0 for
// all rows. A cost of 200000 + 1 gives 200001 for all rows. The port column and an empty list do
// nothing; the flag columns step in the list's own header handling.
void TRstpSettingsPage::EventOnListViewColumnClick(int column)
{
    if (m_List->Rows() == 0 || column == kColumnPort)
        return;
    if (column == kColumnCost || column == kColumnPriority) {
        QSpinBox* box = column == kColumnCost ? m_PortCost : m_PortPriority;
        const TRstpRow& first = m_List->At(0);
        // Adding in long long keeps a cost near the u32 limit from overflowing before the wrap
        // test.
        long long next =
            (column == kColumnCost ? static_cast<long long>(first.pathCost) : first.priority) + box->singleStep();
        if (box->maximum() != 0 && next > box->maximum())
            next = box->minimum();
        m_List->EditAll([&](TRstpRow& r) {
            if (column == kColumnCost)
                r.pathCost = static_cast<Vesk::u32>(next);
            else
                r.priority = static_cast<int>(next);
        });
    }
    // Reloads the editors so the selected row's new value shows.
    EventOnListViewSelectItem();
}

void TRstpSettingsPage::EventOnPortCostChange()
{
    EditSelected([this](TRstpRow& r) { r.pathCost = static_cast<Vesk::u32>(m_PortCost->value()); });
}

void TRstpSettingsPage::EventOnPortPriorityChange()
{
    // The form's rule may move the value. The box is then set under a blocker so this handler is
    // not re-entered, and the row gets the accepted value.
    const int value = AcceptPortPriority(m_PortPriority->value());
    if (value != m_PortPriority->value()) {
        const QSignalBlocker hold(m_PortPriority);
        m_PortPriority->setValue(value);
    }
    EditSelected([value](TRstpRow& r) { r.priority = value; });
}

void TRstpSettingsPage::EventOnPortP2pChange()
{
    // Index -1 is the blank shown for no row or an unnamed value; it must not be written into the
    // row.
    if (m_PortP2p->currentIndex() >= 0)
        EditSelected([this](TRstpRow& r) { r.adminP2P = m_PortP2p->currentIndex(); });
}

void TRstpSettingsPage::EventOnPortEdgeChange()
{
    if (m_PortEdge->currentIndex() >= 0)
        EditSelected([this](TRstpRow& r) { r.adminEdge = m_PortEdge->currentIndex(); });
}

void TRstpSettingsPage::EventOnPortStpChange()
{
    if (m_PortStp->currentIndex() >= 0)
        EditSelected([this](TRstpRow& r) { r.adminNonStp = m_PortStp->currentIndex(); });
}

bool TRstpSettingsPage::BridgeEdited() const
{
    // True when the mode item or any of the four bridge values differs from what Fill left in the
    // controls.
    return m_ShownBridge != std::array<int, 5>{m_Mode->currentIndex(), m_BridgePriority->value(), m_BridgeAge->value(),
                                               m_BridgeHello->value(), m_BridgeDelay->value()};
}

void TRstpSettingsPage::SendSettings()
{
    if (!WriteAllowed())
        return;
    // The bridge values as shown; one the controls could not show exactly
    // goes back as the target's read until the operator changes it.
    const auto pick = [](int value, int shown, Vesk::u32 read) {
        return value != shown ? static_cast<Vesk::u32>(value) : read;
    };
    // The header is built once and is the same for every switch.
    Vesk::TRedundancyRstpRecord head;
    head.enabled = static_cast<Vesk::u8>(
        m_Mode->currentIndex() != m_ShownBridge[0] ? (m_Mode->currentIndex() == 1 ? 1 : 0) : m_Shown.enabled);
    head.bridgePriority =
        static_cast<Vesk::u16>(pick(m_BridgePriority->value(), m_ShownBridge[1], m_Shown.bridgePriority));
    head.maxAge = static_cast<Vesk::u8>(pick(m_BridgeAge->value(), m_ShownBridge[2], m_Shown.maxAge));
    head.helloTime = static_cast<Vesk::u8>(pick(m_BridgeHello->value(), m_ShownBridge[3], m_Shown.helloTime));
    head.forwardDelay = static_cast<Vesk::u8>(pick(m_BridgeDelay->value(), m_ShownBridge[4], m_Shown.forwardDelay));
    // Each row as it stands (a row holds the read value until it is edited).
    const int count = m_List->Rows() + m_HiddenPorts;
    std::vector<Vesk::TRedundancyRstpPortRecord> ports(static_cast<std::size_t>(std::max(count, 0)));
    std::vector<bool> shown(ports.size(), false);
    for (std::size_t port = 0; port < ports.size(); ++port) {
        const int position = port < m_PortRow.size() ? m_PortRow[port] : -1;
        // The row whose position matches this port is looked up by value, not by index.
        const int row =
            position < 0 ? -1 : m_List->FindLast([position](const TRstpRow& r) { return r.position == position; });
        // A port without a row keeps a default entry and shown false, to be filled from each
        // switch's read.
        if (row < 0)
            continue;
        const TRstpRow& r = m_List->At(row);
        ports[port] = {r.pathCost, static_cast<Vesk::u8>(r.priority), static_cast<Vesk::u8>(r.adminP2P),
                       static_cast<Vesk::u8>(r.adminEdge), static_cast<Vesk::u8>(r.adminNonStp)};
        shown[port] = true;
    }
    // A port without a row keeps each switch's own values, so only then is
    // its read needed.
    SendEach([&](Vesk::TDevice* device) -> TWriteFor {
        const auto* own = ValidProperty<Vesk::TPropertyRedundancyRstp>(device);
        TLeaveCauses causes;
        // The switch must have this record's port count, and it needs a valid read of its own only
        // when hidden ports must be copied from it.
        causes.Ports(device, count).Read(m_HiddenPorts == 0 || own);
        // Only turning RSTP on is held back by the ring lock; a record with RSTP off goes out
        // regardless.
        if (head.enabled)
            causes.Lock(RingLock(device), kLockRing);
        if (const QString why = causes.Cause(); !why.isEmpty())
            return LeaveOut(why);
        // With no hidden ports, every switch gets the same record.
        if (m_HiddenPorts == 0)
            return WriteOf<Vesk::TSessionRedundancyRstpSet>(head, ports.data(), count);
        // Hidden ports take this switch's own entries. A hidden port beyond its read's entries
        // keeps the default entry.
        std::vector<Vesk::TRedundancyRstpPortRecord> mine = ports;
        for (std::size_t port = 0; port < mine.size(); ++port)
            if (!shown[port] && port < own->entries.size()) {
                const Vesk::TPropertyRedundancyRstpEntry& e = own->entries[port];
                mine[port] = {e.pathCost, static_cast<Vesk::u8>(e.priority), static_cast<Vesk::u8>(e.adminP2P),
                              e.adminEdge, e.adminNonStp};
            }
        return WriteOf<Vesk::TSessionRedundancyRstpSet>(head, mine.data(), count);
    });
}

} // namespace Pages
