// What the three ring pages share: the ring, coupling, dual-homing and dual
// ring controls with their enable rules, the per-port state labels of the
// forms that report them, the test that no port serves two roles, and the
// ring form each page reads and writes: a selected switch of another form is
// neither read nor written.
#pragma once

#include "pages/common/Page.h"
#include "pages/common/PageMessages.h"
#include "pages/redundancy/RedundancyLocks.h"

#include "protocol/features/VeskRedundancyRing.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <bitset>
#include <memory>
#include <set>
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
    TRingPage(const TPageContext& context, const QString& className, const QString& title, TRingForm form);

    // On each selected switch of the page's ring form its RSTP settings
    // first (the lock reads them when the ring is shown), then the page's
    // ring read; the number of ring reads started.
    int Refresh(bool flag) override;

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
    // The page's ring read S, whose reply code is `replyCode`.
    template <class S>
    void AddRingGet(Vesk::u16 replyCode)
    {
        AddGetQuery(replyCode, [this] { return QueryOfForm<S>(); });
    }
    // Rules a form adds to the ring's enable rules (central rings).
    virtual void MoreEnableRules(bool) {}
    // Whether the page keeps the ring off a switch that runs RSTP.
    virtual bool RstpLocks() const { return true; }
    // What the switch's model lacks for the form's record (empty when it
    // fits): named before the lock and the reads.
    virtual QString ModelCause(Vesk::TDevice*) const { return {}; }

    // Every port list with the same items.
    void SetPortItems(const QStringList& items);
    // "Port.%02d" of 1 to count.
    static QStringList PortCaptions(int count);
    // The ring, coupling and homing controls from the settings (ports as
    // list indexes); the ring unchecked while m_RingShownOff.
    void ShowRing(const Vesk::TRingSettings& ring);
    // Every check box but the ring's own unchecked, every list at its first item.
    void ShowRingOff();
    void SelectPort(QComboBox* list, int index);
    // A list's choice as a record byte (no choice: 0xFF).
    static Vesk::u8 PortByte(const QComboBox* list) { return static_cast<Vesk::u8>(list->currentIndex()); }
    // The nine leading fields of a ring record: what the controls show
    // where the operator changed it, else as `base` holds it (the shown
    // switch's read, so a value no control shows exactly goes back as
    // read). The ports of the options that are on go to the clash test in
    // the order it names them.
    Vesk::TRingRecord ReadRing(const Vesk::TRingSettings& base, TPortClash& clash) const;

    // Whether the operator changed the control since the last fill; Fill
    // forgets the changes, and controls a form adds are watched with Watch.
    bool Edited(const QWidget* control) const { return m_Edited.count(control) != 0; }
    void ForgetEdits() { m_Edited.clear(); }
    void Watch(QCheckBox* check);
    void Watch(QComboBox* list);
    // A flag as the operator set it, else as `base` holds it.
    Vesk::u8 FlagOf(const QCheckBox* check, Vesk::u32 base) const;
    // A list's port index when the operator chose one, else as `base` holds it.
    Vesk::u8 PortOf(const QComboBox* list, Vesk::u32 base) const;

    // Sends the ring as the page shows it, the same record to every
    // selected switch. `build(base, clash)` makes the record, taking what
    // the operator did not change from `base`: the target's read P (with
    // the ring off while it is shown off for RSTP) while the page shows it,
    // else the defaults the page shows. A port in two roles: "Duplicated
    // Ports!" and nothing is sent. A switch of another ring form (its
    // model's page set has another ring page, or none) is left out, named,
    // and so is one whose model does not fit (ModelCause); so is, when the
    // record has the ring on, one whose own read shows RSTP on or was not
    // made. `make(device, record)` gives the write (or leaves out a switch
    // whose own read it needs and lacks).
    template <class P, class Build, class Make>
    void SendRing(Build build, Make make);

    // Whether the last fill showed the target's ring (else a fallback).
    bool m_ShowsRead = false;
    // Whether it showed that ring off because the target runs RSTP: the
    // ports and options stay as the switch holds them, so that Apply left
    // alone gives them back.
    bool m_RingShownOff = false;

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
    // Starts S on each selected switch of the page's ring form.
    template <class S>
    int QueryOfForm();

    TRingForm m_Form;
    std::set<const QWidget*> m_Edited;
};

template <class S>
int TRingPage::QueryOfForm()
{
    Vesk::TDeviceList own = TargetDevices();
    std::erase_if(own, [this](const Vesk::TDevice* device) { return OwnRingForm(device) != m_Form; });
    return StartOnDevices(
        own, [] { return std::make_unique<S>(); }, nullptr);
}

template <class P, class Build, class Make>
void TRingPage::SendRing(Build build, Make make)
{
    if (!WriteAllowed())
        return;
    const P fallback{};
    const P* read = m_ShowsRead ? ValidProperty<P>(TargetDevice()) : &fallback;
    if (!read)
        return;
    P shown = *read;
    if (m_RingShownOff)
        shown.enabled = 0;
    TPortClash clash;
    const auto record = build(shown, clash);
    if (clash.Clashed()) {
        Message(kDuplicatedPorts);
        return;
    }
    SendEach([&](Vesk::TDevice* device) -> TWriteFor {
        TLeaveCauses causes;
        causes.Model(OwnRingForm(device) != m_Form ? kLeftOtherRingForm : QString()).Model(ModelCause(device));
        if (record.enabled && RstpLocks())
            causes.Lock(RstpLock(device), kLockRstp);
        if (const QString why = causes.Cause(); !why.isEmpty())
            return LeaveOut(why);
        return make(device, record);
    });
}

} // namespace Pages
