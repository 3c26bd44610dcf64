/*
 * Shared machinery for the ring pages: the ring controls in a grid, their enable rules, showing a
 * read ring and building the record to send. Every check box and port list is watched. In
 * ReadRing, only the controls the operator has touched replace the switch's own read values, so
 * untouched fields go back as each switch read them. TPortClash collects the ports an enabled ring
 * uses and flags any port used twice. Refresh starts the RSTP Get through QueryOfForm before the
 * base refresh.
 */
#include "pages/redundancy/RingPage.h"

#include "pages/common/PortRows.h"

#include "protocol/features/VeskRedundancyRstp.h"

#include <QGridLayout>

namespace Pages {

void TPortClash::Add(Vesk::u32 port)
{
    // Only the low 8 bits of the port are used, so port 257 counts as port 1. A second Add of the
    // same port marks a clash, and the mark stays set.
    const std::size_t bit = port & 0xFFu;
    if (m_Used.test(bit))
        m_Clashed = true;
    m_Used.set(bit);
}

QString RingStateText(Vesk::u32 state)
{
    switch (state) {
    case Vesk::kRingPortLinkDown: return QStringLiteral("LINKDOWN");
    case Vesk::kRingPortForwarding: return QStringLiteral("FORWARDING");
    case Vesk::kRingPortBlocking: return QStringLiteral("BLOCKING");
    // Other states give empty text, and ShowRingState then leaves the label unchanged.
    default: return {};
    }
}

void ShowRingState(QLabel* label, Vesk::u32 state)
{
    if (const QString text = RingStateText(state); !text.isEmpty())
        label->setText(text);
}

TRingPage::TRingPage(const TPageContext& context, const QString& className, const QString& title, TRingForm form)
    : TPage(context, className, title), m_Form(form)
{
}

int TRingPage::Refresh(bool flag)
{
    QueryOfForm<Vesk::TSessionRedundancyRstpGet>();
    return TPage::Refresh(flag);
}

QGridLayout* TRingPage::BuildRingControls(bool stateLabels)
{
    // Each port list made here is also kept in m_PortLists, so SetPortItems, ShowRingOff and Watch
    // reach all seven lists.
    const auto list = [this](const char* name) {
        auto* combo = new QComboBox(this);
        combo->setObjectName(name);
        m_PortLists.push_back(combo);
        return combo;
    };
    m_LegacyMode = NewCheck("m_LegacyMode", GetTitle());
    m_Master = NewCheck("m_Master", "Ring Master");
    m_1stPort = list("m_1stPort");
    m_Label2 = NewLabel("m_Label2", "1st Ring Port:", m_1stPort);
    m_2ndPort = list("m_2ndPort");
    m_Label3 = NewLabel("m_Label3", "2nd Ring Port:", m_2ndPort);
    m_CoupleMode = NewCheck("m_CoupleMode", "&Coupling Ring");
    m_CouplingPort = list("m_CouplingPort");
    m_Label4 = NewLabel("m_Label4", "Coupling Port:", m_CouplingPort);
    m_ControlPort = list("m_ControlPort");
    m_Label5 = NewLabel("m_Label5", "Control Port:", m_ControlPort);
    m_HomingMode = NewCheck("m_HomingMode", "Dual &Homing");
    m_HomingPort = list("m_HomingPort");
    m_Label6 = NewLabel("m_Label6", "Homing Port:", m_HomingPort);
    m_DoulRingMode = NewCheck("m_DoulRingMode", "Enable &Dual Ring");
    m_DR1stPort = list("m_DR1stPort");
    m_DR1 = NewLabel("m_DR1", "1st Ring Port:", m_DR1stPort);
    m_DR2stPort = list("m_DR2stPort");
    m_DR2 = NewLabel("m_DR2", "2nd Ring Port:", m_DR2stPort);
    m_DualRing = {m_DoulRingMode, m_DR1, m_DR1stPort, m_DR2, m_DR2stPort};
    m_Apply = NewButton("m_Apply", "&Apply", "RC_BITMAP_16X16_ACCEPT");
    MakeDefaultButton(m_Apply);

    auto* grid = new QGridLayout;
    int row = 0;
    // Puts a label and its list on the next row. When stateLabels is set, it also adds a state
    // label in column 3 and keeps it in m_StateLabels in row order.
    const auto portRow = [&](QLabel* label, QComboBox* combo, const char* stateName) {
        grid->addWidget(label, row, 1);
        grid->addWidget(combo, row, 2);
        if (stateLabels) {
            QLabel* state = NewLabel(stateName, QString(), nullptr);
            m_StateLabels.push_back(state);
            grid->addWidget(state, row, 3);
        }
        ++row;
    };
    grid->addWidget(m_LegacyMode, row++, 0, 1, 3);
    grid->addWidget(m_Master, row++, 1, 1, 2);
    portRow(m_Label2, m_1stPort, "Label1");
    portRow(m_Label3, m_2ndPort, "Label2");
    grid->addWidget(m_CoupleMode, row++, 1, 1, 2);
    portRow(m_Label4, m_CouplingPort, "Label3");
    portRow(m_Label5, m_ControlPort, "Label4");
    grid->addWidget(m_HomingMode, row++, 1, 1, 2);
    portRow(m_Label6, m_HomingPort, "Label5");
    grid->addWidget(m_DoulRingMode, row++, 1, 1, 2);
    portRow(m_DR1, m_DR1stPort, "Label6");
    portRow(m_DR2, m_DR2stPort, "Label7");
    // Indices 5 and 6 are the state labels of the two dual-ring rows, made by the sixth and
    // seventh portRow calls.
    if (stateLabels) {
        m_DualRing.push_back(m_StateLabels[5]);
        m_DualRing.push_back(m_StateLabels[6]);
    }
    grid->setColumnMinimumWidth(0, 16);
    grid->setColumnStretch(4, 1);

    connect(m_LegacyMode, &QCheckBox::clicked, this, [this] { EventOnLegacyClick(); });
    connect(m_CoupleMode, &QCheckBox::clicked, this, [this] { EventOnCoupleModeClick(); });
    connect(m_HomingMode, &QCheckBox::clicked, this, [this] { EventOnHomingModeClick(); });
    connect(m_DoulRingMode, &QCheckBox::clicked, this, [this] { EventOnDualingModeClick(); });
    connect(m_Apply, &QPushButton::clicked, this, [this] { EventOnApplyClick(); });
    // Watching records edits, so ReadRing sends only the controls that changed. In Qt, clicked and
    // activated fire only on user action, not on the setChecked and setCurrentIndex calls in
    // ShowRing.
    for (QCheckBox* check : {m_LegacyMode, m_Master, m_CoupleMode, m_HomingMode, m_DoulRingMode})
        Watch(check);
    for (QComboBox* combo : m_PortLists)
        Watch(combo);
    AddInputs({m_LegacyMode});
    AddWriteInputs({m_Apply});
    return grid;
}

namespace {

void SetEnabled(std::initializer_list<QWidget*> controls, bool on)
{
    for (QWidget* w : controls)
        w->setEnabled(on);
}

} // namespace

void TRingPage::EventOnLegacyClick()
{
    const bool on = m_LegacyMode->isChecked();
    // With the ring off, every dependent control is disabled. With it on, each option's ports
    // follow that option's check box. MoreEnableRules is then called with the same state.
    SetEnabled({m_Master, m_Label2, m_1stPort, m_Label3, m_2ndPort, m_CoupleMode, m_HomingMode, m_DoulRingMode}, on);
    SetEnabled({m_Label4, m_CouplingPort, m_Label5, m_ControlPort}, on && m_CoupleMode->isChecked());
    SetEnabled({m_Label6, m_HomingPort}, on && m_HomingMode->isChecked());
    SetEnabled({m_DR1, m_DR1stPort, m_DR2, m_DR2stPort}, on && m_DoulRingMode->isChecked());
    MoreEnableRules(on);
}

void TRingPage::EventOnCoupleModeClick()
{
    SetEnabled({m_Label4, m_CouplingPort, m_Label5, m_ControlPort}, m_CoupleMode->isChecked());
}

void TRingPage::EventOnHomingModeClick() { SetEnabled({m_Label6, m_HomingPort}, m_HomingMode->isChecked()); }

void TRingPage::EventOnDualingModeClick()
{
    SetEnabled({m_DR1, m_DR1stPort, m_DR2, m_DR2stPort}, m_DoulRingMode->isChecked());
}

void TRingPage::SetPortItems(const QStringList& items)
{
    for (QComboBox* list : m_PortLists) {
        list->clear();
        list->addItems(items);
    }
}

// Captions for ports 1 to count. A count of zero or less gives an empty list.
QStringList TRingPage::PortCaptions(int count)
{
    QStringList items;
    for (int port = 1; port <= count; ++port)
        items << PortCaption(port);
    return items;
}

void TRingPage::ShowRing(const Vesk::TRingSettings& ring)
{
    // m_RingShownOff keeps the ring box unchecked even when the read ring is on.
    m_LegacyMode->setChecked(ring.enabled != 0 && !m_RingShownOff);
    m_Master->setChecked(ring.master != 0);
    // Port fields are list indices. An out-of-range value leaves the list with no selection.
    SelectPort(m_1stPort, static_cast<int>(ring.firstRingPort));
    SelectPort(m_2ndPort, static_cast<int>(ring.secondRingPort));
    m_CoupleMode->setChecked(ring.couplingMode != 0);
    SelectPort(m_CouplingPort, static_cast<int>(ring.couplingPort));
    SelectPort(m_ControlPort, static_cast<int>(ring.controlPort));
    m_HomingMode->setChecked(ring.homingMode != 0);
    SelectPort(m_HomingPort, static_cast<int>(ring.homingPort));
}

void TRingPage::ShowRingOff()
{
    for (QCheckBox* check : {m_Master, m_CoupleMode, m_HomingMode, m_DoulRingMode})
        check->setChecked(false);
    for (QComboBox* list : m_PortLists)
        list->setCurrentIndex(list->count() > 0 ? 0 : -1);
}

void TRingPage::SelectPort(QComboBox* list, int index)
{
    list->setCurrentIndex(index >= 0 && index < list->count() ? index : -1);
}

void TRingPage::Watch(QCheckBox* check)
{
    connect(check, &QCheckBox::clicked, this, [this, check] { m_Edited.insert(check); });
}

void TRingPage::Watch(QComboBox* list)
{
    connect(list, &QComboBox::activated, this, [this, list] { m_Edited.insert(list); });
}

// An untouched check box sends the base value, truncated to a byte.
Vesk::u8 TRingPage::FlagOf(const QCheckBox* check, Vesk::u32 base) const
{
    if (Edited(check))
        return check->isChecked() ? 1 : 0;
    return static_cast<Vesk::u8>(base);
}

Vesk::u8 TRingPage::PortOf(const QComboBox* list, Vesk::u32 base) const
{
    // A touched list with no selection still sends the base port.
    return Edited(list) && list->currentIndex() >= 0 ? PortByte(list) : static_cast<Vesk::u8>(base);
}

Vesk::TRingRecord TRingPage::ReadRing(const Vesk::TRingSettings& base, TPortClash& clash) const
{
    // The ports of a switched-off ring or option go as the lists show them
    // too: switching an option off does not lose its ports.
    Vesk::TRingRecord r;
    r.enabled = FlagOf(m_LegacyMode, base.enabled);
    r.master = FlagOf(m_Master, base.master);
    r.couplingMode = FlagOf(m_CoupleMode, base.couplingMode);
    r.homingMode = FlagOf(m_HomingMode, base.homingMode);
    r.firstRingPort = PortOf(m_1stPort, base.firstRingPort);
    r.secondRingPort = PortOf(m_2ndPort, base.secondRingPort);
    r.controlPort = PortOf(m_ControlPort, base.controlPort);
    r.couplingPort = PortOf(m_CouplingPort, base.couplingPort);
    r.homingPort = PortOf(m_HomingPort, base.homingPort);
    // A disabled ring adds nothing to the clash check. The coupling and homing options add their
    // ports only while each option is on, so the ports of switched-off options may repeat without
    // a clash.
    if (!r.enabled)
        return r;
    clash.Add(r.firstRingPort);
    clash.Add(r.secondRingPort);
    if (r.couplingMode) {
        clash.Add(r.controlPort);
        clash.Add(r.couplingPort);
    }
    if (r.homingMode)
        clash.Add(r.homingPort);
    return r;
}

} // namespace Pages
