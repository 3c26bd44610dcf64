#include "pages/monitoring/ModuleMonitor_Mirror2.h"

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
    AddInputs({modeLabel, m_Mode, m_SrcPortLabel, m_SrcPort, m_DstPortLabel, m_DstPort, m_Apply});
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
        m_SrcPort->addItem(Pages::PortCaption(item + 1));
        m_DstPort->addItem(Pages::PortCaption(item + 1));
    }
    // A reported port without an item (hidden, or beyond the lists) is shown
    // as the defaults are: never a read outside the maps.
    const auto itemOf = [this](Vesk::i32 port) {
        return port >= 0 && port < Pages::kMaxPorts ? m_Items.m_PortRows[static_cast<std::size_t>(port)] : -1;
    };
    int mode = 0, src = 0, dst = 1;
    if (mirror && mirror->valid && namesValid && itemOf(mirror->monitoredPort) >= 0 &&
        itemOf(mirror->analysisPort) >= 0) {
        mode = mirror->mode;
        src = itemOf(mirror->monitoredPort);
        dst = itemOf(mirror->analysisPort);
    }
    m_Mode->setCurrentIndex(mode);
    m_SrcPort->setCurrentIndex(src < m_SrcPort->count() ? src : -1);
    m_DstPort->setCurrentIndex(dst < m_DstPort->count() ? dst : m_DstPort->count() - 1);
    EventOnModeChange();
}

void TModuleMonitorMirror2::EventOnModeChange()
{
    const bool on = m_Mode->currentIndex() != 0;
    for (QWidget* w : std::initializer_list<QWidget*>{m_SrcPortLabel, m_SrcPort, m_DstPortLabel, m_DstPort})
        w->setEnabled(on);
    if (on)
        EventOnDstPortChange();
    else
        m_Apply->setEnabled(true);
}

// The same port cannot be monitored and analyse itself; nor can a port list
// without ports be sent.
void TModuleMonitorMirror2::EventOnDstPortChange()
{
    m_Apply->setEnabled(m_SrcPort->currentIndex() >= 0 && m_DstPort->currentIndex() >= 0 &&
                        m_SrcPort->currentIndex() != m_DstPort->currentIndex());
}

int TModuleMonitorMirror2::ChosenPort(const QComboBox* list) const { return m_Items.PortOfRow(list->currentIndex()); }

void TModuleMonitorMirror2::EventOnApplyClick()
{
    Vesk::TMonitorMirror2Record record;
    record.mode = static_cast<Vesk::u8>(m_Mode->currentIndex());
    // With an empty list (a model without shown ports) the port stays 0.
    record.monitoredPort = static_cast<Vesk::u8>(std::max(0, ChosenPort(m_SrcPort)));
    record.analysisPort = static_cast<Vesk::u8>(std::max(0, ChosenPort(m_DstPort)));
    SendToSelected<Vesk::TSessionMonitorMirror2Set>(record);
}
