#include "pages/vlan/ModuleVlan_8021Q_Port.h"

#include "pages/common/GridLines.h"
#include "pages/common/PortRows.h"
#include "pages/vlan/VlanPorts.h"

#include "protocol/features/VeskVlan8021qPort.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

using TRow = TModuleVlan8021qPort::TRow;

constexpr int kTypeColumn = 1;

// A new link type and what it brings: an 802.1Q port is untagged in VLAN 1
// only, an Access port is tagged in none.
void SetLinkType(TRow& row, int type)
{
    row.linkType = type;
    if (type == Vesk::kLink8021q)
        row.untagged = 1;
    if (type == Vesk::kLinkAccess)
        row.tagged.clear();
}

bool UsesPortOrder(Vesk::TDevice* device)
{
    const int type = device ? device->GetModelType() : -1;
    return type == 3 || type == 4;
}

} // namespace

TModuleVlan8021qPort::TModuleVlan8021qPort(const TPageContext& context)
    : TPage(context, "TModuleVlan8021qPort", "Port Configuration")
{
    m_Type = new QComboBox(this);
    m_Type->setObjectName("m_Type");
    m_Type->addItems({"Access", "802.1Q", "Hybrid"});

    m_ListView = new RecordList::TRecordListView(this, "m_ListView");

    Pages::ShowGridLines(m_ListView);
    RecordList::TRecordColumn<TRow> type;
    type.caption = "Link Type";
    type.width = 88;
    type.text = [this](const TRow& r) { return m_Type->itemText(r.linkType); };
    type.values = QStringList{"Access", "802.1Q", "Hybrid"};
    type.value = [](const TRow& r) { return r.linkType; };
    type.setValue = [](TRow& r, int value) {
        SetLinkType(r, value);
        r.edited = true;
    };
    m_Rows = new RecordList::TRecordListModel<TRow>(
        m_ListView, {RecordList::TextColumn<TRow>("Port No.", 64, [](const TRow& r) { return r.name; }), type,
                     RecordList::RightAligned(RecordList::NumberColumn<TRow>("Untagged VID", 88, &TRow::untagged)),
                     RecordList::TextColumn<TRow>("Tagged VIDs", 0, [](const TRow& r) { return r.tagged; })});
    m_ListView->SetModel(m_Rows);

    m_BottomPanel = new QWidget(this);
    m_BottomPanel->setObjectName("m_BottomPanel");
    QWidget* b = m_BottomPanel;
    m_Type->setParent(b);
    m_Untagged = new QSpinBox(b);
    m_Untagged->setObjectName("m_Untagged");
    m_Untagged->setRange(1, 4094);
    m_Untagged->setValue(1);
    // No length limit: the list goes out as VLAN ids, and a cut list would
    // take the port out of the VLANs past the cut.
    m_Tagged = NewEdit("m_Tagged", b);
    m_Tagged->setToolTip("Note: Use comma or space to separate the multiple tagged VIDs. E.g., 2,3,4 means joining the "
                         "Tagged VLAN 2,3 and 4.");
    m_TypeLabel = NewLabel("m_TypeLabel", "&Link Type:", m_Type, b);
    m_UntaggedLabel = NewLabel("m_UntaggedLabel", "&Untagged VID:", m_Untagged, b);
    m_TaggedLabel = NewLabel("m_TaggedLabel", "&Tagged VID:", m_Tagged, b);
    m_Apply = NewButton("m_Apply", "&Apply", "RC_BITMAP_16X16_ACCEPT", b);
    MakeDefaultButton(m_Apply);
    auto* grid = new QGridLayout(b);
    grid->addWidget(m_TypeLabel, 0, 0);
    grid->addWidget(m_Type, 0, 1);
    grid->addWidget(m_UntaggedLabel, 0, 2);
    grid->addWidget(m_Untagged, 0, 3);
    grid->addWidget(m_TaggedLabel, 1, 0);
    grid->addWidget(m_Tagged, 1, 1, 1, 3);
    grid->addWidget(m_Apply, 1, 4);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_ListView, 1);
    layout->addWidget(m_BottomPanel);

    AddInputs({m_ListView});
    AddWriteInputs({m_Apply});
    AddGet<Vesk::TSessionVlan8021qPortGet>(Vesk::kCmdVlan8021qPortGet);
    m_RowEditor = new Pages::TRowEditor(m_ListView, [this](int row) { EventOnListViewSelectItem(row); });
    // After the model has stepped the column.
    connect(m_ListView->header(), &QHeaderView::sectionClicked, this, [this](int column) {
        if (column == kTypeColumn)
            m_RowEditor->Load();
    });
    connect(m_Type, &QComboBox::activated, this, [this] { EventOnTypeChange(); });
    connect(m_Untagged, &QSpinBox::valueChanged, this, [this] { EventOnUntaggedChange(); });
    connect(m_Tagged, &QLineEdit::textChanged, this, [this] { EventOnTaggedChange(); });
    connect(m_Apply, &QPushButton::clicked, this, [this] { EventOnApplyClick(); });
    m_RowEditor->Load();
}

