/*
 * Builds two editable lists side by side: the queue of each 802.1p priority and the default
 * priority of each port. One get session fills both from the same property, and one Apply joins
 * them into a single block. Switches whose port count differs from the port rows do not take the
 * block.
 */
#include "pages/qos/ModuleQos_Cos.h"

#include "protocol/VeskProperty.h"
#include "protocol/features/VeskQos.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Bolds the label's font and returns the same label, so the call can wrap NewLabel directly.
QLabel* Heading(QLabel* label)
{
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

} // namespace

TModuleQosCos::TModuleQosCos(const TPageContext& context) : TPage(context, "TModuleQosCos", "COS Settings")
{
    m_CosLabel = Heading(NewLabel("m_CosLabel", "COS/802.1p:", nullptr));
    m_CosList = std::make_unique<Qos::TQosList>(
        this, this, Qos::CosShape("m_CosList", "m_CosMappingLabel", "m_CosMapping", Qos::QueueNames()));
    m_PortLabel = Heading(NewLabel("m_PortLabel", "COS Port Default:", nullptr));
    m_PortList = std::make_unique<Qos::TQosList>(
        this, this, Qos::PortShape("m_PortList", 100, "m_PortPriorityLabel", "m_PortPriority", Qos::PriorityNames()));
    auto* bottom = new QWidget(this);
    bottom->setObjectName("m_BottomPanel");
    m_Apply = NewButton("m_Apply", "&Apply", "RC_BITMAP_16X16_ACCEPT", bottom);
    MakeDefaultButton(m_Apply);

    auto* grid = new QGridLayout;
    int column = 0;
    // Each section fills one grid column: heading in row 0, list in row 1 (the row that
    // stretches), and label plus combo box in row 2. The priority map is column 0 and the ports
    // are column 1.
    for (const auto& section : {std::pair{m_CosLabel, m_CosList.get()}, std::pair{m_PortLabel, m_PortList.get()}}) {
        auto* editor = new QHBoxLayout;
        editor->addWidget(section.second->Label());
        editor->addWidget(section.second->Combo(), 1);
        grid->addWidget(section.first, 0, column);
        grid->addWidget(section.second->View(), 1, column);
        grid->addLayout(editor, 2, column);
        ++column;
    }
    grid->setRowStretch(1, 1);
    auto* buttons = new QHBoxLayout(bottom);
    buttons->addStretch(1);
    buttons->addWidget(m_Apply);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid, 1);
    layout->addWidget(bottom);

    AddGet<Vesk::TSessionQosCosGet>(Vesk::kCmdQosCosGet);
    AddInputs({m_CosLabel, m_CosList->View(), m_PortLabel, m_PortList->View()});
    AddWriteInputs({m_Apply});
    connect(m_Apply, &QPushButton::clicked, this, [this] { EventOnApplyClick(); });
}

TModuleQosCos::~TModuleQosCos() = default;

void TModuleQosCos::Fill(Vesk::TDevice* target)
{
    hide();
    // Without a target both lists are emptied and the method returns before SetReadComplete, so
    // the read state is left as it was.
    if (!target) {
        m_CosList->Clear();
        m_PortList->Clear();
        return;
    }
    const auto* cos = Vesk::PeekProperty<Vesk::TPropertyQosCos>(target);
    // Both lists come from one property. If it is missing or invalid, every row shows 0.
    m_CosList->Fill(Qos::ValuesOf(cos, &Vesk::TPropertyQosCos::priorityMap, Vesk::kQosPriorities));
    // max(0, …) turns a negative port count into zero rows instead of a huge size.
    m_PortList->Fill(Qos::ValuesOf(cos, &Vesk::TPropertyQosCos::portPriorities,
                                   static_cast<std::size_t>(std::max(0, target->GetPortNum()))));
    SetReadComplete(cos && cos->valid);
}

// The 8 queues, then one default priority per port row; only switches with
// exactly that many ports take the block, the others are named.
void TModuleQosCos::EventOnApplyClick()
{
    if (!WriteAllowed())
        return;
    std::vector<Vesk::u8> block = m_CosList->Values();
    // The map part is padded or cut to exactly kQosPriorities bytes, so the port bytes always
    // start at the same offset. For example, with 8 priorities and 10 port rows the block is 18
    // bytes.
    block.resize(Vesk::kQosPriorities, 0);
    const std::vector<Vesk::u8> ports = m_PortList->Values();
    block.insert(block.end(), ports.begin(), ports.end());
    // count is the number of port rows only; the map bytes ahead of them are not included in it.
    const int count = static_cast<int>(ports.size());
    SendToSelectedOfPorts<Vesk::TSessionQosCosSet>(count, block.data(), count);
}
