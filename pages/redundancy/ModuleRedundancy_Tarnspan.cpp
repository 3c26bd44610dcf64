/*
 * Shows one switch's Tarnspan root role and the enable flag of each member port, and writes them
 * to every selected switch. Fill builds one row per member port from the read property. Selecting
 * a row loads its flag into the port combo, and changing the combo edits only that row. Apply
 * merges the shown flags into each switch's own enable mask and keeps each switch's member mask.
 */
#include "pages/redundancy/ModuleRedundancy_Tarnspan.h"

#include "app/api/StringTable.h"
#include "pages/common/GridLines.h"
#include "pages/common/RowEditor.h"
#include "pages/common/PortRows.h"

#include "protocol/VeskProperty.h"
#include "protocol/features/VeskRedundancyTarnspan.h"

#include <QGridLayout>
#include <QVBoxLayout>

namespace {

using TRow = TTarnspanRow;

const QStringList kOnOff = {"Disable", "Enable"};

// Unknown state codes fall back to INACTIVE, the same state Fill gives a port for which the reply
// has no entry.
QString StateText(Vesk::u32 state)
{
    switch (state) {
    case Vesk::kTarnspanPortLinkDown: return QStringLiteral("LINKDOWN");
    case Vesk::kTarnspanPortForwarding: return QStringLiteral("FORWARDING");
    case Vesk::kTarnspanPortBlocking: return QStringLiteral("BLOCKING");
    default: return QStringLiteral("INACTIVE");
    }
}

} // namespace

TModuleTarnspan::TModuleTarnspan(const TPageContext& context) : TPage(context, "TModuleTarnspan", LoadStr(500))
{
    m_RootComboBox = new QComboBox(this);
    m_RootComboBox->setObjectName("m_RootComboBox");
    m_RootComboBox->addItems({"Disable", "Enable", "Backup"});
    m_RootLabel = NewLabel("m_RootLabel", "&Root:", m_RootComboBox);
    m_ListView = new RecordList::TRecordListView(this, "m_ListView");
    Pages::ShowGridLines(m_ListView);
    m_List = new RecordList::TRecordListModel<TRow>(
        m_ListView,
        {RecordList::TextColumn<TRow>("", 20, [](const TRow&) { return QString(); }),
         RecordList::TextColumn<TRow>("Enable", 80, [](const TRow& r) { return kOnOff.value(r.enabled); }),
         RecordList::TextColumn<TRow>("Port", 80, [](const TRow& r) { return Pages::PortCaption(r.position + 1); }),
         RecordList::TextColumn<TRow>("State", 110, [](const TRow& r) { return StateText(r.state); }),
         RecordList::TextColumn<TRow>("", 0, [](const TRow&) { return QString(); })});
    m_ListView->SetModel(m_List);
    m_PortComboBox = new QComboBox(this);
    m_PortComboBox->setObjectName("m_PortComboBox");
    m_PortComboBox->addItems(kOnOff);
    m_PortLabel = NewLabel("m_PortLabel", "Port:", m_PortComboBox);
    m_Apply = NewButton("m_Apply", "&Apply", "RC_BITMAP_16X16_ACCEPT");
    MakeDefaultButton(m_Apply);

    auto* top = new QHBoxLayout;
    top->addWidget(m_RootLabel);
    top->addWidget(m_RootComboBox);
    top->addStretch(1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_PortLabel);
    bottom->addWidget(m_PortComboBox);
    bottom->addStretch(1);
    bottom->addWidget(m_Apply);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_ListView, 1);
    layout->addLayout(bottom);

    AddInputs({m_RootLabel, m_RootComboBox, m_PortLabel, m_PortComboBox, m_ListView});
    AddWriteInputs({m_Apply});
    AddGet<Vesk::TSessionRedundancyTarnspanGet>(Vesk::kCmdRedundancyTarnspanGet);
    new Pages::TRowEditor(m_ListView, [this](int row) { EventOnListViewSelectItem(row); });
    connect(m_PortComboBox, &QComboBox::currentIndexChanged, this, [this] { m_PortComboBoxChange(); });
    connect(m_Apply, &QPushButton::clicked, this, [this] { EventOnApplyClick(); });
}

