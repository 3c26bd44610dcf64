/*
 * Builds the Rate Limit page: one row per port of the target, showing the limited frame type and
 * the ingress and egress rates, with a type combo, two rate spins and Apply. Fill takes each
 * port's values from the device's limit record and falls back to kDefaultRow where the record is
 * missing or short. The row editor's callback loads the spins quietly when the selection changes,
 * and only the operator's spin changes write back to the selected row. Apply sends one record per
 * row to each selected switch with the same port count.
 */
#include "pages/ports/ModulePortLimit.h"

#include "pages/common/GridLines.h"
#include "pages/common/RowEditor.h"
#include "pages/common/PortRows.h"
#include "pages/common/PortLists.h"

#include "protocol/VeskProperty.h"
#include "protocol/features/VeskPortLimit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <limits>

using TRow = TModulePortLimit::TRow;

namespace {

// What a port shows while the device's limits are not known.
constexpr TRow kDefaultRow{0, 3, 8192, 0};

QSpinBox* NewRateSpin(const char* name, QWidget* parent)
{
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(name);
    // The wire holds 32 bits without a sign; rates are never negative.
    spin->setRange(0, std::numeric_limits<int>::max());
    return spin;
}

// A rate above the largest int shows as the largest int; for example, 0xFFFFFFFF shows as
// 2147483647, while the row keeps 0xFFFFFFFF until the operator edits it.
int SpinValue(Vesk::u32 rate) { return static_cast<int>(std::min<Vesk::u32>(rate, std::numeric_limits<int>::max())); }

} // namespace

TModulePortLimit::TModulePortLimit(const TPageContext& context) : TPage(context, "TModulePortLimit", "Rate Limit")
{
    using RecordList::TextColumn;
    m_ListView = new RecordList::TRecordListView(this, "m_ListView");
    Pages::ShowGridLines(m_ListView);
    m_Rows = new RecordList::TRecordListModel<TRow>(
        m_ListView,
        {TextColumn<TRow>("Port No.", 80, [](const TRow& r) { return Pages::PortCaption(r.port + 1); }),
         PortPages::ValueColumn("Ingress Limit Frame Type", 230,
                                {"All", "Broadcast/Multicast/Flooded Unicast", "Broadcast/Multicast", "Broadcast Only"},
                                &TRow::type),
         TextColumn<TRow>("Ingress(kbps)", 110, [](const TRow& r) { return QString::number(r.ingress); }),
         TextColumn<TRow>("Egress(kbps)", 110, [](const TRow& r) { return QString::number(r.egress); })});
    m_ListView->SetModel(m_Rows);

    auto* bottom = new QWidget(this);
    bottom->setObjectName("m_BottomPanel");
    m_Description = NewLabel("m_Description",
                             "Rate range is from 100 kbps to 102400 kbps (i.e. 100Mbps) for mega-ports, or 256000 kbps "
                             "(i.e. 250Mbps) for giga-ports. Zero means no limit.",
                             nullptr, bottom);
    m_Description->setWordWrap(true);
    m_Type = new QComboBox(bottom);
    m_Type->setObjectName("m_Type");
    m_Ingress = NewRateSpin("m_Ingress", bottom);
    m_Egress = NewRateSpin("m_Egress", bottom);
    m_TypeLabel = NewLabel("m_TypeLabel", "&Type:", m_Type, bottom);
    m_IngressLabel = NewLabel("m_IngressLabel", "&Ingress:", m_Ingress, bottom);
    m_EgressLabel = NewLabel("m_EgressLabel", "&Egress:", m_Egress, bottom);
    m_Apply = NewButton("m_Apply", "&Apply", "RC_BITMAP_16X16_ACCEPT", bottom);
    MakeDefaultButton(m_Apply);
    // Only the type combo is bound to a value column (column 1); the rate spins reach the rows
    // through the callback and the change slots below.
    new Pages::TRowValueEditor(m_ListView, 1, m_Type);

    auto* grid = new QGridLayout(bottom);
    grid->addWidget(m_Description, 0, 0, 1, 4);
    grid->addWidget(m_TypeLabel, 1, 0);
    grid->addWidget(m_Type, 1, 1, 1, 3);
    grid->addWidget(m_IngressLabel, 2, 0);
    grid->addWidget(m_Ingress, 2, 1);
    grid->addWidget(m_EgressLabel, 2, 2);
    grid->addWidget(m_Egress, 2, 3);
    grid->addWidget(m_Apply, 3, 3, Qt::AlignRight);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_ListView, 1);
    layout->addWidget(bottom);

    AddInputs({m_ListView, m_Description});
    AddWriteInputs({m_Apply});
    AddGet<Vesk::TSessionPortLimitGet>(Vesk::kCmdPortLimitGet);
    // The spin edits follow the selected row; only the operator's changes
    // reach the row.
    m_RowEditor = new Pages::TRowEditor(
        m_ListView, {m_TypeLabel, m_Type, m_IngressLabel, m_Ingress, m_EgressLabel, m_Egress}, [this](int row) {
            // Blocking the spins' signals keeps setValue from firing valueChanged, which would
            // write the clamped display value back into the row and turn a stored 0xFFFFFFFF into
            // 2147483647.
            const QSignalBlocker quietIngress(m_Ingress), quietEgress(m_Egress);
            // A negative row shows 0 in both spins.
            m_Ingress->setValue(row >= 0 ? SpinValue(m_Rows->At(row).ingress) : 0);
            m_Egress->setValue(row >= 0 ? SpinValue(m_Rows->At(row).egress) : 0);
        });
    connect(m_Ingress, &QSpinBox::valueChanged, this, [this] { EventOnIngressChange(); });
    connect(m_Egress, &QSpinBox::valueChanged, this, [this] { EventOnEgressChange(); });
    connect(m_Apply, &QPushButton::clicked, this, [this] { EventOnApplyClick(); });
}

