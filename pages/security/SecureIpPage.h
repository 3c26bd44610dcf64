// What both IP security pages share: the management interfaces as a check
// list, and the request they build.
#pragma once

#include "pages/common/SelectedSend.h"

#include "protocol/features/VeskSecurityIp.h"

#include <QListWidget>

#include <vector>

namespace Pages {

// The check list of the management interfaces, bit i of the mask per row i.
QListWidget* NewManagementList(QWidget* parent, const QStringList& interfaces);
void ShowManagementMask(QListWidget* list, Vesk::u32 mask);
Vesk::u32 ManagementMask(const QListWidget* list);

// What a page shows of the settings: the mode, the ticked interfaces among
// the mask bits its check list has, and the addresses of the first slots it
// stands for (0 for an empty slot).
struct TSecureIpShown {
    bool enabled = false;
    Vesk::u32 mask = 0;
    Vesk::u32 listedBits = 0;
    std::vector<Vesk::u32> addresses;
};
// The block every selected switch gets, one per slot of the model.
struct TSecureIpBlock {
    Vesk::TSecurityIpRecord head;
    std::vector<Vesk::u32> rows;
};
// The allow-list is one value: what the page shows, and the mask bits and
// slots it cannot show as the shown switch's `read` gave them, for a model
// of `slotCount` secure IPs.
TSecureIpBlock SecureIpBlock(const TSecureIpShown& shown, const Vesk::TPropertySecurityIp& read, int slotCount);
// The write of the block to one switch; a model with another number of
// slots gets nothing.
TWriteFor SecureIpWrite(const TSecureIpBlock& block, Vesk::TDevice* device);

} // namespace Pages
