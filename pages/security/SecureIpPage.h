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

// Sends the mode, the mask and the addresses in `slotCount` slots (the rest 0);
// with the mode off only the mode byte 0 goes out and every slot is empty.
void SendSecureIps(TModuleCallback& shell, bool enabled, Vesk::u32 mask, const std::vector<Vesk::u32>& addresses,
                   int slotCount);

} // namespace Pages
