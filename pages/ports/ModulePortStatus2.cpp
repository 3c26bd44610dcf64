#include "pages/ports/ModulePortStatus2.h"

#include "pages/common/PortRows.h"
#include "pages/common/PortLists.h"

#include "protocol/VeskProperty.h"
#include "protocol/features/VeskPortConfig.h"
#include "protocol/features/VeskPortName.h"
#include "protocol/features/VeskPortTrunk.h"

#include <algorithm>
#include <array>

namespace {

constexpr int kMaxGroups = 99;

// The highest trunk group (1-based) of each port index, 0 for none.
std::array<int, Pages::kMaxPorts> GroupsOfPorts(Vesk::TDevice* device)
{
    std::array<int, Pages::kMaxPorts> group{};
    const auto* trunk = Vesk::PeekProperty<Vesk::TPropertyPortTrunk2>(device);
    if (!trunk || !trunk->valid)
        return group;
    const int groups = std::min({device->GetTrunkGroupNum(), static_cast<int>(trunk->entries.size()), kMaxGroups});
    for (int g = 0; g < groups; ++g)
        for (int bit = 0; bit < Pages::kMaxPorts; ++bit)
            if (trunk->entries[static_cast<std::size_t>(g)].members & (Vesk::u32{1} << bit))
                group[static_cast<std::size_t>(bit)] = g + 1;
    return group;
}

// The security flag of a name position (a port, or a trunk group after the
// ports) from the configuration record that names that position; -1 when no
// record does. A trunk group member takes its group's record, since the
// device configures the group as one.
int SecurityOf(const Vesk::TPropertyPortConfig& config, int position)
{
    const auto count =
        std::min<std::size_t>(static_cast<std::size_t>(std::max(0, config.count)), config.entries.size());
    for (std::size_t i = 0; i < count; ++i)
        if (config.entries[i].port == position)
            return config.entries[i].security ? 1 : 0;
    return -1;
}

} // namespace

TModulePortStatus2::TModulePortStatus2(const TPageContext& context)
    : TPortStatusPage(context, "TModulePortStatus2", {PortPages::kMediaTypes2, PortPages::kDisableEnable}, true)
{
    // The port status comes last: its reply fills the page.
    AddGet<Vesk::TSessionPortNameGet>(Vesk::kCmdPortNameGet);
    AddGet<Vesk::TSessionPortTrunkGet2>(Vesk::kCmdPortTrunkGet);
    AddGet<Vesk::TSessionPortConfigGet>(Vesk::kCmdPortConfigGet);
    AddGet<Vesk::TSessionPortStatusGet>(Vesk::kCmdPortStatusGet);
}

void TModulePortStatus2::Notify(Vesk::TDevice* device, Vesk::u16 code, Vesk::u16 status)
{
    switch (code) {
    case Vesk::kCmdPortNameGet:
        // The names read, the status is read again so that it arrives after
        // them; names that failed fill the page and tell it.
        if (Pages::SendToDevice<Vesk::TSessionPortStatusGet, Vesk::TPropertyPortName>(device, status))
            return;
        TPage::Notify(device, Vesk::kCmdPortStatusGet, status);
        return;
    case Vesk::kCmdPortTrunkGet:
    case Vesk::kCmdPortConfigGet: return;
    default: TPage::Notify(device, code, status);
    }
}

void TModulePortStatus2::Fill(Vesk::TDevice* target)
{
    std::vector<PortPages::TPortStatusRow> rows;
    const auto* status = target ? Vesk::PeekProperty<Vesk::TPropertyPortStatus>(target) : nullptr;
    if (status && status->valid) {
        const int ports = std::min({target->GetPortNum(), static_cast<int>(status->entries.size()), Pages::kMaxPorts});
        const std::vector<std::string>* names = PortPages::PortNames(target);
        const std::array<int, Pages::kMaxPorts> groups = GroupsOfPorts(target);
        const auto* config = Vesk::PeekProperty<Vesk::TPropertyPortConfig>(target);
        for (int k = 0; k < ports; ++k) {
            const int group = groups[static_cast<std::size_t>(k)];
            QString caption = Pages::PortCaption(k + 1);
            if (names) {
                caption = PortPages::NameAt(*names, k);
                if (caption == Pages::kHiddenPortName)
                    continue;
            }
            const int security =
                config && config->valid ? SecurityOf(*config, group ? target->GetPortNum() + group - 1 : k) : 0;
            rows.push_back({caption, group ? QString("Trunk. %1").arg(group) : QString("N/A"),
                            security == 1 ? "on" : "off", status->entries[static_cast<std::size_t>(k)]});
        }
    }
    m_Rows->SetRows(std::move(rows));
}
