/*
 * Shows the running spanning tree of one switch: the root bridge values in a label grid and each
 * visible port's operating values in a sortable list. The constructor builds both and registers
 * the RSTP information Get. Refresh also asks the selected switches for their port names, which
 * Fill uses to drop hidden ports and renumber the rest. Fill enables the widgets in m_Shown only
 * for a valid reply, and it shows N/A in every root value while RSTP is off.
 */
#include "pages/redundancy/ModuleRedundancy_Rstp_Info.h"

#include "pages/common/GridLines.h"
#include "pages/common/PortRows.h"

#include "protocol/VeskProperty.h"
#include "protocol/features/VeskPortName.h"
#include "protocol/features/VeskRedundancyRstp.h"

#include <QGridLayout>
#include <QVBoxLayout>

namespace {

using TRow = TRstpInfoRow;

// Maps a numeric code to its table text by index. A code past the table's end shows as the bare
// number: with the five state names, state 7 shows "7".
QString TextOf(const QStringList& texts, Vesk::u32 value)
{
    return value < static_cast<Vesk::u32>(texts.size()) ? texts[static_cast<int>(value)] : QString::number(value);
}

const QStringList kFlags = {"False", "True"};
const QStringList kP2p = {"False", "True", "Auto"};
const QStringList kStates = {"Disabled", "Discarding", "Learning", "Forwarding", "Non Stp"};
const QStringList kRoles = {"Disabled", "Root", "Designated", "Alternated", "Backup", "Non Stp", "Unknown"};

} // namespace

TModuleRedundancyRstpInfo::TModuleRedundancyRstpInfo(const TPageContext& context)
    : TPage(context, "TModuleRedundancyRstpInfo", "RSTP Information")
{
    auto* grid = new QGridLayout;
    QLabel* heading = NewLabel("m_Label1", "Root Bridge Information", nullptr);
    grid->addWidget(heading, 0, 0, 1, 2);
    m_Shown = {heading};
    int row = 1;
    // Adds one caption/value label pair on the next grid row and returns the value label. Both
    // labels join m_Shown, so Fill can enable or disable them together.
    const auto value = [&](const char* name, const char* labelName, const char* caption) {
        QLabel* shown = NewLabel(name, QString(), nullptr);
        QLabel* label = NewLabel(labelName, caption, nullptr);
        grid->addWidget(label, row, 0);
        grid->addWidget(shown, row, 1);
        m_Shown.insert(m_Shown.end(), {label, shown});
        ++row;
        return shown;
    };
    m_BridgeId = value("m_BridgeId", "m_Label2", "Bridge ID:");
    m_Priority = value("m_Priority", "m_Label3", "Root Priority:");
    m_RootPort = value("m_RootPort", "m_Label4", "Root Port:");
    m_PathCost = value("m_PathCost", "m_Label5", "Root Path Cost:");
    m_MaxAge = value("m_MaxAge", "m_Label6", "Max Age Time:");
    m_Hello = value("m_Hello", "m_Label7", "Hello Time:");
    m_Delay = value("m_Delay", "m_Label8", "Forward Delay Time:");
    grid->setColumnStretch(2, 1);

    QLabel* ports = NewLabel("m_Label9", "Port Information", nullptr);
    m_ListView = new RecordList::TRecordListView(this, "m_List");
    Pages::ShowGridLines(m_ListView);
    // Builds a column's text getter from a table and a field pointer. The table is captured by
    // reference, which holds because every table passed is a namespace-level constant.
    const auto texts = [](const QStringList& table, Vesk::u32 TRow::*field) {
        return [&table, field](const TRow& r) { return TextOf(table, r.*field); };
    };
    m_List = new RecordList::TRecordListModel<TRow>(
        m_ListView,
        {RecordList::TextColumn<TRow>("Port", 70, [](const TRow& r) { return r.caption; }),
         RecordList::RightAligned(RecordList::NumberColumn<TRow>("Path Cost", 90, &TRow::pathCost)),
         RecordList::RightAligned(RecordList::NumberColumn<TRow>("Port Priority", 90, &TRow::priority)),
         RecordList::TextColumn<TRow>("OperP2P", 70, texts(kP2p, &TRow::operP2P)),
         RecordList::TextColumn<TRow>("OperEdge", 70, texts(kFlags, &TRow::operEdge)),
         RecordList::TextColumn<TRow>("STP Neighbor", 90, texts(kFlags, &TRow::neighbour)),
         RecordList::TextColumn<TRow>("State", 90, texts(kStates, &TRow::state)),
         RecordList::TextColumn<TRow>("Role", 90, texts(kRoles, &TRow::role))},
        RecordList::TSortRule::PerColumn);
    m_ListView->SetModel(m_List);
    m_Shown.insert(m_Shown.end(), {ports, m_ListView});

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(ports);
    layout->addWidget(m_ListView, 1);
    AddGet<Vesk::TSessionRedundancyRstpInfoGet>(Vesk::kCmdRedundancyRstpInfoGet);
}

int TModuleRedundancyRstpInfo::Refresh(bool flag)
{
    QuerySelected<Vesk::TSessionPortNameGet>();
    return TPage::Refresh(flag);
}

void TModuleRedundancyRstpInfo::Fill(Vesk::TDevice* target)
{
    hide();
    m_List->Clear();
    const auto* info = target ? Vesk::PeekProperty<Vesk::TPropertyRedundancyRstpInfo>(target) : nullptr;
    const bool valid = info && info->valid;
    for (QWidget* w : m_Shown)
        w->setEnabled(valid);
    if (!valid)
        return;
    if (!info->enabled) {
        for (QLabel* label : {m_BridgeId, m_Priority, m_RootPort, m_PathCost, m_MaxAge, m_Hello, m_Delay})
            label->setText("N/A");
        return;
    }
    QString id;
    // The root bridge ID as uppercase hex, two digits per byte in stored order. The bytes 80 00
    // give "8000".
    for (const Vesk::u8 byte : info->rootBridgeId)
        id += QString::asprintf("%02X", byte);
    m_BridgeId->setText(id);
    m_Priority->setText(QString::number(info->rootPriority));
    // kRstpThisIsRoot means this switch is the root. Otherwise the reply's port index is
    // zero-based and captions count from 1, so port 0 shows as the caption of 1.
    m_RootPort->setText(info->rootPort == Vesk::kRstpThisIsRoot
                            ? QStringLiteral("Root")
                            : Pages::PortCaption(static_cast<int>(info->rootPort) + 1));
    m_PathCost->setText(QString::number(info->rootPathCost));
    m_MaxAge->setText(QString::number(info->maxAge));
    m_Hello->setText(QString::number(info->helloTime));
    m_Delay->setText(QString::number(info->forwardDelay));

    const auto* names = Vesk::PeekProperty<Vesk::TPropertyPortName>(target);
    std::vector<TRow> rows;
    // Stops at the shorter of the reply's entries and the device's port count.
    for (std::size_t port = 0; port < info->entries.size() && port < static_cast<std::size_t>(target->GetPortNum());
         ++port) {
        // Ports named kHiddenPortName are skipped, and the captions number only the rows kept.
        // With port index 1 hidden, index 2 gets the caption of 2.
        if (names && names->valid && port < names->entries.size() && names->entries[port] == Pages::kHiddenPortName)
            continue;
        const auto& e = info->entries[port];
        rows.push_back({Pages::PortCaption(static_cast<int>(rows.size()) + 1), e.pathCost, e.priority, e.operP2P,
                        e.operEdge, e.stpNeighbour, e.state, e.role});
    }
    m_List->SetRows(std::move(rows));
}
