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
// The write of one switch for a page filled from a model of `slotCount`
// secure IPs: what the page shows, the same for every switch, and the mask
// bits and the slots past the shown ones as the switch's `own` read gave
// them. A model with another number of slots gets nothing.
TWriteFor SecureIpWrite(const TSecureIpShown& shown, int slotCount, Vesk::TDevice* device,
                        const Vesk::TPropertySecurityIp& own);

} // namespace Pages
