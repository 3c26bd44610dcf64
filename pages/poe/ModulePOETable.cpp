/*
 * Runs the "POE Table" page: one row per entry of the switch's POE table, holding the editable
 * settings and the read entry. The four combo boxes edit columns 1 to 4 of the selected row
 * through TRowValueEditor. The spin box writes the selected row's power limit through
 * EventOnTypeChange4. Apply collects the shown rows by port and, through SendOwn, builds for each
 * switch a block the length of that switch's own table. In that block the shown settings replace
 * the switch's values for matching ports.
 */
#include "pages/poe/ModulePOETable.h"

#include "pages/common/GridLines.h"
#include "pages/common/NamedPorts.h"
#include "pages/common/RowEditor.h"
#include "pages/common/PortRows.h"
#include "pages/common/PortLists.h"

#include "protocol/VeskProperty.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

using TRow = TModulePOETable::TRow;

namespace {

// This is the spin box's upper bound, and it matches the "<22600" in the column captions.
constexpr int kMaxPowerLimit = 22600; // milliwatts
const QStringList kDisabledEnabled = {"Disabled", "Enabled"};
// Named in the order of the switch's priority values.
const QStringList kPriorities = {"Critical", "High", "Low"};

QString ModeText(const Vesk::TPropertyPOETableEntry& e)
{
    // A port whose enable state is 0 reads "Disabled" whatever its mode; mode values not listed
    // below read "Null".
    if (e.enableState == 0)
        return "Disabled";
    switch (e.mode) {
    case 0:
    case 1:
    case 27: return "Detecting";
    case 2: return "Pwr(IEEE)";
    case 17:
    case 18: return "Error";
    case 26: return "Disabled";
    case 28: return "InvalidPD";
    case 30: return "Underload";
    case 31: return "Overload";
    case 32: return "PwrManag";
    default: return "Null";
    }
}

QString ClassText(int determinedClass)
{
    static const QStringList texts = {"0:15.4W", "1:4W", "2:7W", "3:15.4W", "4:15.4W"};
    const QString text = PortPages::ValueText(texts, determinedClass);
    // Values with no text fall back to "Null"; for example, class 3 shows "3:15.4W".
    return text.isEmpty() ? "Null" : text;
}

} // namespace

