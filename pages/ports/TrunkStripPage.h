// The frame both pages over the second trunk form share: rows of controls
// in a scroll box under a header, an Apply button below them, the port names
// and the trunk groups read; the page fills on the trunk reply alone, the
// names having come before it.
#pragma once

#include "pages/common/Page.h"
#include "pages/ports/TrunkStrip.h"

#include <functional>
#include <vector>

class QPushButton;

namespace Vesk {
struct TPropertyPortTrunk2;
struct TPropertyPortTrunk2Entry;
} // namespace Vesk

namespace PortPages {

class TTrunkStripPage : public Pages::TPage {
public:
    virtual void EventOnApplyClick() = 0;

protected:
    // The header named `headerName` with the captions and widths, over the
    // scroll box named `scrollName`.
    TTrunkStripPage(const TPageContext& context, const char* className, const QString& title, const char* headerName,
                    const QStringList& captions, const std::vector<int>& widths, const char* scrollName);

    bool Passes(Vesk::TDevice* device, Vesk::u16 code) override;

    // The Set of the second form to each selected switch: `build` makes its
    // block from its own groups as read (the groups, then the activity
    // record) and gives the cause when the switch is to get nothing. A
    // switch of another port count than the shown one, or whose model
    // `model` finds another cause in (empty when it fits), gets nothing,
    // and so does one without its read, named in that order.
    using TBuild = std::function<QString(const Vesk::TPropertyPortTrunk2& read, Vesk::TDevice* device,
                                         std::vector<Vesk::TPropertyPortTrunk2Entry>& block)>;
    using TModelCause = std::function<QString(const Vesk::TDevice* device)>;
    int SendTrunk2(const TBuild& build, const TModelCause& model = {});

    const TStripArea m_Area;
    QPushButton* const m_Apply;
};

} // namespace PortPages
