/*
 * Lists each port the switch shows as a row with its 802.1X authorisation mode; the combo under
 * the list edits the selected row. Apply writes the whole mode array to each selected switch. Fill
 * builds the TPortRows map from the port count and the port names; the map links each device port
 * to a list row, or to none for a hidden port. On Apply, listed ports take the list's modes and
 * hidden ports take the mode each switch read. A switch is left out when a hidden port needs its
 * read and it has none, when its read has another port count, or when the shared leave-out checks
 * give a cause.
 */
#include "pages/security/ModuleSecurity_8021X_Port.h"

#include "pages/common/GridLines.h"
#include "pages/common/RowEditor.h"

#include "protocol/VeskProperty.h"
#include "protocol/features/VeskPortName.h"
#include "protocol/features/VeskSecurity8021x.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

using TRow = TPortAuthRow;

// Item i names mode value i; the stored mode is used directly as the combo index.
const QStringList kModes = {"Reject", "Accept", "Authorize", "Disable"};

} // namespace

TModuleSecurity8021xPort::TModuleSecurity8021xPort(const TPageContext& context)
    : TPage(context, "TModuleSecurity8021xPort", "Port Auth")
{
    m_ListView = new RecordList::TRecordListView(this, "m_ListView");
    Pages::ShowGridLines(m_ListView);
    RecordList::TRecordColumn<TRow> mode;
    mode.caption = "Authorize Mode";
    mode.width = 100;
    mode.values = kModes;
    // Getter and setter through which the row value editor reads and changes a row's mode.
    mode.value = [](const TRow& r) { return r.mode; };
    mode.setValue = [](TRow& r, int v) { r.mode = v; };
    m_List = new RecordList::TRecordListModel<TRow>(
        m_ListView,
        {RecordList::TextColumn<TRow>("Port No.", 64, [](const TRow& r) { return Pages::PortCaption(r.row + 1); }),
         mode});
    m_ListView->SetModel(m_List);
    auto* bottom = new QWidget(this);
    bottom->setObjectName("m_BottomPanel");
    m_Auth = new QComboBox(bottom);
    m_Auth->setObjectName("m_Auth");
    m_AuthLabel = NewLabel("m_AuthLabel", "Authorize &Mode:", m_Auth, bottom);
    m_Apply = NewButton("m_Apply", "&Apply", "RC_BITMAP_16X16_ACCEPT", bottom);
    MakeDefaultButton(m_Apply);
    // Selecting a row loads its mode, a choice changes only that row, and a
    // click on the mode header steps every row; the list follows.
    new Pages::TRowValueEditor(m_ListView, 1, m_Auth);
    auto* row = new QHBoxLayout(bottom);
    row->addWidget(m_AuthLabel);
    row->addWidget(m_Auth);
    row->addStretch(1);
    row->addWidget(m_Apply);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_ListView, 1);
    layout->addWidget(bottom);

    AddInputs({m_ListView});
    AddWriteInputs({m_Apply});
    AddGet<Vesk::TSessionSecurity8021xPortGet>(Vesk::kCmdSecurity8021xPortGet);
    new Pages::TRowEditor(m_ListView, {m_AuthLabel, m_Auth});
    connect(m_Apply, &QPushButton::clicked, this, [this] { EventOnApplyClick(); });
}

int TModuleSecurity8021xPort::Refresh(bool flag)
{
    // Port names are queried as well, since Fill needs them to decide which ports are listed.
    QuerySelected<Vesk::TSessionPortNameGet>();
    return TPage::Refresh(flag);
}

void TModuleSecurity8021xPort::Fill(Vesk::TDevice* target)
{
    hide();
    m_List->Clear();
    // The map is emptied first, so with no target Apply finds no rows and no hidden ports from the
    // previous switch.
    m_Ports.Build(0, nullptr);
    if (!target)
        return;
    const auto* modes = Vesk::PeekProperty<Vesk::TPropertySecurity8021xPort>(target);
    SetReadComplete(modes && modes->valid);
    const auto* names = Vesk::PeekProperty<Vesk::TPropertyPortName>(target);
    m_Ports.Build(target->GetPortNum(), names && names->valid ? &names->entries : nullptr);
    std::vector<TRow> rows;
    for (std::size_t port = 0; port < m_Ports.m_PortRows.size(); ++port) {
        const int at = m_Ports.m_PortRows[port];
        if (at < 0)
            continue;
        // A port without a valid read, or past the read's entries, shows mode 0.
        const bool known = modes && modes->valid && port < modes->entries.size();
        rows.push_back({at, known ? static_cast<int>(modes->entries[port]) : 0});
    }
    m_List->SetRows(std::move(rows));
}

void TModuleSecurity8021xPort::EventOnApplyClick()
{
    if (!WriteAllowed())
        return;
    // Count of all the switch's ports. For example, 10 ports with 2 hidden give 8 rows and a count
    // of 10.
    const int count = m_List->Rows() + m_Ports.m_HiddenPorts;
    // The listed ports as the list shows them, the same on every switch.
    std::vector<Vesk::u8> shown(static_cast<std::size_t>(count), 0);
    std::vector<bool> hidden(shown.size(), false);
    for (std::size_t port = 0; port < shown.size(); ++port) {
        // A port past the map, or mapped to no listed row, is treated as hidden.
        const int at = port < m_Ports.m_PortRows.size() ? m_Ports.m_PortRows[port] : -1;
        if (at >= 0 && at < m_List->Rows())
            shown[port] = static_cast<Vesk::u8>(m_List->At(at).mode);
        else
            hidden[port] = true;
    }
    // A switch's own read is needed only when some port is hidden.
    const bool needsOwn = m_Ports.m_HiddenPorts > 0;
    SendEach([&](Vesk::TDevice* device) -> Pages::TWriteFor {
        // A port the list leaves out keeps the mode the switch holds.
        const auto* own = Pages::ValidProperty<Vesk::TPropertySecurity8021xPort>(device);
        // Checks the switch's port count and, when needed, its read; any non-empty cause leaves
        // that switch out.
        if (const QString why = Pages::TLeaveCauses().Ports(device, count).Read(!needsOwn || own).Cause();
            !why.isEmpty())
            return Pages::LeaveOut(why);
        // With nothing hidden, every switch gets the same array.
        if (!needsOwn)
            return Pages::WriteOf<Vesk::TSessionSecurity8021xPortSet>(shown.data(), count);
        // Own modes can be merged only when the switch reports the same number of ports.
        if (own->entries.size() != shown.size())
            return Pages::LeaveOut(Pages::kLeftOtherPortCount);
        // Starts from the list's modes and overwrites only the hidden ports with this switch's own
        // modes.
        std::vector<Vesk::u8> modes = shown;
        for (std::size_t port = 0; port < modes.size(); ++port)
            if (hidden[port])
                modes[port] = static_cast<Vesk::u8>(own->entries[port]);
        return Pages::WriteOf<Vesk::TSessionSecurity8021xPortSet>(modes.data(), count);
    });
}
