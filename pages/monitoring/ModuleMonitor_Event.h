// "System Event Log": the target device's event log, 100 entries a page,
// newest first; Clear empties the log of every selected device.
#pragma once

#include "pages/common/Page.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>

class TModuleMonitorEvent final : public Pages::TPage {
public:
    explicit TModuleMonitorEvent(const TPageContext& context);

    bool Deactivate(bool force) override;

    void EventOnPagesChange();
    void EventOnClearClick();

    static constexpr int kPageSize = 100;

protected:
    void Fill(Vesk::TDevice* target) override;

private:
    QComboBox* m_Pages;
    QPlainTextEdit* m_Log;
    QPushButton* m_Clear;
};
