#include "pages/monitoring/ModuleMonitor_Mirror2.h"

#include "pages/common/KeptChoice.h"
#include "pages/common/NamedPorts.h"

#include "protocol/VeskProperty.h"
#include "protocol/features/VeskMonitorMirror.h"
#include "protocol/features/VeskPortName.h"

#include <QGridLayout>

TModuleMonitorMirror2::TModuleMonitorMirror2(const TPageContext& context)
    : TPage(context, "TModuleMonitorMirror2", "Port Mirroring")
{
    m_Mode = new QComboBox(this);
    m_Mode->setObjectName("m_Mode");
    m_Mode->addItems({"Disabled", "RX", "TX", "Both RX/TX"});
    m_Mode->setCurrentIndex(0);
    m_SrcPort = new QComboBox(this);
    m_SrcPort->setObjectName("m_SrcPort");
    m_DstPort = new QComboBox(this);
    m_DstPort->setObjectName("m_DstPort");
    QLabel* modeLabel = NewLabel("m_ModeLabel", "&Mode:", m_Mode);
    m_SrcPortLabel = NewLabel("m_SrcPortLabel", "M&onitored Port:", m_SrcPort);
    m_DstPortLabel = NewLabel("m_DstPortLabel", "A&nalysis Port:", m_DstPort);
    m_Apply = NewButton("m_Apply", "&Apply", "RC_BITMAP_16X16_ACCEPT");
    MakeDefaultButton(m_Apply);

    auto* grid = new QGridLayout(this);
    grid->addWidget(modeLabel, 0, 0);
    grid->addWidget(m_Mode, 0, 1);
    grid->addWidget(m_SrcPortLabel, 1, 0);
    grid->addWidget(m_SrcPort, 1, 1);
    grid->addWidget(m_DstPortLabel, 2, 0);
    grid->addWidget(m_DstPort, 2, 1);
    grid->addWidget(m_Apply, 3, 1, Qt::AlignLeft);
    grid->setRowStretch(4, 1);
    grid->setColumnStretch(2, 1);
    AddInputs({modeLabel, m_Mode, m_SrcPortLabel, m_SrcPort, m_DstPortLabel, m_DstPort});
    AddWriteInputs({m_Apply});
    AddGet<Vesk::TSessionMonitorMirror2Get>(Vesk::kCmdMonitorMirror2Get);

    connect(m_Mode, &QComboBox::activated, this, [this] { EventOnModeChange(); });
    connect(m_SrcPort, &QComboBox::activated, this, [this] { EventOnDstPortChange(); });
    connect(m_DstPort, &QComboBox::activated, this, [this] { EventOnDstPortChange(); });
    connect(m_Apply, &QPushButton::clicked, this, [this] { EventOnApplyClick(); });
}

// The names first: they decide which ports are offered. Their reply does not
// fill the page; the mirror settings' reply does.
int TModuleMonitorMirror2::Refresh(bool)
{
    QuerySelected<Vesk::TSessionPortNameGet>();
    return QuerySelected<Vesk::TSessionMonitorMirror2Get>();
}

namespace {

constexpr int kModes = 4;

// The port list's item of the port; a port the list has no item for (named
// "Port.XX", or beyond the model) gets one showing its number, so that it is
// shown and sent back unless the operator chooses another.
int ItemOf(QComboBox* combo, int port)
{
    if (const int item = combo->findData(port); item >= 0)
        return item;
    combo->addItem(QString("Port.XX (%1)").arg(port + 1), port);
    return combo->count() - 1;
}

} // namespace

void TModuleMonitorMirror2::Fill(Vesk::TDevice* target)
{
    if (!target)
        return;
    const auto* mirror = Vesk::PeekProperty<Vesk::TPropertyMonitorMirror2>(target);
    const auto* names = Vesk::PeekProperty<Vesk::TPropertyPortName>(target);
    const bool namesValid = names && names->valid;
    m_Items.Build(target->GetPortNum(), namesValid ? &names->entries : nullptr);
    m_SrcPort->clear();
    m_DstPort->clear();
    for (int item = 0; item < m_Items.m_RowCount; ++item) {
        m_SrcPort->addItem(Pages::PortCaption(item + 1), m_Items.PortOfRow(item));
        m_DstPort->addItem(Pages::PortCaption(item + 1), m_Items.PortOfRow(item));
    }
    // The ports are known only with the names; without both reads the
    // defaults are shown and Apply stays off.
    const bool complete = mirror && mirror->valid && namesValid;
    Pages::ShowChoice(m_Mode, kModes, complete ? mirror->mode : 0);
    if (complete) {
        m_SrcPort->setCurrentIndex(ItemOf(m_SrcPort, mirror->monitoredPort));
        m_DstPort->setCurrentIndex(ItemOf(m_DstPort, mirror->analysisPort));
    } else {
        m_SrcPort->setCurrentIndex(m_SrcPort->count() > 0 ? 0 : -1);
        m_DstPort->setCurrentIndex(std::min(1, m_DstPort->count() - 1));
    }
    SetReadComplete(complete);
    EventOnModeChange();
}

void TModuleMonitorMirror2::EventOnModeChange()
{
    const bool on = Pages::ChosenValue(m_Mode, kModes) != 0;
    for (QWidget* w : std::initializer_list<QWidget*>{m_SrcPortLabel, m_SrcPort, m_DstPortLabel, m_DstPort})
        w->setEnabled(on);
    if (on)
        EventOnDstPortChange();
    else
        m_Apply->setEnabled(WriteAllowed());
}

// The same port cannot be monitored and analyse itself; nor can a port list
// without ports be sent.
void TModuleMonitorMirror2::EventOnDstPortChange()
{
    m_Apply->setEnabled(WriteAllowed() && m_SrcPort->currentIndex() >= 0 && m_DstPort->currentIndex() >= 0 &&
                        ChosenPort(m_SrcPort) != ChosenPort(m_DstPort));
}

int TModuleMonitorMirror2::ChosenPort(const QComboBox* list) const
{
    return list->currentIndex() >= 0 ? list->currentData().toInt() : -1;
}

void TModuleMonitorMirror2::EventOnApplyClick()
{
    if (!WriteAllowed())
        return;
    Vesk::TMonitorMirror2Record record;
    record.mode = static_cast<Vesk::u8>(Pages::ChosenValue(m_Mode, kModes));
    // With an empty list (a model without shown ports) the port stays 0.
    record.monitoredPort = static_cast<Vesk::u8>(std::max(0, ChosenPort(m_SrcPort)));
    record.analysisPort = static_cast<Vesk::u8>(std::max(0, ChosenPort(m_DstPort)));
    // A port index is the same port on every model: a switch whose model
    // lacks either port gets nothing, even with mirroring off, since the
    // block still carries both.
    Pages::TNamedPorts named;
    named.Add(record.monitoredPort);
    named.Add(record.analysisPort);
    SendEach([&](Vesk::TDevice* device) {
        const QString lacking = named.LackedBy(device);
        return lacking.isEmpty() ? Pages::WriteOf<Vesk::TSessionMonitorMirror2Set>(record) : Pages::LeaveOut(lacking);
    });
}
