/*
 * Builds the central ring page: the shared ring controls with the dual ring hidden, plus one
 * checkbox and two port lists for each central ring. Its port lists offer only the ring-capable
 * ports. A list position maps to a port index through the mask read from the shown target, using
 * PositionOfPort and PortOfPosition. Fill must run before Apply, because it stores that mask and
 * port count in m_Mask and m_PortCount. Apply lays the operator's edits over each switch's read,
 * then adds that switch's own hidden bytes and mask before sending.
 */
#include "pages/redundancy/ModuleRedundancy_CRing.h"

#include "app/api/StringTable.h"
#include "pages/common/PageMessages.h"
#include "pages/common/PortRows.h"
#include "pages/redundancy/RedundancyLocks.h"

#include "protocol/VeskProperty.h"
#include "protocol/features/VeskRedundancyCRing.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include <bit>

namespace {

// Picks the models for which Notify renames the ring checkboxes and Fill locks the ring while RSTP
// mode is on.
bool TarnloopModel(const Vesk::TDevice* device)
{
    const int type = device->GetModelType();
    return type == 3 || type == 4;
}

// The mask's bits of the model's ports.
Vesk::u32 ModelBits(Vesk::u32 mask, int portCount)
{
    // Shifting a 32-bit 1u by 32 is undefined, so 32 or more ports keep the whole mask, and a
    // negative count clamps to an empty mask. Example: mask 0b1101 with 3 ports gives 0b101.
    return portCount >= 32 ? mask : mask & ((1u << std::max(portCount, 0)) - 1);
}

} // namespace

// The list position of a port is the number of capable ports below it. Example: mask 0b1101, 4
// ports, port 3: the bits below port 3 are 0b101, so the position is 2. A port outside
// 0..portCount-1 gives the count of all capable ports, one past the last position.
int TModuleRedundancyCRing::PositionOfPort(Vesk::u32 mask, int portCount, int port)
{
    const Vesk::u32 bits = ModelBits(mask, portCount);
    if (port < 0 || port >= portCount)
        return std::popcount(bits);
    // Port can only reach 32 when the model has more than 32 ports, and the guard keeps the shift
    // defined in that case.
    return std::popcount(port >= 32 ? bits : bits & ((1u << port) - 1));
}

// Walks the capable ports from the lowest one up, counting them, until the requested position is
// reached. Example: mask 0b1101, position 1: the walk sees port 0, then port 2, so it returns 2. A
// negative position, or one past the last capable port, returns portCount.
int TModuleRedundancyCRing::PortOfPosition(Vesk::u32 mask, int portCount, int position)
{
    Vesk::u32 bits = ModelBits(mask, portCount);
    for (int seen = 0; bits != 0 && position >= 0; ++seen) {
        const int port = std::countr_zero(bits);
        if (seen == position)
            return port;
        // Clears the lowest set bit, so the next countr_zero finds the next capable port.
        bits &= bits - 1;
    }
    return portCount;
}

