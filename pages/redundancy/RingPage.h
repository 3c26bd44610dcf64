// What the three ring pages share: the ring, coupling, dual-homing and dual
// ring controls with their enable rules, the per-port state labels of the
// forms that report them, and the test that no port serves two roles.
#pragma once

#include "pages/common/Page.h"
#include "pages/common/PageMessages.h"

#include "protocol/features/VeskRedundancyRing.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <bitset>
#include <set>
#include <utility>
#include <vector>

class QGridLayout;

namespace Pages {

// Port indexes already given a role; a port named again clashes.
class TPortClash {
public:
    void Add(Vesk::u32 port);
    bool Clashed() const { return m_Clashed; }

private:
    // Record port fields are one byte wide; anything wider is its low byte.
    std::bitset<256> m_Used;
    bool m_Clashed = false;
};

// "LINKDOWN", "FORWARDING", "BLOCKING" of a ring port state; empty for a
// value that names none of them (the label then keeps its text).
QString RingStateText(Vesk::u32 state);
// Sets a state label unless the value names no state.
void ShowRingState(QLabel* label, Vesk::u32 state);

class TRingPage : public TPage {
public:
    TRingPage(const TPageContext& context, const QString& className, const QString& title);

    void EventOnLegacyClick();
    void EventOnCoupleModeClick();
    void EventOnHomingModeClick();
    void EventOnDualingModeClick();
    virtual void EventOnApplyClick() = 0;

protected:
    // The controls in a grid; the state labels (Label1 to Label5 beside the
    // ring, coupling, control and homing lists; Label6, Label7 beside the
    // dual ring lists) only when the form reports port states.
    QGridLayout* BuildRingControls(bool stateLabels);
    // Rules a form adds to the ring's enable rules (central rings).
    virtual void MoreEnableRules(bool) {}

    // Every port list with the same items.
    void SetPortItems(const QStringList& items);
    // "Port.%02d" of 1 to count.
    static QStringList PortCaptions(int count);
    // The ring, coupling and homing controls from the settings (ports as
    // list indexes).
    void ShowRing(const Vesk::TRingSettings& ring);
    // Every check box but the ring's own unchecked, every list at its first item.
    void ShowRingOff();
    void SelectPort(QComboBox* list, int index);
    // A list's choice as a record byte (no choice: 0xFF).
    static Vesk::u8 PortByte(const QComboBox* list) { return static_cast<Vesk::u8>(list->currentIndex()); }
    // The nine leading fields of a switch's ring record: what the operator
    // changed from the controls (an option's ports only while the ring and
    // the option are on), everything else as the switch's own read gave
    // it. The ports of the options that are on go to the clash test in the
    // order it names them.
    Vesk::TRingRecord ReadRing(const Vesk::TRingSettings& kept, TPortClash& clash) const;

    // Whether the operator changed the control since the last fill; Fill
    // forgets the changes, and controls a form adds are watched with Watch.
    bool Edited(const QWidget* control) const { return m_Edited.count(control) != 0; }
    void ForgetEdits() { m_Edited.clear(); }
    void Watch(QCheckBox* check);
    void Watch(QComboBox* list);
    // A flag as the operator set it, else as read.
    Vesk::u8 FlagOf(const QCheckBox* check, Vesk::u32 kept) const;
    // A list's port index when the operator chose one, else as read.
    Vesk::u8 PortOf(const QComboBox* list, Vesk::u32 kept) const;

    // Builds each selected switch's record from its own valid read P (a
    // switch without one is left out); a port used twice on any of them
    // shows "Duplicated Ports!" once and nothing is sent, else each record
    // is handed to `send` with its switch.
    template <class P, class Build, class Send>
    void SendRingRecords(Build build, Send send);

    QCheckBox* m_LegacyMode;
    QCheckBox* m_Master;
    QLabel* m_Label2;
    QComboBox* m_1stPort;
    QLabel* m_Label3;
    QComboBox* m_2ndPort;
    QCheckBox* m_CoupleMode;
    QLabel* m_Label4;
    QComboBox* m_CouplingPort;
    QLabel* m_Label5;
    QComboBox* m_ControlPort;
    QCheckBox* m_HomingMode;
    QLabel* m_Label6;
    QComboBox* m_HomingPort;
    QCheckBox* m_DoulRingMode;
    QLabel* m_DR1;
    QComboBox* m_DR1stPort;
    QLabel* m_DR2;
    QComboBox* m_DR2stPort;
    QPushButton* m_Apply;
    // Label1 ... Label7 where the form has them.
    std::vector<QLabel*> m_StateLabels;
    std::vector<QComboBox*> m_PortLists;
    // The dual ring group, for forms that hide it.
    std::vector<QWidget*> m_DualRing;

private:
    std::set<const QWidget*> m_Edited;
};

template <class P, class Build, class Send>
void TRingPage::SendRingRecords(Build build, Send send)
{
    if (!WriteAllowed())
        return;
    using TRecord = decltype(build(std::declval<const P&>(), std::declval<TPortClash&>()));
    std::vector<std::pair<Vesk::TDevice*, TRecord>> records;
    bool clashed = false;
    for (Vesk::TDevice* device : TargetDevices()) {
        const P* read = Vesk::PeekProperty<P>(device);
        if (!read || !read->valid)
            continue;
        TPortClash clash;
        records.emplace_back(device, build(*read, clash));
        clashed = clashed || clash.Clashed();
    }
    if (clashed) {
        Message(kDuplicatedPorts);
        return;
    }
    for (const auto& [device, record] : records)
        send(device, record);
}

} // namespace Pages
