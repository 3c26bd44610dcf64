#include "pages/security/SecureIpPage.h"

#include "pages/common/PageHelpers.h"

#include "protocol/VeskProperty.h"

#include <algorithm>

namespace Pages {

QListWidget* NewManagementList(QWidget* parent, const QStringList& interfaces)
{
    auto* list = new QListWidget(parent);
    list->setObjectName("m_Management");
    for (const QString& text : interfaces) {
        auto* item = new QListWidgetItem(text, list);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    list->setMaximumHeight(list->sizeHintForRow(0) * (list->count() + 1));
    return list;
}

void ShowManagementMask(QListWidget* list, Vesk::u32 mask)
{
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setCheckState((mask >> i & 1) ? Qt::Checked : Qt::Unchecked);
}

Vesk::u32 ManagementMask(const QListWidget* list)
{
    Vesk::u32 mask = 0;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked)
            mask |= 1u << i;
    return mask;
}

void SendSecureIps(TModuleCallback& shell, const TSecureIpState& shown, const TSecureIpState& now,
                   const TSecureIpView& view, int slotCount)
{
    const Vesk::u32 changedBits = (now.mask ^ shown.mask) & view.listedBits;
    const bool listChanged = now.addresses != shown.addresses;
    for (Vesk::TDevice* device : TargetDevices(shell)) {
        const auto* own = Vesk::PeekProperty<Vesk::TPropertySecurityIp>(device);
        if (!own || !own->valid)
            continue;
        Vesk::TSecurityIpRecord head;
        head.enabled = now.mode != shown.mode ? (now.mode == 1 ? 1 : 0) : own->enabled;
        head.managementMask = (own->managementMask & ~changedBits) | (now.mask & changedBits);
        std::vector<Vesk::u32> rows(static_cast<std::size_t>(std::max(slotCount, 0)), 0);
        std::copy_n(own->entries.begin(), std::min(own->entries.size(), rows.size()), rows.begin());
        if (listChanged)
            for (std::size_t i = 0; i < rows.size() && i < static_cast<std::size_t>(view.editedSlots); ++i)
                rows[i] = i < now.addresses.size() ? now.addresses[i] : 0;
        StartWithData<Vesk::TSessionSecurityIpSet>(device, head, rows.data(), slotCount);
    }
}

} // namespace Pages
