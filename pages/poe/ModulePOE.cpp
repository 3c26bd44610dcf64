/*
 * Runs the "POE" page. It shows four read-only values, an editable system power limit, three
 * editable flags and a read-only start flag. Fill loads them from the switch's POE property and
 * remembers the flag bytes as read. Every edit of the limit re-runs UpdateApply. Apply parses the
 * limit, combines each flag with its read byte through KeptFlag, and sends one record to every
 * selected switch.
 */
#include "pages/poe/ModulePOE.h"

#include "pages/common/KeptChoice.h"
#include "pages/common/PortLists.h"

#include "protocol/VeskProperty.h"
#include "protocol/features/VeskPoe.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The limit travels in 16 bits.
constexpr int kMaxLimit = 0xFFFF;

} // namespace

TModulePOE::TModulePOE(const TPageContext& context) : TPage(context, "TModulePOE", "POE")
{
    Label1 = NewLabel("Label1", "0", nullptr);
    Label2 = NewLabel("Label2", "0", nullptr);
    Label3 = NewLabel("Label3", "0", nullptr);
    Label4 = NewLabel("Label4", "0", nullptr);
    Edit1 = NewEdit("Edit1");
    Edit1->setText("0");
    CheckBox1 = NewCheck("CheckBox1", QString());
    CheckBox2 = NewCheck("CheckBox2", QString());
    CheckBox3 = NewCheck("CheckBox3", QString());
    CheckBox4 = NewCheck("CheckBox4", QString());
    // Start is display only: it is left out of AddInputs below and is never written into the
    // record.
    CheckBox4->setEnabled(false);
    m_Apply = NewButton("m_Apply", "&Apply", "RC_BITMAP_16X16_ACCEPT");
    MakeDefaultButton(m_Apply);

    // Captions pair with values by array position, not by name: row 0 "Maximum Power Available"
    // shows Label2 and row 4 "Firmware Version:" shows Label1. Both arrays must change together.
    QLabel* captions[] = {NewLabel("m_Label1", "Maximum Power Available", nullptr),
                          NewLabel("m_Label2", "Actual Power Consumption", nullptr),
                          NewLabel("m_Label3", "System Power Limit", Edit1),
                          NewLabel("m_Label4", "Main Supply Voltage", nullptr),
                          NewLabel("m_Label5", "Firmware Version:", nullptr),
                          NewLabel("m_Label6", "Port Knockoff Disabled:", CheckBox1),
                          NewLabel("m_Label7", "AC Disconnect:", CheckBox2),
                          NewLabel("m_Label9", "Capacitive Detection:", CheckBox3),
                          NewLabel("m_Label8", "Start:", CheckBox4)};
    QLabel* watts = NewLabel("Label5", "W", nullptr);
    QWidget* values[] = {Label2, Label3, Edit1, Label4, Label1, CheckBox1, CheckBox2, CheckBox3, CheckBox4};
    auto* grid = new QGridLayout(this);
    for (int row = 0; row < 9; ++row) {
        grid->addWidget(captions[row], row, 0);
        grid->addWidget(values[row], row, 1);
    }
    // The "W" unit sits beside the limit edit in row 2.
    grid->addWidget(watts, 2, 2);
    grid->addWidget(m_Apply, 9, 1, Qt::AlignRight);
    // The stretch on column 3 and row 10 keeps the grid packed at the top left.
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(10, 1);

    AddInputs({captions[0], captions[1], captions[2], captions[3], captions[4], captions[5], captions[6], captions[7],
               captions[8], Label1, Label2, Label3, Label4, watts, Edit1, CheckBox1, CheckBox2, CheckBox3});
    AddWriteInputs({m_Apply});
    AddGet<Vesk::TSessionPOEGet>(Vesk::kCmdPOEGet);
    connect(Edit1, &QLineEdit::textChanged, this, [this] { UpdateApply(); });
    connect(m_Apply, &QPushButton::clicked, this, [this] { EventOnApplyClick(); });
}

void TModulePOE::Fill(Vesk::TDevice* target)
{
    hide();
    // A null target returns before any field is touched, so they keep their last values and Apply
    // is not re-evaluated.
    if (!target)
        return;
    const auto* poe = Vesk::PeekProperty<Vesk::TPropertyPOE>(target);
    // Cleared first so that after an invalid read the kept flags are zero.
    m_ReadFlags = {};
    if (poe && poe->valid) {
        m_ReadFlags = {poe->portKnockoffDisabled, poe->acDisconnect, poe->capacitiveDetection};
        // The values are converted to int so that arg formats them as numbers, e.g. 60 becomes
        // "60W".
        Label2->setText(QString("%1W").arg(int{poe->maxPowerAvailable}));
        Label3->setText(QString("%1W").arg(int{poe->actualConsumption}));
        Edit1->setText(QString::number(poe->systemPowerLimit));
        Label4->setText(QString("%1dV").arg(int{poe->mainSupplyVoltage}));
        // Major 2 and minor 5 show as "2.5".
        Label1->setText(QString("%1.%2").arg(int{poe->firmwareMajor}).arg(int{poe->firmwareMinor}));
        CheckBox1->setChecked(poe->portKnockoffDisabled);
        CheckBox2->setChecked(poe->acDisconnect);
        CheckBox3->setChecked(poe->capacitiveDetection);
        CheckBox4->setChecked(poe->start);
    } else {
        for (QLabel* value : {Label1, Label2, Label3, Label4})
            value->setText("0");
        Edit1->setText("0");
        for (QCheckBox* check : {CheckBox1, CheckBox2, CheckBox3, CheckBox4})
            check->setChecked(false);
    }
    // The read counts as complete only with a valid property.
    SetReadComplete(poe && poe->valid);
    UpdateApply();
}

// A whole number the 16-bit field cannot hold keeps Apply disabled rather
// than being cut; other text is answered on Apply.
void TModulePOE::UpdateApply()
{
    int limit = 0;
    // outside is true only when the text parses: "70000" parses above 65535 and disables Apply,
    // while "abc" does not parse and leaves Apply as write access allows.
    const bool outside = PortPages::ParseInt(Edit1->text(), limit) && (limit < 0 || limit > kMaxLimit);
    m_Apply->setEnabled(WriteAllowed() && !outside);
}

void TModulePOE::EventOnApplyClick()
{
    if (!WriteAllowed())
        return;
    int limit = 0;
    if (!PortPages::ParseInt(Edit1->text(), limit)) {
        Message(PortPages::NotAnInteger(Edit1->text()));
        return;
    }
    // An in-range check is also made here because Apply can be clicked before the text changes
    // again; out-of-range values are dropped without a message.
    if (limit < 0 || limit > kMaxLimit)
        return;
    Vesk::TPOERecord record;
    record.systemPowerLimit = static_cast<Vesk::u16>(limit);
    // Each flag comes from its box together with the byte as read.
    record.portKnockoffDisabled = Pages::KeptFlag(CheckBox1->isChecked(), m_ReadFlags[0]);
    record.acDisconnect = Pages::KeptFlag(CheckBox2->isChecked(), m_ReadFlags[1]);
    record.capacitiveDetection = Pages::KeptFlag(CheckBox3->isChecked(), m_ReadFlags[2]);
    SendToSelected<Vesk::TSessionPOESet>(record);
}