void TModuleVlan8021qPort::Notify(Vesk::TDevice* device, Vesk::u16 code, Vesk::u16 status)
{
    // Once a switch that calls it so was seen, link type 1 reads "Trunk Link".
    if (UsesPortOrder(device))
        m_Type->setItemText(Vesk::kLink8021q, "Trunk Link");
    TPage::Notify(device, code, status);
}

int TModuleVlan8021qPort::Refresh(bool flag)
{
    return flag ? QuerySelected<Vesk::TSessionPortNameGet>() : QuerySelected<Vesk::TSessionVlan8021qPortGet>();
}

bool TModuleVlan8021qPort::Passes(Vesk::TDevice* device, Vesk::u16 code)
{
    switch (code) {
    case Vesk::kCmdPortNameGet:
    case Vesk::kCmdPortConfigGet:
    case Vesk::kCmdVlanGet:
        return !Pages::StartNextVlanGet<Vesk::TSessionVlan8021qPortGet>(device, code, ReportStatus()) &&
               IsTargetDevice(device);
    default: return TPage::Passes(device, code);
    }
}

void TModuleVlan8021qPort::Fill(Vesk::TDevice* target)
{
    m_Rows->Clear();
    const bool enabled = Pages::VlanMode(target) == static_cast<int>(Vesk::kVlan8021q);
    EnableInputs(enabled);
    if (!enabled)
        return;
    const auto* table = Pages::ValidProperty<Vesk::TPropertyVlan8021qPort>(target);
    const auto* names = Pages::ValidProperty<Vesk::TPropertyPortName>(target);
    const auto* config = Pages::ValidProperty<Vesk::TPropertyPortConfig>(target);
    if (!table || !names || !config)
        return;
    SetReadComplete(true);
    const bool portOrder = UsesPortOrder(target);
    std::vector<TRow> rows;
    const int records = std::min<int>(config->count, static_cast<int>(config->entries.size()));
    for (int i = 0; i < records; ++i) {
        TRow row;
        row.port = config->entries[static_cast<std::size_t>(i)].port;
        row.name = Pages::PortNameText(*names, row.port);
        if (Pages::IsHiddenPortName(row.name))
            continue;
        // The switch's masks count the listed ports on some models, the port
        // indexes on the others. A port past bit 31 is not listed: its VLANs
        // cannot be read, and Apply would overwrite them with defaults.
        const int bit = portOrder ? static_cast<int>(rows.size()) : row.port;
        if (bit < 0 || bit >= Pages::kMaxPorts)
            continue;
        const Vesk::u32 mask = 1u << bit;
        QStringList tagged;
        int untaggedIn = 0;
        for (const Vesk::TPropertyVlan8021qPortEntry& vlan : table->entries) {
            if (vlan.untagged & mask) {
                row.untagged = static_cast<int>(vlan.vlan);
                ++untaggedIn;
            }
            if (vlan.tagged & mask)
                tagged << QString::number(vlan.vlan);
        }
        row.tagged = tagged.join(',');
        row.linkType = tagged.isEmpty()              ? Vesk::kLinkAccess
                       : (table->hybridPorts & mask) ? Vesk::kLinkHybrid
                                                     : Vesk::kLink8021q;
        // A port in no untagged VLAN or in several, or a hybrid one tagged in
        // none, is not what its row shows: it goes out once edited only.
        row.exact = untaggedIn == 1 && !(tagged.isEmpty() && (table->hybridPorts & mask));
        rows.push_back(std::move(row));
    }
    m_Rows->SetRows(std::move(rows));
    UpdateApply();
}

