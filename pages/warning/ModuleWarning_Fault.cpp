/*
 * Builds the Fault Alarm page: two check lists, one with the two power-failure items (bits 0 and 1
 * of the system mask) and one with an item for each shown port. Refresh asks for the port names,
 * then runs the fault Get registered in the constructor. Fill ticks items from the system and port
 * masks. Apply builds masks from the ticks and lays them over each selected device's own masks, so
 * bits that no item stands for keep the device's values.
 */
#include "pages/warning/ModuleWarning_Fault.h"

#include "pages/common/AddressEdits.h"
#include "pages/common/ValidProperty.h"

#include "protocol/VeskProperty.h"
#include "protocol/features/VeskPortName.h"
#include "protocol/features/VeskWarningFault.h"

#include <QGridLayout>
#include <QLabel>

namespace {

// A check list in two columns.
QListWidget* NewCheckList(QWidget* parent, const char* name)
{
    // Items run down a column and wrap into the next one; the fixed 120 by 20 grid keeps the
    // columns even as the list resizes.
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    list->setFlow(QListView::TopToBottom);
    list->setWrapping(true);
    list->setResizeMode(QListView::Adjust);
    list->setGridSize(QSize(120, 20));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

void AddCheckItem(QListWidget* list, const QString& caption, bool checked)
{
    auto* item = new QListWidgetItem(caption, list);
    // Items can be checked by the user but not edited.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

bool Checked(const QListWidget* list, int row)
{
    // A row outside the list counts as unchecked.
    return row >= 0 && row < list->count() && list->item(row)->checkState() == Qt::Checked;
}

} // namespace

TModuleWarningFault::TModuleWarningFault(const TPageContext& context)
    : TPage(context, "TModuleWarningFault", "Fault Alarm")
{
    m_SysList = NewCheckList(this, "m_SysList");
    AddCheckItem(m_SysList, "Power 1 Failure", false);
    AddCheckItem(m_SysList, "Power 2 Failure", false);
    // The height fits the two power items.
    m_SysList->setMaximumHeight(60);
    m_PortList = NewCheckList(this, "m_PortList");
    QLabel* l1 = NewLabel("m_Label1", "&System Failure:", m_SysList);
    QLabel* l2 = NewLabel("m_Label2", "&Port Link Down/Broken:", m_PortList);
    m_Apply = NewButton("m_Apply", "&Apply", "RC_BITMAP_16X16_ACCEPT");
    MakeDefaultButton(m_Apply);
    auto* grid = new QGridLayout(this);
    grid->addWidget(l1, 0, 0);
    grid->addWidget(m_SysList, 1, 0);
    grid->addWidget(l2, 2, 0);
    grid->addWidget(m_PortList, 3, 0);
    grid->addWidget(m_Apply, 4, 0, Qt::AlignRight);
    grid->setRowStretch(3, 1);
    AddInputs({l1, m_SysList, l2, m_PortList});
    AddWriteInputs({m_Apply});
    // TPage::Refresh runs this registered Get.
    AddGet<Vesk::TSessionWarningFaultGet>(Vesk::kCmdWarningFaultGet);
    connect(m_Apply, &QPushButton::clicked, this, [this] { EventOnApplyClick(); });
}

int TModuleWarningFault::Refresh(bool)
{
    // The port names decide the port items; they are not counted.
    QuerySelected<Vesk::TSessionPortNameGet>();
    // Both kinds of refresh read the fault settings, whatever the flag.
    return TPage::Refresh(true);
}

void TModuleWarningFault::Fill(Vesk::TDevice* target)
{
    // Lists are emptied before the target check, so a null target shows no ports; the system items
    // stay as they were.
    m_PortList->clear();
    m_Ports.Build(0, nullptr);
    if (!target)
        return;
    const auto* fault = Pages::ValidProperty<Vesk::TPropertyWarningFault>(target);
    const bool valid = fault != nullptr;
    SetReadComplete(valid);
    for (int j = 0; j < m_SysList->count(); ++j)
        m_SysList->item(j)->setCheckState(valid && ((fault->system >> j) & 1u) ? Qt::Checked : Qt::Unchecked);
    // Models of more than 32 ports show their first 32: the mask holds no more.
    m_Ports.Build(target->GetPortNum(), AddressEdits::PortNames(target));
    for (int p = 0; p < Pages::kMaxPorts; ++p) {
        const int row = m_Ports.m_PortRows[static_cast<std::size_t>(p)];
        if (row >= 0)
            AddCheckItem(m_PortList, Pages::PortCaption(row + 1), valid && ((fault->ports >> p) & 1u));
    }
}

void TModuleWarningFault::EventOnApplyClick()
{
    if (!WriteAllowed())
        return;
    // The ticked items go to every switch alike; the bits no item stands for
    // (hidden ports, bits past the lists) are each switch's own, so one whose
    // alarms were not read is left out.
    Vesk::u32 system = 0, systemShown = 0, ports = 0, portsShown = 0;
    for (int j = 0; j < m_SysList->count(); ++j) {
        // Every system item is shown, so two items give systemShown 0b11.
        systemShown |= 1u << j;
        if (Checked(m_SysList, j))
            system |= 1u << j;
    }
    for (int p = 0; p < Pages::kMaxPorts; ++p) {
        const int row = m_Ports.m_PortRows[static_cast<std::size_t>(p)];
        // Skip a port that has no item, or whose row is past the list's end.
        if (row < 0 || row >= m_PortList->count())
            continue;
        portsShown |= 1u << p;
        if (Checked(m_PortList, row))
            ports |= 1u << p;
    }
    SendOwn<Vesk::TPropertyWarningFault>([&](const Vesk::TPropertyWarningFault& own, Vesk::TDevice*) {
        Vesk::TWarningFaultRecord record;
        // For example, own 0b110 with systemShown 0b011 and only item 0 ticked (0b001) keeps bit 2
        // and gives 0b101.
        record.system = (own.system & ~systemShown) | system;
        record.ports = (own.ports & ~portsShown) | ports;
        return Pages::WriteOf<Vesk::TSessionWarningFaultSet>(record);
    });
}
