// IPv4 addresses as the pages show and read them: dotted text on screen,
// host order in the program.
#pragma once

#include "protocol/VeskTypes.h"

#include <QString>

class QLineEdit;

namespace Pages {

// "a.b.c.d" of a host-order address.
QString DottedIp(Vesk::u32 ip);
// The text as an address in host order; text that is no address gives
// 255.255.255.255 (no valid host, so the pages' checks refuse it).
Vesk::u32 ParseIp(const QString& text);
// The same for an edit's text.
Vesk::u32 TypedIp(const QLineEdit* edit);

} // namespace Pages