TModulePOETable::TModulePOETable(const TPageContext& context) : TPage(context, "TModulePOETable", "POE Table")
{
    using PortPages::ValueColumn;
    using RecordList::TextColumn;
    m_ListView = new RecordList::TRecordListView(this, "m_ListView");
    Pages::ShowGridLines(m_ListView);
    // The port caption adds the entry's port offset: index 0 with offset 4 shows caption number 5.
    // The voltage is shown with one decimal taken from the last digit, so 483 shows "48.3".
    m_Rows = new RecordList::TRecordListModel<TRow>(
        m_ListView,
        {TextColumn<TRow>("Port", 60,
                          [](const TRow& r) { return Pages::PortCaption(r.index + 1 + r.read.portOffset); }),
         ValueColumn("Enable state", 80, kDisabledEnabled, &TRow::enable),
         ValueColumn("Power Limit From Classification", 100, kDisabledEnabled, &TRow::limitFromClass),
         ValueColumn("Legacy", 70, kDisabledEnabled, &TRow::legacy),
         ValueColumn("Priority", 70, kPriorities, &TRow::priority),
         TextColumn<TRow>("Power Limit (<22600) (mW)", 100,
                          [](const TRow& r) { return QString::number(r.powerLimit); }),
         TextColumn<TRow>("Mode", 80, [](const TRow& r) { return ModeText(r.read); }),
         TextColumn<TRow>("Current(mA)", 80, [](const TRow& r) { return QString::number(r.read.current); }),
         TextColumn<TRow>(
             "Voltage(V)", 70,
             [](const TRow& r) { return QString("%1.%2").arg(r.read.voltage / 10).arg(r.read.voltage % 10); }),
         TextColumn<TRow>("Power(mW)", 80, [](const TRow& r) { return QString::number(r.read.power); }),
         TextColumn<TRow>("Determined Class", 0, [](const TRow& r) { return ClassText(r.read.determinedClass); })});
    m_ListView->SetModel(m_Rows);
    // Every column at least as wide as its caption needs.
    QHeaderView* header = m_ListView->header();
    // This only widens columns, never narrows them.
    for (int column = 0; column < header->count(); ++column)
        m_ListView->setColumnWidth(column, std::max(m_ListView->columnWidth(column), header->sectionSizeHint(column)));

    m_BottomPanel = new QWidget(this);
    m_BottomPanel->setObjectName("m_BottomPanel");
    QWidget* b = m_BottomPanel;
    ComboBox1 = new QComboBox(b);
    ComboBox1->setObjectName("ComboBox1");
    ComboBox2 = new QComboBox(b);
    ComboBox2->setObjectName("ComboBox2");
    ComboBox3 = new QComboBox(b);
    ComboBox3->setObjectName("ComboBox3");
    ComboBox4 = new QComboBox(b);
    ComboBox4->setObjectName("ComboBox4");
    CSpinEdit1 = new QSpinBox(b);
    CSpinEdit1->setObjectName("CSpinEdit1");
    CSpinEdit1->setRange(0, kMaxPowerLimit);
    Label4 = NewLabel("Label4", "Enable state", ComboBox1, b);
    Label1 = NewLabel("Label1", "Power Limit From Classification", ComboBox2, b);
    Label2 = NewLabel("Label2", "Legacy", ComboBox3, b);
    Label3 = NewLabel("Label3", "Priority", ComboBox4, b);
    Label5 = NewLabel("Label5", "Power Limit (<22600) (mW)", CSpinEdit1, b);
    m_Apply = NewButton("m_Apply", "&Apply", "RC_BITMAP_16X16_ACCEPT", b);
    // The combos bind in order to columns 1 to 4 (Enable state, Power Limit From Classification,
    // Legacy, Priority). Reordering either the combos or the columns breaks the pairing.
    int column = 1;
    for (QComboBox* editor : {ComboBox1, ComboBox2, ComboBox3, ComboBox4})
        new Pages::TRowValueEditor(m_ListView, column++, editor);

    auto* grid = new QGridLayout(b);
    grid->addWidget(Label4, 0, 0);
    grid->addWidget(ComboBox1, 0, 1);
    grid->addWidget(Label1, 0, 2);
    grid->addWidget(ComboBox2, 0, 3);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(ComboBox3, 1, 1);
    grid->addWidget(Label3, 1, 2);
    grid->addWidget(ComboBox4, 1, 3);
    grid->addWidget(Label5, 2, 0);
    grid->addWidget(CSpinEdit1, 2, 1);
    grid->addWidget(m_Apply, 2, 3, Qt::AlignRight);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_ListView, 1);
    layout->addWidget(m_BottomPanel);

    AddInputs({m_ListView});
    AddWriteInputs({m_Apply});
    AddGet<Vesk::TSessionPOETableGet>(Vesk::kCmdPOETableGet);
    // The spin edit shows the selected row's limit within its range; a limit
    // beyond it is stored as the range's end by the spin edit's change.
    m_RowEditor = new Pages::TRowEditor(
        m_ListView, {Label1, Label2, Label3, Label4, Label5, ComboBox1, ComboBox2, ComboBox3, ComboBox4, CSpinEdit1},
        [this](int row) {
            // With no selection the spin box keeps its old value.
            if (row < 0)
                return;
            const int limit = m_Rows->At(row).powerLimit;
            // Blocked so that loading a row does not write back through valueChanged. When the
            // spin box clamps, e.g. a limit of 30000 shows 22600, the clamped value is stored
            // explicitly.
            const QSignalBlocker quiet(CSpinEdit1);
            CSpinEdit1->setValue(limit);
            if (CSpinEdit1->value() != limit)
                EventOnTypeChange4();
        });
    // A user change of the spin box writes straight into the selected row.
    connect(CSpinEdit1, &QSpinBox::valueChanged, this, [this] { EventOnTypeChange4(); });
    connect(m_Apply, &QPushButton::clicked, this, [this] { EventOnApplyClick(); });
}

