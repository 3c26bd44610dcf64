/*
 * Builds the shared frame of the second-form trunk pages and sends their Set block. The
 * constructor asks for port names and trunk groups, and wires Apply to the derived page's
 * EventOnApplyClick. SendTrunk2 checks each selected switch, lets the derived page build its block
 * from that switch's own read, then sends it or names why the switch is left out.
 */
#include "pages/ports/TrunkStripPage.h"

#include "pages/ports/TrunkRules.h"

#include "protocol/features/VeskPortName.h"
#include "protocol/features/VeskPortTrunk.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace PortPages {

TTrunkStripPage::TTrunkStripPage(const TPageContext& context, const char* className, const QString& title,
                                 const char* headerName, const QStringList& captions, const std::vector<int>& widths,
                                 const char* scrollName)
    : TPage(context, className, title), m_Area(NewStripArea(this, headerName, captions, widths, scrollName)),
      m_Apply(NewButton("m_Apply", "&Apply", "RC_BITMAP_16X16_ACCEPT", m_Area.panel))
{
    MakeDefaultButton(m_Apply);
    m_Area.panelLayout->addWidget(m_Apply);
    AddWriteInputs({m_Apply});
    AddGet<Vesk::TSessionPortNameGet>(Vesk::kCmdPortNameGet);
    AddGet<Vesk::TSessionPortTrunkGet2>(Vesk::kCmdPortTrunkGet);
    // The click goes through the virtual method, so each derived page runs its own Apply.
    connect(m_Apply, &QPushButton::clicked, this, [this] { EventOnApplyClick(); });
}

bool TTrunkStripPage::Passes(Vesk::TDevice* device, Vesk::u16 code)
{
    // The port-name reply is always refused here; every other code follows the base rule.
    return code != Vesk::kCmdPortNameGet && TPage::Passes(device, code);
}

int TTrunkStripPage::SendTrunk2(const TBuild& build, const TModelCause& model)
{
    // The port count is taken once from the target device, and every selected switch is compared
    // with it.
    const int ports = TargetDevice()->GetPortNum();
    return SendEach([&](Vesk::TDevice* device) -> Pages::TWriteFor {
        const Vesk::TPropertyPortTrunk2* read = ReadTrunk2(device);
        // The causes are chained in a fixed order (port count, model, read). When none applies the
        // text is empty and the switch goes on.
        const QString why =
            Pages::TLeaveCauses().Ports(device, ports).Model(model ? model(device) : QString()).Read(read).Cause();
        if (!why.isEmpty())
            return Pages::LeaveOut(why);
        std::vector<Vesk::TPropertyPortTrunk2Entry> block;
        // `read` is not null here, because a missing read already gave a cause above.
        const QString leftOut = build(*read, device, block);
        if (!leftOut.isEmpty())
            return Pages::LeaveOut(leftOut);
        return Pages::WriteOf<Vesk::TSessionPortTrunkSet2>(block.data(), static_cast<int>(block.size()));
    });
}

} // namespace PortPages
