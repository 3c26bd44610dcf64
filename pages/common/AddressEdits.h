// The address edits of the address list and warning pages: MAC addresses
// are typed as exactly twelve hexadecimal digits and listed in the colon
// form (IPv4 addresses: pages/common/AddressText.h).
#pragma once

#include "pages/common/PortRows.h"

#include "protocol/VeskDevice.h"
#include "protocol/VeskMac.h"

#include <QString>

#include <optional>
#include <string>
#include <vector>

class QLineEdit;

namespace AddressEdits {

// "00:A0:B1:C2:D3:E4".
QString MacText(const Vesk::TMacAddr& mac);
// "00A0B1C2D3E4".
QString MacDigits(const Vesk::TMacAddr& mac);
// The address of exactly twelve hexadecimal digits (either case), or none.
std::optional<Vesk::TMacAddr> ParseMac(const QString& text);
// A MAC edit: at most `maxLength` characters, its text (typed or set) shown
// in upper (or lower) case.
void SetUpMacEdit(QLineEdit* edit, int maxLength, bool upperCase);

using Pages::PortNames;
// The port numbers of the device's port configuration records, in their
// order; none while the configuration is not valid.
std::vector<Vesk::u32> ConfiguredPorts(Vesk::TDevice* device);
// The name of a port position, or an empty text.
QString PortName(const std::vector<std::string>& names, Vesk::u32 port);

} // namespace AddressEdits
