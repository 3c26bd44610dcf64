// "Broadcast Storm Filter": which packet types a device limits and to what
// share of the ingress rate.
#pragma once

#include "pages/common/Page.h"

#include "protocol/features/VeskAdvConBSF.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

#include <array>

class TModuleAdvConBSF final : public Pages::TPage {
public:
    explicit TModuleAdvConBSF(const TPageContext& context);

    void EventOnApplyClick();

protected:
    void Fill(Vesk::TDevice* target) override;

private:
    std::array<QCheckBox*, 4> m_Types{}; // CheckBox1..4
    QComboBox* m_Enable;
    QPushButton* m_Apply;
    Vesk::u32 m_ReadLevel = 0; // sent back while the device's level has no item
    // The settings as the controls show them.
    Vesk::TAdvConBSFRecord Shown() const;
};
