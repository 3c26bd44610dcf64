#include "pages/common/AddressText.h"

#include "protocol/VeskAddress.h"

#include <QLineEdit>

namespace Pages {

QString DottedIp(Vesk::u32 ip) { return QString::fromStdString(Vesk::IpToString(ip)); }

// A character outside Latin-1 becomes '?', which no address holds.
Vesk::u32 ParseIp(const QString& text) { return Vesk::StringToIp(text.toLatin1().constData()); }

Vesk::u32 TypedIp(const QLineEdit* edit) { return ParseIp(edit->text()); }

} // namespace Pages
