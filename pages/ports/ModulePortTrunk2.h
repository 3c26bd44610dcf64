// "Port Trunk" of the models with LACP: per trunk group LACP on or off, the
// number of work ports and the member ports, one row of controls per group;
// Apply writes all groups to every selected device, each keeping its own
// member ports not shown here and its LACP ports' active or passive mode (a
// port new to LACP is active).
#pragma once

#include "pages/common/PortRows.h"
#include "pages/ports/TrunkStripPage.h"

#include <vector>

class QHeaderView;
class QScrollArea;
class QVBoxLayout;

class TModulePortTrunk2 final : public PortPages::TTrunkStripPage {
public:
    explicit TModulePortTrunk2(const TPageContext& context);

    // A group row and its controls.
    using TStrip = PortPages::TStripControls;

    void AddStrip();
    void SetStripCount(int rows, int ports);
    // Member port `item` of the row whose list is `ports` ticked or unticked.
    void _Click(QListWidget* ports, int item);
    void EventOnApplyClick() override;

protected:
    void Fill(Vesk::TDevice* target) override;

private:
    Vesk::u32 MaskOf(const TStrip& strip) const;
    void UpdateApply();

    QHeaderView* m_Headers;
    QScrollArea* m_ScrollBox;
    QWidget* m_Rows;
    QVBoxLayout* m_RowLayout;
    QWidget* m_Panel1;
    std::vector<TStrip> m_Strips;
    // Per group, the shown switch's members among the ports left out
    // ("Port.XX"): they count among the group's members here; each switch
    // sends its own.
    std::vector<Vesk::u32> m_HiddenMembers;
    Pages::TPortRows m_PortRows;
    int m_MemberLimit = 0;
};
