// "POE": the switch's PoE power budget, consumption and supply, shown; its
// system power limit and three PoE options, set on every selected switch.
#pragma once

#include "pages/common/Page.h"

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TModulePOE final : public Pages::TPage {
public:
    explicit TModulePOE(const TPageContext& context);

    void EventOnApplyClick();

protected:
    void Fill(Vesk::TDevice* target) override;

private:
    void UpdateApply();

    QLabel* Label1;       // firmware version
    QLabel* Label2;       // maximum power available
    QLabel* Label3;       // actual consumption
    QLabel* Label4;       // main supply voltage
    QLineEdit* Edit1;     // system power limit
    QCheckBox* CheckBox1; // port knockoff disabled
    QCheckBox* CheckBox2; // AC disconnect
    QCheckBox* CheckBox3; // capacitive detection
    QCheckBox* CheckBox4; // start, read only
    QPushButton* m_Apply;
    // The three flag bytes as read.
    std::array<Vesk::u8, 3> m_ReadFlags{};
};
