/*
 * Builds the Port Configuration page shared by its two forms: a record list of port rows, four
 * value editors and Apply. Refresh can read the port names before the configuration, and Notify
 * chains the configuration Get from each awaited names reply. Fill turns the target's
 * configuration record into rows, skipping hidden positions and sorting them by name. Apply merges
 * the shown rows with each selected switch's own records, matching them by port number, and sends
 * one Set per switch.
 */
#include "pages/ports/ModulePortConfig.h"

#include "pages/common/KeptChoice.h"
#include "pages/common/GridLines.h"
#include "pages/common/RowEditor.h"
#include "pages/common/PortRows.h"
#include "pages/common/PortLists.h"

#include "protocol/VeskProperty.h"
#include "protocol/features/VeskPortConfig.h"
#include "protocol/features/VeskPortName.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

using PortPages::ValueColumn;
using TRow = TModulePortConfigBase::TRow;

TModulePortConfigBase::TModulePortConfigBase(const TPageContext& context, const QString& className,
                                             const TPortConfigTexts& texts)
    : TPage(context, className, "Port Configuration")
{
    m_ListView = new RecordList::TRecordListView(this, "m_ListView");
    Pages::ShowGridLines(m_ListView);
    // Columns 1 to 4 are the value columns, and the loop below pairs them by index with the four
    // combos in the same order, so reordering the columns here means reordering that loop too.
    m_Rows = new RecordList::TRecordListModel<TRow>(
        m_ListView, {RecordList::TextColumn<TRow>("Port No.", 90, [](const TRow& r) { return r.name; }),
                     ValueColumn("State", 90, PortPages::kDisableEnable, &TRow::state),
                     ValueColumn("Speed/Duplex", 130, PortPages::kSpeedDuplexTexts, &TRow::speed),
                     ValueColumn("Flow Control", 110, texts.flow, &TRow::flow),
                     ValueColumn("Security", 90, texts.security, &TRow::security)});
    m_ListView->SetModel(m_Rows);

    auto* bottom = new QWidget(this);
    bottom->setObjectName("m_BottomPanel");
    m_State = new QComboBox(bottom);
    m_State->setObjectName("m_State");
    m_Duplex = new QComboBox(bottom);
    m_Duplex->setObjectName("m_Duplex");
    m_Flow = new QComboBox(bottom);
    m_Flow->setObjectName("m_Flow");
    m_Security = new QComboBox(bottom);
    m_Security->setObjectName("m_Security");
    m_StateLabel = NewLabel("m_StateLabel", "&State:", m_State, bottom);
    m_DuplexLabel = NewLabel("m_DuplexLabel", "Speed/&Duplex:", m_Duplex, bottom);
    m_FlowLabel = NewLabel("m_FlowLabel", "&Flow Control:", m_Flow, bottom);
    m_SecurityLabel = NewLabel("m_SecurityLabel", "S&ecurity:", m_Security, bottom);
    m_Apply = NewButton("m_Apply", "&Apply", "RC_BITMAP_16X16_ACCEPT", bottom);
    MakeDefaultButton(m_Apply);
    // Each editor changes only the selected row; the list's value columns
    // give the editors their items.
    int column = 1;
    // column runs from 1 to 4: m_State gets State, m_Duplex gets Speed/Duplex, m_Flow gets Flow
    // Control and m_Security gets Security.
    for (QComboBox* editor : {m_State, m_Duplex, m_Flow, m_Security})
        new Pages::TRowValueEditor(m_ListView, column++, editor);
    new Pages::TRowEditor(
        m_ListView, {m_StateLabel, m_State, m_DuplexLabel, m_Duplex, m_FlowLabel, m_Flow, m_SecurityLabel, m_Security});

    auto* grid = new QGridLayout(bottom);
    grid->addWidget(m_StateLabel, 0, 0);
    grid->addWidget(m_State, 0, 1);
    grid->addWidget(m_DuplexLabel, 0, 2);
    grid->addWidget(m_Duplex, 0, 3);
    grid->addWidget(m_FlowLabel, 1, 0);
    grid->addWidget(m_Flow, 1, 1);
    grid->addWidget(m_SecurityLabel, 1, 2);
    grid->addWidget(m_Security, 1, 3);
    grid->addWidget(m_Apply, 2, 3, Qt::AlignRight);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_ListView, 1);
    layout->addWidget(bottom);

    AddInputs({m_ListView});
    AddWriteInputs({m_Apply});
    connect(m_Apply, &QPushButton::clicked, this, [this] { EventOnApplyClick(); });
}

// With the names the configuration is read; Refresh All reads only the
// configuration and keeps the names as last read.
int TModulePortConfigBase::Refresh(bool flag)
{
    if (!flag)
        return QuerySelected<Vesk::TSessionPortConfigGet>();
    // The targets are recorded before the names Get is sent, so each device is already in
    // m_AwaitNames when Notify sees its names reply.
    m_AwaitNames.Add(TargetDevices());
    return QuerySelected<Vesk::TSessionPortNameGet>();
}

bool TModulePortConfigBase::Passes(Vesk::TDevice* device, Vesk::u16 code)
{
    // Configuration replies pass only for target devices; every other code follows the base page's
    // rule.
    if (code == Vesk::kCmdPortConfigGet)
        return IsTargetDevice(device);
    return TPage::Passes(device, code);
}

