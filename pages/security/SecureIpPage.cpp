#include "pages/security/SecureIpPage.h"

#include "pages/common/HeadRowsSend.h"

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

void SendSecureIps(TModuleCallback& shell, bool enabled, Vesk::u32 mask, const std::vector<Vesk::u32>& addresses,
                   int slotCount)
{
    Vesk::TSecurityIpRecord head;
    head.enabled = enabled ? 1 : 0;
    std::vector<Vesk::u32> rows(static_cast<std::size_t>(std::max(slotCount, 0)), 0);
    if (enabled) {
        head.managementMask = mask;
        std::copy_n(addresses.begin(), std::min(addresses.size(), rows.size()), rows.begin());
    }
    SendHeadRowsToSelected<Vesk::TSessionSecurityIpSet>(shell, head, rows.data(), slotCount);
}

} // namespace Pages