void TModuleTarnspan::Fill(Vesk::TDevice* target)
{
    hide();
    m_List->Clear();
    // These are cleared before the validity check, so an invalid read leaves no stale selection,
    // root or count behind for Apply.
    m_CurrentRow = -1;
    m_PortsWithoutRow = 0;
    m_ShownRoot = 0;
    m_ReadRoot = 0;
    // Nothing of the switch shown before stays.
    m_RootComboBox->setCurrentIndex(0);
    m_PortLabel->setText("Port:");
    const auto* ts = target ? Vesk::PeekProperty<Vesk::TPropertyRedundancyTarnspan>(target) : nullptr;
    if (!ts || !ts->valid)
        return;
    SetReadComplete(true);
    // A root byte past kTarnspanRootBackup has no combo item and shows as the first item.
    // m_ReadRoot still keeps the byte, so Apply can send it back unchanged.
    m_RootComboBox->setCurrentIndex(ts->root <= Vesk::kTarnspanRootBackup ? ts->root : 0);
    m_ShownRoot = m_RootComboBox->currentIndex();
    m_ReadRoot = ts->root;
    std::vector<TRow> rows;
    const int ports = target->GetPortNum();
    for (int port = 0; port < ports; ++port) {
        // Only ports 0 to 31 have a mask bit. A higher port gets bit 0, so it is kept only when
        // portMask is 0, and then it always shows as off.
        const Vesk::u32 bit = port < 32 ? 1u << port : 0;
        // A zero portMask makes every port a member. Mask 0x5 on a 4-port switch keeps ports 0 and
        // 2, as rows 0 and 1.
        if (ts->portMask != 0 && !(ts->portMask & bit))
            continue;
        const bool on = (ts->portEnableMask & bit) != 0;
        const auto index = static_cast<std::size_t>(port);
        rows.push_back({port, static_cast<int>(rows.size()), on ? 1 : 0,
                        index < ts->entries.size() ? ts->entries[index] : Vesk::kTarnspanPortInactive});
    }
    // Kept so Apply can size the state array over all ports, not just the rows.
    m_PortsWithoutRow = ports - static_cast<int>(rows.size());
    m_List->SetRows(std::move(rows));
}

void TModuleTarnspan::EventOnListViewSelectItem(int row)
{
    if (row < 0)
        return;
    m_CurrentRow = row;
    const TRow& r = m_List->At(m_CurrentRow);
    m_PortLabel->setText(Pages::PortCaption(r.position + 1));
    m_PortComboBox->setCurrentIndex(r.enabled);
}

void TModuleTarnspan::m_PortComboBoxChange()
{
    // Guards against having no selection since the last Fill and against a list shorter than the
    // stored row.
    if (m_CurrentRow < 0 || m_CurrentRow >= m_List->Rows())
        return;
    const int on = m_PortComboBox->currentIndex() == 1 ? 1 : 0;
    m_List->Edit(m_CurrentRow, [on](TRow& r) { r.enabled = on; });
}

void TModuleTarnspan::EventOnApplyClick()
{
    if (!WriteAllowed())
        return;
    // The root as shown (a role the list has no item for goes back as read
    // until the operator chooses one) and the member ports' flags as the
    // rows show them go to every switch; the flags of the ports without a
    // row and the member mask are each switch's own.
    const int root = std::max(m_RootComboBox->currentIndex(), 0);
    // If the root combo still shows what Fill put there, the byte read is sent back, so an
    // unlisted root byte is not turned into Disable.
    const Vesk::u8 rootByte = root != m_ShownRoot ? static_cast<Vesk::u8>(root) : m_ReadRoot;
    Vesk::u32 shownBits = 0, shownOn = 0;
    // shownBits collects the member ports the rows cover and shownOn those of them enabled. Rows
    // for ports 0 and 2, with only port 2 on, give shownBits 0x5 and shownOn 0x4.
    for (const TRow& r : m_List->Records()) {
        if (r.port >= 32)
            continue;
        const Vesk::u32 bit = 1u << r.port;
        shownBits |= bit;
        if (r.enabled)
            shownOn |= bit;
    }
    const int count = m_List->Rows() + m_PortsWithoutRow;
    const std::vector<Vesk::u8> states(static_cast<std::size_t>(count), 0);
    SendOwnOfPorts<Vesk::TPropertyRedundancyTarnspan>(count, [&](const Vesk::TPropertyRedundancyTarnspan& own,
                                                                  Vesk::TDevice*) -> Pages::TWriteFor {
        Vesk::TRedundancyTarnspanRecord head;
        head.root = rootByte;
        // Each switch keeps its own flags outside the shown ports. With own 0x3, shownBits 0x5 and
        // shownOn 0x4, the result is 0x2 | 0x4 = 0x6.
        head.portEnableMask = (own.portEnableMask & ~shownBits) | shownOn;
        // The switch's own member mask goes most significant byte first: portMask 0x01020304 gives
        // the bytes 01 02 03 04.
        for (int i = 0; i < 4; ++i)
            head.portMask[i] = static_cast<Vesk::u8>(own.portMask >> (24 - 8 * i));
        return Pages::WriteOf<Vesk::TSessionRedundancyTarnspanSet>(head, states.data(), count);
    });
}
