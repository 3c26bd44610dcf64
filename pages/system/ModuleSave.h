// "Save To Flash": every selected, logged-in device stores its running
// configuration; the list follows each device's outcome.
#pragma once

#include "pages/common/OutcomeList.h"
#include "pages/common/Page.h"

#include "protocol/VeskSession.h"

#include <QPushButton>

class TModuleSave final : public Pages::TPage, public Vesk::TWizard {
public:
    explicit TModuleSave(const TPageContext& context);

    void Notify(Vesk::TDevice* device, Vesk::u16 code, Vesk::u16 status) override;
    bool Deactivate(bool force) override;
    int Refresh(bool flag) override;
    void OnWizard(Vesk::TDevice* device, Vesk::u16 code, Vesk::u16 status, void* extra) override;

    void EventOnSaveClick();
    bool IsBusy() const { return m_Busy; }

protected:
    void Fill(Vesk::TDevice* target) override;
    // A switch deleted while its save waits: its row ends, named.
    void RunDeviceGone(const Vesk::TDevice* device) override;

private:
    // Busy while a row still waits; the button and the following of
    // deleted switches follow.
    void UpdateBusy();

    Pages::TOutcomeList* m_ListView;
    QPushButton* m_Save;
    bool m_Busy = false;
};
