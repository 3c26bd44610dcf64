// "COS Settings", third form: the queue of each 802.1p priority in eight
// combo boxes (no per-port part). The only traffic prioritization page that
// reports a map it could not read.
#pragma once

#include "pages/common/Page.h"

#include "protocol/VeskMac.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <functional>
#include <memory>
#include <set>
#include <vector>

class TModuleQos3Cos final : public Pages::TPage {
public:
    explicit TModuleQos3Cos(const TPageContext& context);

    void Notify(Vesk::TDevice* device, Vesk::u16 code, Vesk::u16 status) override;
    int Refresh(bool flag) override;

    void EventOnApplyClick();

    // A priority's label and combo box.
    struct TStrip {
        Vesk::u32 tag = 0;
        QLabel* label = nullptr;
        QComboBox* combo = nullptr;
    };

protected:
    void Fill(Vesk::TDevice* target) override;

private:
    // Asking for the map clears it on the device until the answer is in:
    // a device listed here has not answered yet, so an empty map is no
    // failure. Starts a session from `make` on every selected device and
    // lists those it started on; the count started.
    int StartAwaited(const std::function<std::unique_ptr<Vesk::TSession>()>& make);

    QLabel* m_Label1;
    std::vector<TStrip> m_Strips;
    QPushButton* m_Apply;
    std::set<Vesk::TMacAddr> m_Awaited;
};
