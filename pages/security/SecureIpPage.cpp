/*
 * Builds the management-interface check list of the IP security pages and converts its ticks to
 * and from a bit mask. It also merges what a page shows with the switch's last read into the one
 * block sent to each selected switch. SecureIpBlock builds that block, and SecureIpWrite then
 * writes it only to models with the same number of slots.
 */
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

TSecureIpBlock SecureIpBlock(const TSecureIpShown& shown, const Vesk::TPropertySecurityIp& read, int slotCount)
{
    TSecureIpBlock block;
    block.head.enabled = shown.enabled ? 1 : 0;
    // Bits the list shows come from its ticks, and the other bits keep the read value. For
    // example, listedBits 0b011, shown 0b001 and read 0b110 give 0b001 | 0b100 = 0b101.
    block.head.managementMask = (shown.mask & shown.listedBits) | (read.managementMask & ~shown.listedBits);
    block.rows = read.entries;
    // The read entries are padded with empty slots or cut to the model's count, and a negative
    // count gives no slots.
    block.rows.resize(static_cast<std::size_t>(std::max(slotCount, 0)), 0);
    // The shown addresses then overwrite the first slots. Addresses beyond the slot count are
    // dropped.
    std::copy_n(shown.addresses.begin(), std::min(shown.addresses.size(), block.rows.size()), block.rows.begin());
    return block;
}

TWriteFor SecureIpWrite(const TSecureIpBlock& block, Vesk::TDevice* device)
{
    const int slotCount = static_cast<int>(block.rows.size());
    if (device->GetSecureIpNum() != slotCount)
        return LeaveOut(kLeftOtherSecureIpCount);
    return WriteOf<Vesk::TSessionSecurityIpSet>(block.head, block.rows.data(), slotCount);
}

} // namespace Pages
