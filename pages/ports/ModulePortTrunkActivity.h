// "LACP State Activity ": per shown port, whether it runs LACP in active or
// passive mode; ports of no LACP group show "N/A". Apply writes each
// selected device's own groups as read, with the modes the page shows.
#pragma once

#include "pages/common/PortRows.h"
#include "pages/ports/TrunkStripPage.h"
#include "pages/ports/TrunkRules.h"

#include <vector>

class QCheckBox;
class QHeaderView;
class QLabel;
class QScrollArea;
class QVBoxLayout;

class TModulePortTrunkActivity final : public PortPages::TTrunkStripPage {
public:
    explicit TModulePortTrunkActivity(const TPageContext& context);

    // A port row and its controls.
    struct TStrip2 {
        QWidget* panel = nullptr;
        QLabel* label = nullptr;
        QCheckBox* active = nullptr;
    };

    void AddStrip2();
    void SetStrip2Count(int count);
    void EventOnApplyClick() override;

protected:
    void Fill(Vesk::TDevice* target) override;

private:
    QHeaderView* HeaderControl1;
    QScrollArea* ScrollBox2;
    QWidget* m_Rows;
    QVBoxLayout* m_RowLayout;
    QWidget* m_Panel1;
    std::vector<TStrip2> m_Strips2;
    Pages::TPortRows m_PortRows;
    // The shown LACP member ports, whose ticks the operator can turn.
    Vesk::u32 m_ShownLacp = 0;
};
