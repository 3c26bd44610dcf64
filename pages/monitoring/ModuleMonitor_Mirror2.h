// "Port Mirroring", second form: one monitored port copied to one analysis
// port in a chosen direction. Ports named "Port.XX" are not offered; one the
// switch reports is shown by its number and kept.
#pragma once

#include "pages/common/Page.h"
#include "pages/common/PortRows.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

class TModuleMonitorMirror2 final : public Pages::TPage {
public:
    explicit TModuleMonitorMirror2(const TPageContext& context);

    int Refresh(bool flag) override;

    void EventOnModeChange();
    void EventOnDstPortChange();
    void EventOnApplyClick();

protected:
    void Fill(Vesk::TDevice* target) override;

private:
    // The port index of a list's chosen item (its data), -1 without one.
    int ChosenPort(const QComboBox* list) const;

    QComboBox* m_Mode;
    QLabel* m_SrcPortLabel;
    QComboBox* m_SrcPort;
    QLabel* m_DstPortLabel;
    QComboBox* m_DstPort;
    QPushButton* m_Apply;
    // Port index to item and back, rebuilt by every fill.
    Pages::TPortRows m_Items;
};
