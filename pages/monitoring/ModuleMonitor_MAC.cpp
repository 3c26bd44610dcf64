#include "pages/monitoring/ModuleMonitor_MAC.h"

#include "pages/common/GridLines.h"
#include "pages/common/PortRows.h"
#include "pages/common/ValidProperty.h"

#include "protocol/VeskProperty.h"
#include "protocol/features/VeskMonitorMac.h"
#include "protocol/features/VeskPortConfig.h"
#include "protocol/features/VeskPortName.h"

#include <QGridLayout>

namespace {

using TRow = TModuleMonitorMac::TRow;

std::vector<RecordList::TRecordColumn<TRow>> Columns()
{
    using RecordList::TextColumn;
    return {
        RecordList::NumberColumn<TRow>("", 32, &TRow::number),
        // Six bytes compared in order sort as their fixed-width upper-case
        // hex text does, without making the texts.
        TextColumn<TRow>(
            "MAC Address", 130, [](const TRow& r) { return QString::fromStdString(r.mac.ToString()); }, &TRow::mac),
        TextColumn<TRow>("Type", 0, [](const TRow& r) { return QString(r.isStatic ? "Static" : "Dynamic"); }),
    };
}

} // namespace

TModuleMonitorMac::TModuleMonitorMac(const TPageContext& context)
    : TPage(context, "TModuleMonitorMac", "MAC Address Table")
{
    m_Port = new QComboBox(this);
    m_Port->setObjectName("m_Port");
    QLabel* portLabel = NewLabel("m_Label1", "&Port No.:", m_Port);
    m_List = new RecordList::TRecordListView(this, "m_List");
    Pages::ShowGridLines(m_List);
    m_Rows = new RecordList::TRecordListModel<TRow>(m_List, Columns(), RecordList::TSortRule::PerColumn);
    m_List->SetModel(m_Rows);
    m_Dynamic = NewLabel("m_Dynamic", "0", nullptr);
    m_Static = NewLabel("m_Static", "0", nullptr);
    QLabel* dynamicLabel = NewLabel("m_Label2", "Dynamic Address Count:", nullptr);
    QLabel* staticLabel = NewLabel("m_Label3", "Static Address Count:", nullptr);
    m_Clear = NewButton("m_Clear", "&Clear", "RC_BITMAP_16X16_CLEAR");
    MakeDefaultButton(m_Clear);

    auto* grid = new QGridLayout(this);
    grid->addWidget(portLabel, 0, 0);
    grid->addWidget(m_Port, 0, 1);
    grid->addWidget(m_List, 1, 0, 1, 4);
    grid->addWidget(dynamicLabel, 2, 0);
    grid->addWidget(m_Dynamic, 2, 1);
    grid->addWidget(staticLabel, 3, 0);
    grid->addWidget(m_Static, 3, 1);
    grid->addWidget(m_Clear, 3, 3, Qt::AlignRight);
    grid->setRowStretch(1, 1);
    grid->setColumnStretch(2, 1);
    AddInputs({portLabel, m_Port, m_List, dynamicLabel, m_Dynamic, staticLabel, m_Static, m_Clear});

    connect(m_Port, &QComboBox::activated, this, [this] { EventOnPortChange(); });
    connect(m_Clear, &QPushButton::clicked, this, [this] { EventOnClearClick(); });
}

// Entering reads the port names first (the chain goes on in Notify);
// Refresh All reads only the table again.
int TModuleMonitorMac::Refresh(bool flag)
{
    if (!flag)
        return QuerySelected<Vesk::TSessionMonitorMacGet>();
    m_AwaitNames.Add(TargetDevices());
    return QuerySelected<Vesk::TSessionPortNameGet>();
}

bool TModuleMonitorMac::Deactivate(bool force)
{
    m_Rows->Clear();
    m_Port->clear();
    m_AwaitNames.Clear();
    m_AwaitConfig.Clear();
    return TPage::Deactivate(force);
}

void TModuleMonitorMac::Notify(Vesk::TDevice* device, Vesk::u16 code, Vesk::u16 status)
{
    // Each device's chain: its names start its port configuration, that
    // starts its table. A link that cannot start (the read before it failed,
    // or left nothing) ends the chain, and the page fills as on the table's
    // reply, with that read's status. Names and configurations that other
    // pages' reads bring (Refresh All) start nothing: the table is read once.
    if (code == Vesk::kCmdPortNameGet) {
        if (!m_AwaitNames.Take(device))
            return;
        if (Pages::SendToDevice<Vesk::TSessionPortConfigGet, Vesk::TPropertyPortName>(device, status)) {
            m_AwaitConfig.Add(device);
            return;
        }
        code = Vesk::kCmdMonitorMacGet;
    } else if (code == Vesk::kCmdPortConfigGet) {
        if (!m_AwaitConfig.Take(device))
            return;
        if (Pages::SendToDevice<Vesk::TSessionMonitorMacGet, Vesk::TPropertyPortConfig>(device, status))
            return;
        code = Vesk::kCmdMonitorMacGet;
    }
    TPage::Notify(device, code, status);
}

bool TModuleMonitorMac::Passes(Vesk::TDevice* device, Vesk::u16 code)
{
    if (code == Vesk::kCmdMonitorMacGet)
        return IsTargetDevice(device);
    return code == kPageEntered || code == kPageNodeRemoved;
}

void TModuleMonitorMac::Fill(Vesk::TDevice* target)
{
    m_Port->clear();
    m_Rows->Clear();
    m_Dynamic->setText("0");
    m_Static->setText("0");
    const auto* config = target ? Vesk::PeekProperty<Vesk::TPropertyPortConfig>(target) : nullptr;
    const auto* names = target ? Vesk::PeekProperty<Vesk::TPropertyPortName>(target) : nullptr;
    if (!config || !config->valid || !names || !names->valid)
        return;
    for (const Vesk::TPropertyPortConfigEntry& entry : config->entries) {
        const auto index = static_cast<std::size_t>(entry.port);
        if (entry.port < 0 || index >= names->entries.size())
            continue; // a port the device has no name for: nothing to offer it by
        const std::string& name = names->entries[index];
        if (name == Pages::kHiddenPortName)
            continue;
        m_Port->addItem(QString::fromStdString(name), entry.port);
    }
    m_Port->setCurrentIndex(m_Port->count() > 0 ? 0 : -1);
    EventOnPortChange();
}

void TModuleMonitorMac::EventOnPortChange()
{
    const Vesk::TPropertyMonitorMac* table = Pages::ValidProperty<Vesk::TPropertyMonitorMac>(TargetDevice());
    if (!table || m_Port->currentIndex() < 0) {
        m_Rows->Clear();
        return;
    }
    const int port = m_Port->currentData().toInt();
    std::vector<TRow> rows;
    int statics = 0;
    const auto [first, last] = table->entries.equal_range(port);
    for (auto it = first; it != last; ++it) {
        rows.push_back({static_cast<int>(rows.size()) + 1, it->second.mac, it->second.isStatic != 0});
        statics += it->second.isStatic != 0 ? 1 : 0;
    }
    const int dynamics = static_cast<int>(rows.size()) - statics;
    // One reset for the whole port, sorted by the last header choice.
    m_Rows->SetRows(std::move(rows));
    m_Dynamic->setText(QString::number(dynamics));
    m_Static->setText(QString::number(statics));
}

void TModuleMonitorMac::EventOnClearClick() { SendToSelected<Vesk::TSessionMonitorMacClear>(); }
