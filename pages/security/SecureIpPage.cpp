#include "pages/security/SecureIpPage.h"

#include "protocol/VeskDevice.h"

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

TWriteFor SecureIpWrite(const TSecureIpShown& shown, int slotCount, Vesk::TDevice* device,
                        const Vesk::TPropertySecurityIp& own)
{
    const auto slotTotal = static_cast<std::size_t>(std::max(slotCount, 0));
    if (device->GetSecureIpNum() != slotCount || own.entries.size() != slotTotal)
        return LeaveOut(kLeftOtherSecureIpCount);
    Vesk::TSecurityIpRecord head;
    head.enabled = shown.enabled ? 1 : 0;
    head.managementMask = (shown.mask & shown.listedBits) | (own.managementMask & ~shown.listedBits);
    std::vector<Vesk::u32> rows = own.entries;
    std::copy_n(shown.addresses.begin(), std::min(shown.addresses.size(), rows.size()), rows.begin());
    return WriteOf<Vesk::TSessionSecurityIpSet>(head, rows.data(), slotCount);
}

} // namespace Pages