// The dual ring controls are built with the rest and then hidden. The central ring rows are
// appended below the shared grid rows.
TModuleRedundancyCRing::TModuleRedundancyCRing(const TPageContext& context)
    : TRingPage(context, "TModuleRedundancyCRing", LoadStr(100), Pages::TRingForm::Central)
{
    QGridLayout* grid = BuildRingControls(true);
    for (QWidget* w : m_DualRing)
        w->hide();
    int row = grid->rowCount();
    for (std::size_t k = 0; k < m_Central.size(); ++k) {
        const QByteArray n = QByteArray::number(static_cast<int>(k) + 1);
        TCentralRing& c = m_Central[k];
        // The ring number n counts from 1, so the names and captions read ring 1 to ring N.
        c.mode = NewCheck(("m_CentralRingMode" + n).constData(), "Enable Central Ring " + QString::fromLatin1(n));
        c.first = new QComboBox(this);
        c.first->setObjectName(QString::fromLatin1("m_CR" + n + "1stPort"));
        c.second = new QComboBox(this);
        c.second->setObjectName(QString::fromLatin1("m_CR" + n + "2stPort"));
        c.label1 = NewLabel(("m_CR" + n + "Label1").constData(), "1st Ring Port:", c.first);
        c.label2 = NewLabel(("m_CR" + n + "Label2").constData(), "2nd Ring Port:", c.second);
        // Adds both lists to the base's port lists next to the ring's own lists.
        m_PortLists.insert(m_PortLists.end(), {c.first, c.second});
        grid->addWidget(c.mode, row++, 1, 1, 2);
        for (auto [label, list] : {std::pair{c.label1, c.first}, std::pair{c.label2, c.second}}) {
            // The state labels are numbered on from Label8 across every central ring, two per
            // ring, first port and then second. Fill relies on this order when it reads
            // m_CentralStates at 2k and 2k+1.
            QLabel* state =
                NewLabel(("Label" + QByteArray::number(8 + static_cast<int>(m_CentralStates.size()))).constData(),
                         QString(), nullptr);
            m_CentralStates.push_back(state);
            grid->addWidget(label, row, 1);
            grid->addWidget(list, row, 2);
            grid->addWidget(state, row, 3);
            ++row;
        }
        // k is captured by value, so each checkbox switches only its own ring's port controls.
        connect(c.mode, &QCheckBox::clicked, this, [this, k] { EventOnCentralRingClick(static_cast<int>(k)); });
        Watch(c.mode);
        Watch(c.first);
        Watch(c.second);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(m_Apply, 0, Qt::AlignLeft);
    layout->addStretch(1);
    AddRingGet<Vesk::TSessionRedundancyCRingGet>(Vesk::kCmdRedundancyCRingGet);
}

void TModuleRedundancyCRing::Notify(Vesk::TDevice* device, Vesk::u16 code, Vesk::u16 status)
{
    // The base Notify runs after the relabelling, so it sees the new captions.
    if (device && TarnloopModel(device)) {
        m_LegacyMode->setText("Enable Ring");
        m_Master->setText("Enable Ring Master");
    }
    TPage::Notify(device, code, status);
}

// Each fill starts from an unchecked ring and no shown read. A null target leaves only that reset
// and the enable rules.
void TModuleRedundancyCRing::Fill(Vesk::TDevice* target)
{
    ForgetEdits();
    m_LegacyMode->setChecked(false);
    m_ShowsRead = false;
    if (target) {
        const auto* ring = Vesk::PeekProperty<Vesk::TPropertyRedundancyCRing>(target);
        SetReadComplete(ring && ring->valid);
        m_ShowsRead = ring && ring->valid;
        // Without a read the mask is 0, so the lists offer no ports, and PortOfPosition then maps
        // every position to m_PortCount.
        m_Mask = ring ? ring->ringPortMask : 0;
        m_PortCount = target->GetPortNum();
        const int capable = std::popcount(ModelBits(m_Mask, m_PortCount));
        // The lists hold one caption per capable port, so a list index is a position and not a
        // port index.
        SetPortItems(PortCaptions(capable));
        const auto select = [this](QComboBox* list, Vesk::u32 port) {
            SelectPort(list, PositionOfPort(m_Mask, m_PortCount, static_cast<int>(port)));
        };
        // This lambda dereferences ring, so it is called only in the valid branch below. A port
        // past the read's entries leaves its label as it was.
        const auto state = [&](QLabel* label, Vesk::u32 port) {
            if (port < ring->entries.size())
                Pages::ShowRingState(label, ring->entries[port]);
        };
        if (ring && ring->valid) {
            m_LegacyMode->setChecked(ring->enabled != 0);
            m_Master->setChecked(ring->master != 0);
            m_CoupleMode->setChecked(ring->couplingMode != 0);
            m_HomingMode->setChecked(ring->homingMode != 0);
            // This order must match m_StateLabels: label i shows the state of port i of this list.
            const std::pair<QComboBox*, Vesk::u32> ports[] = {{m_1stPort, ring->firstRingPort},
                                                              {m_2ndPort, ring->secondRingPort},
                                                              {m_CouplingPort, ring->couplingPort},
                                                              {m_ControlPort, ring->controlPort},
                                                              {m_HomingPort, ring->homingPort}};
            for (std::size_t i = 0; i < std::size(ports); ++i) {
                select(ports[i].first, ports[i].second);
                state(m_StateLabels[i], ports[i].second);
            }
            for (std::size_t k = 0; k < m_Central.size(); ++k) {
                m_Central[k].mode->setChecked(ring->centralRingEnabled[k] != 0);
                select(m_Central[k].first, ring->centralRingFirstPort[k]);
                select(m_Central[k].second, ring->centralRingSecondPort[k]);
                state(m_CentralStates[2 * k], ring->centralRingFirstPort[k]);
                state(m_CentralStates[2 * k + 1], ring->centralRingSecondPort[k]);
            }
        } else {
            ShowRingOff();
            for (const TCentralRing& c : m_Central)
                c.mode->setChecked(false);
        }
    }
    // The enable rules run after every fill, for a null target as well, so that the controls
    // follow the checkboxes just set.
    EventOnLegacyClick();
    const auto* ring = target ? Vesk::PeekProperty<Vesk::TPropertyRedundancyCRing>(target) : nullptr;
    // This check runs only after the enable rules, because it must override them and keep the ring
    // checkbox disabled.
    if (target && !(ring && ring->valid) && TarnloopModel(target) && Pages::RstpModeOn(target)) {
        // The ring can only be switched on once RSTP is off.
        m_LegacyMode->setEnabled(false);
        SetReadComplete(false);
        Message(" Please disable RSTP first");
    }
}

// Each central ring checkbox follows the ring switch. Its labels and lists are enabled only when
// the ring is on and that checkbox is checked.
void TModuleRedundancyCRing::MoreEnableRules(bool on)
{
    for (std::size_t k = 0; k < m_Central.size(); ++k) {
        m_Central[k].mode->setEnabled(on);
        const bool ports = on && m_Central[k].mode->isChecked();
        for (QWidget* w : std::initializer_list<QWidget*>{m_Central[k].label1, m_Central[k].first, m_Central[k].label2,
                                                          m_Central[k].second})
            w->setEnabled(ports);
    }
}

void TModuleRedundancyCRing::EventOnCentralRingClick(int ring)
{
    // ring is always the index captured in the constructor, so it lies within m_Central.
    const TCentralRing& c = m_Central[static_cast<std::size_t>(ring)];
    for (QWidget* w : std::initializer_list<QWidget*>{c.label1, c.first, c.label2, c.second})
        w->setEnabled(c.mode->isChecked());
}

void TModuleRedundancyCRing::EventOnApplyClick()
{
    // The ports the operator chose name the target's ring-capable ports;
    // what the operator did not change goes as the target's read holds it.
    const auto port = [this](const QComboBox* list, Vesk::u32 base) {
        // An untouched list, or one with nothing selected, sends the value read from that switch.
        // An edited list sends the port at that position under the shown target's mask.
        if (!Edited(list) || list->currentIndex() < 0)
            return static_cast<Vesk::u8>(base);
        return static_cast<Vesk::u8>(PortOfPosition(m_Mask, m_PortCount, list->currentIndex()));
    };
    const auto build = [&](const Vesk::TPropertyRedundancyCRing& base, Pages::TPortClash& clash) {
        Vesk::TRedundancyCRingRecord r;
        r.enabled = FlagOf(m_LegacyMode, base.enabled);
        r.master = FlagOf(m_Master, base.master);
        r.firstRingPort = port(m_1stPort, base.firstRingPort);
        r.secondRingPort = port(m_2ndPort, base.secondRingPort);
        r.couplingMode = FlagOf(m_CoupleMode, base.couplingMode);
        r.controlPort = port(m_ControlPort, base.controlPort);
        r.couplingPort = port(m_CouplingPort, base.couplingPort);
        r.homingMode = FlagOf(m_HomingMode, base.homingMode);
        r.homingPort = port(m_HomingPort, base.homingPort);
        for (std::size_t k = 0; k < m_Central.size(); ++k) {
            r.centralRingEnabled[k] = FlagOf(m_Central[k].mode, base.centralRingEnabled[k]);
            r.centralRingFirstPort[k] = port(m_Central[k].first, base.centralRingFirstPort[k]);
            r.centralRingSecondPort[k] = port(m_Central[k].second, base.centralRingSecondPort[k]);
        }
        // A disabled ring sends its ports without any clash check.
        if (!r.enabled)
            return r;
        // Only the ports that are in use take part in the clash check: the ring pair always, the
        // control and coupling ports only in coupling mode, the homing port only in homing mode,
        // and each central pair only when that ring is on.
        clash.Add(r.firstRingPort);
        clash.Add(r.secondRingPort);
        if (r.couplingMode) {
            clash.Add(r.controlPort);
            clash.Add(r.couplingPort);
        }
        if (r.homingMode)
            clash.Add(r.homingPort);
        for (std::size_t k = 0; k < m_Central.size(); ++k)
            if (r.centralRingEnabled[k]) {
                clash.Add(r.centralRingFirstPort[k]);
                clash.Add(r.centralRingSecondPort[k]);
            }
        return r;
    };
    // Port indexes are those of the target's model: a switch of another
    // port count gets nothing. Bytes 21 to 28, which no control shows, are
    // each switch's own; the port states are the switch's to report, zeros
    // go with the change.
    const int count = m_PortCount;
    // One zero state byte per port of the shown target. An empty vector when the count is
    // negative.
    const std::vector<Vesk::u8> states(static_cast<std::size_t>(std::max(count, 0)), 0);
    SendRing<Vesk::TPropertyRedundancyCRing>(
        build, [&](Vesk::TDevice* device, Vesk::TRedundancyCRingRecord record) -> Pages::TWriteFor {
            const auto* own = Pages::ValidProperty<Vesk::TPropertyRedundancyCRing>(device);
            // A switch with no valid read of its own gets nothing, because its hidden bytes and
            // mask are unknown.
            if (!own)
                return Pages::LeaveOut(Pages::kLeftNotRead);
            record.byte21Flag = own->byte21Flag;
            record.byte22Value = static_cast<Vesk::u8>(own->byte22Value);
            record.byte23Value = static_cast<Vesk::u8>(own->byte23Value);
            record.byte24Value = static_cast<Vesk::u8>(own->byte24Value);
            for (int i = 0; i < 4; ++i)
                record.ringPortMask[i] = static_cast<Vesk::u8>(own->ringPortMask >> (24 - 8 * i));
            return Pages::WriteOf<Vesk::TSessionRedundancyCRingSet>(record, states.data(), count);
        });
}