void TModuleVlan8021qPort::EnableEditors(bool type, bool untagged, bool tagged)
{
    m_TypeLabel->setEnabled(type);
    m_Type->setEnabled(type);
    m_UntaggedLabel->setEnabled(untagged);
    m_Untagged->setEnabled(untagged);
    m_TaggedLabel->setEnabled(tagged);
    m_Tagged->setEnabled(tagged);
}

// Loading a row into the editors changes nothing in it: only the
// operator's edits do.
void TModuleVlan8021qPort::EventOnListViewSelectItem(int at)
{
    UpdateApply();
    if (at < 0) {
        EnableEditors(false, false, false);
        return;
    }
    const TRow row = m_Rows->At(at);
    {
        const QSignalBlocker quietType(m_Type), quietUntagged(m_Untagged), quietTagged(m_Tagged);
        m_Type->setCurrentIndex(row.linkType);
        m_Untagged->setValue(row.untagged);
        m_Tagged->setText(row.tagged);
    }
    ShowEditorsFor(row.linkType);
}

void TModuleVlan8021qPort::ShowEditorsFor(int type)
{
    EnableEditors(true, type != Vesk::kLink8021q, type != Vesk::kLinkAccess);
}

void TModuleVlan8021qPort::EventOnTypeChange()
{
    const int at = m_RowEditor->Row();
    if (at < 0)
        return;
    const int type = m_Type->currentIndex();
    m_Rows->Edit(at, [type](TRow& r) {
        SetLinkType(r, type);
        r.edited = true;
    });
    const TRow row = m_Rows->At(at);
    {
        const QSignalBlocker quietUntagged(m_Untagged), quietTagged(m_Tagged);
        m_Untagged->setValue(row.untagged);
        m_Tagged->setText(row.tagged);
    }
    ShowEditorsFor(type);
    UpdateApply();
}

void TModuleVlan8021qPort::EventOnUntaggedChange()
{
    const int at = m_RowEditor->Row();
    if (at >= 0)
        m_Rows->Edit(at, [this](TRow& r) {
            r.untagged = m_Untagged->value();
            r.edited = true;
        });
}

void TModuleVlan8021qPort::EventOnTaggedChange()
{
    const int at = m_RowEditor->Row();
    if (at >= 0)
        m_Rows->Edit(at, [this](TRow& r) {
            r.tagged = m_Tagged->text();
            r.edited = true;
        });
    UpdateApply();
}

void TModuleVlan8021qPort::UpdateApply()
{
    // A tagged port must name at least one VLAN.
    const auto& rows = m_Rows->Records();
    m_Apply->setEnabled(WriteAllowed() && std::none_of(rows.begin(), rows.end(), [](const TRow& r) {
                            return r.linkType != Vesk::kLinkAccess && r.tagged.isEmpty();
                        }));
}

// Every listed port goes out as the list shows it, the same packets to
// every selected switch; a port without a row ("Port.XX", or past the
// masks) is in no packet, so each switch keeps its own settings for it,
// and so is a row that shows the target's port inexactly until edited.
void TModuleVlan8021qPort::EventOnApplyClick()
{
    if (!WriteAllowed() || !m_Apply->isEnabled())
        return;
    std::vector<std::vector<Vesk::u16>> groups;
    for (const TRow& row : m_Rows->Records()) {
        if (!row.exact && !row.edited)
            continue;
        std::vector<Vesk::u16> tagged;
        if (!Pages::ParseVidList(row.tagged, tagged)) {
            Message("Wrong tagged VIDs format!");
            return;
        }
        groups.push_back(Vesk::Vlan8021qPortGroup(static_cast<Vesk::u8>(row.port), static_cast<Vesk::u8>(row.linkType),
                                                  static_cast<Vesk::u16>(row.untagged), tagged));
    }
    // Every packet to every switch, and a switch left out named once.
    const std::vector<std::vector<Vesk::u16>> packets = Vesk::Vlan8021qPortPackets(groups);
    if (packets.empty())
        return;
    SendEach([&packets](Vesk::TDevice*) {
        Pages::TWriteFor write;
        for (const std::vector<Vesk::u16>& packet : packets)
            write.sessions.push_back(
                std::move(Pages::WriteOf<Vesk::TSessionVlan8021qPortSet>(packet.data(), static_cast<int>(packet.size()))
                              .sessions.front()));
        return write;
    });
    m_Apply->setEnabled(false);
}
