// What both IP security pages share: the mode list, the management
// interfaces as a check list, and the request they build.
#pragma once

#include "protocol/features/VeskSecurityIp.h"

#include <QComboBox>
#include <QListWidget>

#include <vector>

class TModuleCallback;

namespace Pages {

// The check list of the management interfaces, bit i of the mask per row i.
QListWidget* NewManagementList(QWidget* parent, const QStringList& interfaces);
void ShowManagementMask(QListWidget* list, Vesk::u32 mask);
Vesk::u32 ManagementMask(const QListWidget* list);

// What a page holds: the mode item, the mask of the check list and the
// address list.
struct TSecureIpState {
    int mode = 0;
    Vesk::u32 mask = 0;
    std::vector<Vesk::u32> addresses;
    bool operator==(const TSecureIpState&) const = default;
};
// Which part of the settings a page shows: the mask bits of its check list,
// the slots its address list stands for.
struct TSecureIpView {
    Vesk::u32 listedBits = 0;
    int editedSlots = 0;
};
// Sends each selected switch with a valid read its settings in `slotCount`
// slots: the mode, the mask bits and the address list where `now` differs
// from what the page `shown` after its fill, everything else (the mask bits
// and slots the page does not show, the addresses of an unchanged list) as
// that switch's own read gave it.
void SendSecureIps(TModuleCallback& shell, const TSecureIpState& shown, const TSecureIpState& now,
                   const TSecureIpView& view, int slotCount);

} // namespace Pages