void TModulePortConfigBase::Notify(Vesk::TDevice* device, Vesk::u16 code, Vesk::u16 status)
{
    // The names of a device chain its configuration Get; a device whose
    // names did not arrive (refused or unanswered) is filled from what it
    // holds, and the failed read is told. Names that other
    // pages' reads bring start nothing.
    if (code == Vesk::kCmdPortNameGet) {
        // A names reply for a device that is not awaited returns here without reaching the base
        // page.
        if (!m_AwaitNames.Take(device))
            return;
        if (Pages::SendToDevice<Vesk::TSessionPortConfigGet, Vesk::TPropertyPortName>(device, status))
            return;
        // No configuration Get went out, so the code is rewritten to the configuration Get and the
        // base page reports this device's read with the names status.
        code = Vesk::kCmdPortConfigGet;
    }
    TPage::Notify(device, code, status);
}

void TModulePortConfigBase::Fill(Vesk::TDevice* target)
{
    // The rows are cleared first, so a missing target, configuration or names leaves an empty list
    // and the read is not marked complete.
    hide();
    m_Rows->Clear();
    const auto* config = target ? Vesk::PeekProperty<Vesk::TPropertyPortConfig>(target) : nullptr;
    const std::vector<std::string>* names = PortPages::PortNames(target);
    if (!target || !config || !config->valid || !names)
        return;
    std::vector<TRow> rows;
    // A negative count gives 0, and a count above the entries held is cut to entries.size(); for
    // example, a count of 28 with 26 entries gives 26.
    const auto count =
        std::min<std::size_t>(static_cast<std::size_t>(std::max(0, config->count)), config->entries.size());
    for (std::size_t i = 0; i < count; ++i) {
        const Vesk::TPropertyPortConfigEntry& e = config->entries[i];
        const QString name = PortPages::NameAt(*names, e.port);
        // A hidden position gets no row, but the rows after it keep position i, their index in the
        // record.
        if (name == Pages::kHiddenPortName)
            continue;
        // State and security show as 0 or 1 for their two-text columns, while the raw bytes stay
        // in readState and readSecurity; a state byte of 3, for example, shows 1 and keeps 3.
        rows.push_back({static_cast<int>(i), e.port, name, e.state ? 1 : 0, e.speed, e.flowControl, e.security ? 1 : 0,
                        e.state, e.security});
    }
    m_Rows->SetRows(std::move(rows));
    // The list keeps its rows in caption order.
    m_Rows->SortBy([](const TRow& a, const TRow& b) { return a.name.compare(b.name, Qt::CaseInsensitive); });
    // The read counts as complete only on this path, reached with a valid configuration and names.
    SetReadComplete(true);
}

// Each selected switch gets the rows as shown, in list order, then its own
// records of the ports the page does not show (named "Port.XX" here or on
// that switch), as it read them. A switch without its names or its
// configuration gets nothing; so does one of another port count, whose
// records stand for other ports.
void TModulePortConfigBase::EventOnApplyClick()
{
    const int rows = m_Rows->Rows();
    // An empty list, or a page where writing is not allowed, sends nothing.
    if (rows == 0 || !WriteAllowed())
        return;
    // The port count comes from the target device; each selected switch is handed to the lambda
    // with its own configuration record as own.
    const int ports = TargetDevice()->GetPortNum();
    SendOwnOfPorts<Vesk::TPropertyPortConfig>(
        ports, [&](const Vesk::TPropertyPortConfig& own, Vesk::TDevice* device) -> Pages::TWriteFor {
            const std::vector<std::string>* names = PortPages::PortNames(device);
            // Without its names, this switch's hidden positions are unknown, so it is left out as
            // not read.
            if (!names)
                return Pages::LeaveOut(Pages::kLeftNotRead);
            const auto count =
                std::min<std::size_t>(static_cast<std::size_t>(std::max(0, own.count)), own.entries.size());
            // taken marks each own record once a row has matched it, so a port number found in two
            // rows fills only one record, and the second pass sends the unmatched records as read.
            std::vector<bool> taken(count, false);
            std::vector<Vesk::TPortConfigRow> block;
            for (const TRow& r : m_Rows->Records()) {
                // A port this switch names as hidden is not sent from the list; its own record
                // goes out in the second pass.
                if (PortPages::NameAt(*names, r.port) == Pages::kHiddenPortName)
                    continue;
                for (std::size_t i = 0; i < count; ++i) {
                    if (taken[i] || own.entries[i].port != r.port)
                        continue;
                    taken[i] = true;
                    // Speed and flow go out as the row shows them; state and security go through
                    // KeptFlag together with the byte as read.
                    block.push_back({static_cast<Vesk::u8>(r.port),
                                     Pages::KeptFlag(r.state == 1, static_cast<Vesk::u8>(r.readState)),
                                     static_cast<Vesk::u8>(r.speed), static_cast<Vesk::u8>(r.flow),
                                     Pages::KeptFlag(r.security == 1, static_cast<Vesk::u8>(r.readSecurity))});
                    // One row fills at most one record.
                    break;
                }
            }
            // Every own record is either matched above or appended here, so block.size() always
            // equals count, and the matched rows come first in list order.
            for (std::size_t i = 0; i < count; ++i) {
                const Vesk::TPropertyPortConfigEntry& e = own.entries[i];
                if (!taken[i])
                    block.push_back({static_cast<Vesk::u8>(e.port), e.state, static_cast<Vesk::u8>(e.speed),
                                     static_cast<Vesk::u8>(e.flowControl), e.security});
            }
            return Pages::WriteOf<Vesk::TSessionPortConfigSet>(block.data(), static_cast<int>(block.size()));
        });
}

// Flow control has three texts here (Disable, Symmetric, Asymmetric); security uses the shared
// disable/enable texts.
TModulePortConfig::TModulePortConfig(const TPageContext& context)
    : TModulePortConfigBase(context, "TModulePortConfig",
                            {{"Disable", "Symmetric", "Asymmetric"}, PortPages::kDisableEnable})
{
}
