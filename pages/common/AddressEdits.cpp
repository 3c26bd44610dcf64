/*
 * Converts MAC addresses between their text forms and the protocol's address type, keeps a MAC
 * edit's text in one letter case, and lists the port numbers of a device's port configuration. The
 * functions keep no state of their own.
 */
#include "pages/common/AddressEdits.h"

#include "protocol/VeskAddress.h"
#include "protocol/VeskProperty.h"
#include "protocol/features/VeskPortConfig.h"
#include "protocol/features/VeskPortName.h"

#include <QLineEdit>

#include <algorithm>

namespace AddressEdits {

QString MacText(const Vesk::TMacAddr& mac) { return QString::fromStdString(mac.ToString()); }

QString MacDigits(const Vesk::TMacAddr& mac) { return MacText(mac).remove(':'); }

std::optional<Vesk::TMacAddr> ParseMac(const QString& text)
{
    Vesk::u8 bytes[6] = {};
    const QByteArray latin = text.toLatin1();
    // A character outside Latin-1 becomes '?', which is no digit.
    if (!Vesk::StringToMac(latin.constData(), bytes))
        return std::nullopt;
    return Vesk::TMacAddr(bytes);
}

void SetUpMacEdit(QLineEdit* edit, int maxLength, bool upperCase)
{
    edit->setMaxLength(maxLength);
    // setText raises textChanged again; that second call finds the text already in its case and
    // returns, so the handler ends there.
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit, upperCase](const QString& text) {
        const QString shown = upperCase ? text.toUpper() : text.toLower();
        if (shown == text)
            return;
        const int cursor = edit->cursorPosition();
        edit->setText(shown);
        // setText puts the cursor at the end; putting it back keeps typing in the middle of the
        // text in place.
        edit->setCursorPosition(cursor);
    });
}

std::vector<Vesk::u32> ConfiguredPorts(Vesk::TDevice* device)
{
    std::vector<Vesk::u32> ports;
    const auto* config = device ? Vesk::PeekProperty<Vesk::TPropertyPortConfig>(device) : nullptr;
    if (!config || !config->valid)
        return ports;
    // A negative count gives no ports, and a count above the stored entries is capped at their
    // number: count 10 over 8 entries lists 8 ports.
    const auto count = std::min(static_cast<std::size_t>(std::max(config->count, 0)), config->entries.size());
    for (std::size_t i = 0; i < count; ++i)
        ports.push_back(static_cast<Vesk::u32>(config->entries[i].port));
    return ports;
}

QString PortName(const std::vector<std::string>& names, Vesk::u32 port)
{
    return port < names.size() ? QString::fromStdString(names[port]) : QString();
}

} // namespace AddressEdits