void TModulePortLimit::Fill(Vesk::TDevice* target)
{
    hide();
    std::vector<TRow> rows;
    bool complete = false;
    if (target) {
        const auto* limits = Vesk::PeekProperty<Vesk::TPropertyPortLimit>(target);
        const bool valid = limits && limits->valid;
        // The defaults shown without a read are never sent.
        complete = valid && limits->entries.size() >= static_cast<std::size_t>(std::max(0, target->GetPortNum()));
        // Every port gets a row even when the record is short; for example, 10 ports with 8
        // entries give default rows at indices 8 and 9, and the read stays incomplete.
        for (int i = 0; i < target->GetPortNum(); ++i) {
            // The type 3 of kDefaultRow shows as "Broadcast Only", the fourth text of the type
            // column.
            TRow row = kDefaultRow;
            row.port = i;
            if (valid && static_cast<std::size_t>(i) < limits->entries.size()) {
                const Vesk::TPropertyPortLimitEntry& e = limits->entries[static_cast<std::size_t>(i)];
                row.type = e.frameType;
                row.ingress = e.ingress;
                row.egress = e.egress;
            }
            rows.push_back(row);
        }
    }
    m_Rows->SetRows(std::move(rows));
    SetReadComplete(complete);
}

void TModulePortLimit::EventOnIngressChange()
{
    // Only the row the row editor reports is changed; with none, the new value stays in the spin
    // alone.
    if (const int row = m_RowEditor->Row(); row >= 0)
        m_Rows->Edit(row, [this](TRow& r) { r.ingress = static_cast<Vesk::u32>(m_Ingress->value()); });
}

void TModulePortLimit::EventOnEgressChange()
{
    if (const int row = m_RowEditor->Row(); row >= 0)
        m_Rows->Edit(row, [this](TRow& r) { r.egress = static_cast<Vesk::u32>(m_Egress->value()); });
}

void TModulePortLimit::EventOnApplyClick()
{
    if (!WriteAllowed())
        return;
    std::vector<Vesk::TPropertyPortLimitEntry> block;
    // Each row becomes a {type, ingress, egress} record in the order Records returns them.
    for (const TRow& r : m_Rows->Records())
        block.push_back({r.type, r.ingress, r.egress});
    if (block.empty())
        return;
    // One record per port: a switch of another port count gets nothing.
    const int count = static_cast<int>(block.size());
    // The row count serves both as the port count each switch must have and as the number of
    // records sent.
    SendToSelectedOfPorts<Vesk::TSessionPortLimitSet>(count, block.data(), count);
}
