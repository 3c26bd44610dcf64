// What the VLAN pages share: the chain of Gets that brings a device's port
// names, port configuration and VLAN mode before its VLAN table, the texts of
// member-port masks, and the reading of typed lists of VLAN ids.
#pragma once

#include "pages/common/PageHelpers.h"
#include "pages/common/ValidProperty.h"

#include "protocol/features/VeskPortConfig.h"
#include "protocol/features/VeskPortName.h"
#include "protocol/features/VeskVlan.h"

#include <QString>

#include <functional>
#include <vector>

namespace Pages {

// The VLAN mode of the device, or -1 while it is not known.
int VlanMode(Vesk::TDevice* device);

// One step of the chain port names, port configuration, VLAN mode, then the
// page's table Get T: on the reply `code` with `status` it starts the next
// Get on the device when that reply was good and the property it brought is
// valid. True when a Get was started (the page then waits for its reply).
template <class T>
bool StartNextVlanGet(Vesk::TDevice* device, Vesk::u16 code, Vesk::u16 status)
{
    switch (code) {
    case Vesk::kCmdPortNameGet:
        return SendToDevice<Vesk::TSessionPortConfigGet, Vesk::TPropertyPortName>(device, status) != 0;
    case Vesk::kCmdPortConfigGet:
        return SendToDevice<Vesk::TSessionVlanGet, Vesk::TPropertyPortConfig>(device, status) != 0;
    case Vesk::kCmdVlanGet: return SendToDevice<T, Vesk::TPropertyVlan>(device, status) != 0;
    default: return false;
    }
}

// The name of port index p up to its first NUL; empty when there is none.
QString PortNameText(const Vesk::TPropertyPortName& names, int p);
bool IsHiddenPortName(const QString& name);

// The names of the set bits of a member mask, walked from bit 0 while bits
// remain and the bit is below `limit`; bits named "Port.XX" add nothing. The
// names are separated by a comma and a space.
QString MaskToNames(Vesk::u32 mask, int limit, const std::function<QString(int bit)>& nameOf);

// A typed list of VLAN ids: items separated by commas, spaces or tabs, each
// a decimal number. False when an item is not a number in 1..4094; the ids
// keep the typed order, duplicates included.
bool ParseVidList(const QString& text, std::vector<Vesk::u16>& vids);

} // namespace Pages