// A switch whose table is not known shows no rows.
void TModulePOETable::Fill(Vesk::TDevice* target)
{
    hide();
    std::vector<TRow> rows;
    // A null target or an invalid table gives an empty list.
    const auto* table = target ? Vesk::PeekProperty<Vesk::TPropertyPOETable>(target) : nullptr;
    if (table && table->valid)
        for (std::size_t i = 0; i < table->entries.size(); ++i) {
            const Vesk::TPropertyPOETableEntry& e = table->entries[i];
            // The fields follow TRow's order: index, enable, limitFromClass, legacy, priority,
            // powerLimit and the read entry. The read entry keeps the live columns and the port
            // offset.
            rows.push_back({static_cast<int>(i), static_cast<int>(e.enableState),
                            static_cast<int>(e.powerLimitFromClass), static_cast<int>(e.legacy), e.priority,
                            e.powerLimit, e});
        }
    m_Rows->SetRows(std::move(rows));
    SetReadComplete(table && table->valid);
}

void TModulePOETable::EventOnTypeChange4()
{
    // Nothing is written when no row is selected.
    if (const int row = m_RowEditor->Row(); row >= 0)
        m_Rows->Edit(row, [this](TRow& r) { r.powerLimit = CSpinEdit1->value(); });
}

QString TModulePOETable::LeftNoPoePort(int port) { return QString("it has no PoE port %1").arg(port); }

// A row stands for its port (the row's position and the switch's port
// offset), the same port on every switch, and a switch takes its rows by
// their order: each switch gets one row per row of its own table, as shown
// for the ports the page shows and as it read them for the others. A switch
// whose table lacks a port the page shows gets nothing, nor does one whose
// table was not read.
void TModulePOETable::EventOnApplyClick()
{
    if (!WriteAllowed())
        return;
    struct TShownRow {
        int port;
        Vesk::TPOETableRecord record;
    };
    std::vector<TShownRow> shown;
    Pages::TNamedPorts named;
    for (const TRow& r : m_Rows->Records()) {
        // The port is 0-based (row index plus port offset); the record carries the settings as
        // edited, not as read.
        shown.push_back(
            {r.index + r.read.portOffset,
             {static_cast<Vesk::u8>(r.enable), static_cast<Vesk::u8>(r.limitFromClass), static_cast<Vesk::u8>(r.legacy),
              static_cast<Vesk::u8>(r.priority), static_cast<Vesk::u16>(r.powerLimit)}});
        named.Add(shown.back().port);
    }
    // An empty list sends nothing to any switch.
    if (shown.empty())
        return;
    // The lambda is given one switch's own POE table and returns either the block to write or why
    // that switch is left out.
    SendOwn<Vesk::TPropertyPOETable>([&](const Vesk::TPropertyPOETable& own, Vesk::TDevice*) -> Pages::TWriteFor {
        const auto portOf = [&own](std::size_t row) { return static_cast<int>(row) + own.entries[row].portOffset; };
        // For example, with shown ports 0 to 7 and a switch whose table covers ports 0 to 3, port
        // 4 is the first lacking one. That switch is left out with "it has no PoE port 5".
        const int lacking = named.FirstLacking([&](int port) {
            for (std::size_t row = 0; row < own.entries.size(); ++row)
                if (portOf(row) == port)
                    return true;
            return false;
        });
        if (lacking >= 0)
            return Pages::LeaveOut(LeftNoPoePort(lacking + 1));
        // The shown row of the port, the one at the same position first: a
        // table whose ports repeat goes back to the shown switch row for row.
        const auto shownRow = [&shown](std::size_t row, int port) -> const TShownRow* {
            // When row 2 of the switch is port 2 and shown[2] is also port 2, the match is made
            // without a scan.
            if (row < shown.size() && shown[row].port == port)
                return &shown[row];
            for (const TShownRow& s : shown)
                if (s.port == port)
                    return &s;
            return nullptr;
        };
        std::vector<Vesk::TPOETableRecord> block;
        for (std::size_t row = 0; row < own.entries.size(); ++row) {
            const Vesk::TPropertyPOETableEntry& e = own.entries[row];
            const TShownRow* s = shownRow(row, portOf(row));
            // Ports the page does not show are written back as this switch read them.
            block.push_back(s ? s->record
                              : Vesk::TPOETableRecord{static_cast<Vesk::u8>(e.enableState),
                                                      static_cast<Vesk::u8>(e.powerLimitFromClass),
                                                      static_cast<Vesk::u8>(e.legacy), e.priority, e.powerLimit});
        }
        // The block always has exactly as many records as the switch's own table has entries.
        return Pages::WriteOf<Vesk::TSessionPOETableSet>(block.data(), static_cast<int>(block.size()));
    });
}
