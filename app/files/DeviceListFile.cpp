/*
 * Converts the device list file between XML bytes and entries, and links entries to the protocol.
 * ReadDeviceList walks the parsed tree's Devices children in file order, and WriteDeviceList
 * writes back the same three attributes. EntryOf builds an entry from a live device; FindReplyOf
 * turns an entry into the Find reply bytes, so a loaded entry can go through the same path as a
 * device that answered.
 */
#include "app/files/DeviceListFile.h"

#include "app/files/ConfigXml.h"

#include "protocol/VeskAddress.h"
#include "protocol/VeskCommands.h"

#include <QXmlStreamWriter>

#include <cctype>

namespace ConfigFile {

namespace {

// std::isxdigit is defined only for values an unsigned char can hold, so non-ASCII characters are
// rejected before the call.
bool IsHexDigit(QChar c) { return c.unicode() < 128 && std::isxdigit(c.unicode()) != 0; }

Vesk::u32 ReverseBytes(Vesk::u32 v)
{
    // Swaps the byte order: 0x11223344 becomes 0x44332211.
    return (v >> 24) | ((v >> 8) & 0xFF00u) | ((v << 8) & 0xFF0000u) | (v << 24);
}

QString AddressText(Vesk::u32 ip) { return QString::fromStdString(Vesk::IpToString(ip)); }

} // namespace

bool ParseMacText(const QString& text, Vesk::TMacAddr& out)
{
    Vesk::u8 bytes[6];
    qsizetype at = 0;
    // Trace: "12:34:56:78:9A:BCDE" reads BC as the last field and ignores DE; "123:..." reads 12
    // for the first field, then finds '3' where a colon must be and fails.
    for (int field = 0; field < 6; ++field) {
        if (field > 0) {
            if (at >= text.size() || text[at] != QLatin1Char(':'))
                return false;
            ++at;
        }
        while (at < text.size() && text[at].isSpace())
            ++at;
        qsizetype digits = 0;
        // At most two digits per field; a third digit is left for the separator check, which then
        // fails.
        while (digits < 2 && at + digits < text.size() && IsHexDigit(text[at + digits]))
            ++digits;
        if (digits == 0)
            return false;
        bytes[field] = static_cast<Vesk::u8>(text.mid(at, digits).toUInt(nullptr, 16));
        at += digits;
    }
    // out is written only on success, so a failed parse leaves it untouched.
    out = Vesk::TMacAddr(bytes);
    return true;
}

TDeviceListRead ReadDeviceList(const QByteArray& bytes)
{
    TDeviceListRead result;
    const std::unique_ptr<TXmlElement> root = ParseXml(bytes);
    if (!root)
        return result;
    // Set once the document parses, so a file without a Devices element loads with no entries and
    // no stop.
    result.loaded = true;
    const TXmlElement* devices = root->Child(QStringLiteral("Devices"));
    if (!devices)
        return result;
    // Every child of Devices counts as a device, whatever its element name.
    for (const auto& device : devices->children) {
        TDeviceEntry entry;
        // A missing address reads as text that is no address.
        const QString* address = device->Attribute(QStringLiteral("Address"));
        entry.address = Vesk::StringToIp(address ? address->toLatin1().constData() : "");
        const bool hasAddress = entry.address != kNoAddress;
        const QString* type = device->Attribute(QStringLiteral("Type"));
        bool isNumber = false;
        entry.type = type ? type->toInt(&isNumber, 10) : 0;
        // A missing Type also lands here, with an empty badType. Type is checked before MacAddr,
        // so an entry bad in both reports BadType, and entries without an address must still pass
        // both checks.
        if (!isNumber) {
            result.stop = TDeviceListStop::BadType;
            result.badType = type ? *type : QString();
            break;
        }
        const QString* mac = device->Attribute(QStringLiteral("MacAddr"));
        if (!mac || !ParseMacText(*mac, entry.mac)) {
            result.stop = TDeviceListStop::BadMac;
            break;
        }
        if (hasAddress)
            result.entries.push_back(entry);
        else
            ++result.skipped;
    }
    // The entries before a bad one would add part of the list.
    if (result.stop != TDeviceListStop::None) {
        result.entries.clear();
        result.skipped = 0;
    }
    return result;
}

QByteArray WriteDeviceList(const std::vector<TDeviceEntry>& entries)
{
    QByteArray out;
    QXmlStreamWriter writer(&out);
    StartConfigDocument(writer);
    writer.writeStartElement(QStringLiteral("Devices"));
    for (const TDeviceEntry& entry : entries) {
        writer.writeEmptyElement(QStringLiteral("Device"));
        writer.writeAttribute(QStringLiteral("MacAddr"), QString::fromStdString(entry.mac.ToString()));
        writer.writeAttribute(QStringLiteral("Type"), QString::number(entry.type));
        writer.writeAttribute(QStringLiteral("Address"), AddressText(entry.address));
    }
    writer.writeEndDocument();
    return out;
}

TDeviceEntry EntryOf(const Vesk::TDevice& device)
{
    TDeviceEntry entry;
    entry.mac = device.GetMac();
    // The model keeps its id in network byte order.
    entry.type = static_cast<Vesk::i32>(ReverseBytes(Vesk::NetToHost32(device.GetProductId())));
    entry.address = device.GetIp();
    return entry;
}

std::vector<Vesk::u8> FindReplyOf(const TDeviceEntry& entry)
{
    // Layout: bytes 0–1 kCmdFind and 2–3 zero, both big-endian; 4–5 the value 8; 6–11 the MAC;
    // 12–15 type and 16–19 the address, both little-endian.
    std::vector<Vesk::u8> d(20, 0);
    Vesk::PutBE16(d.data(), Vesk::kCmdFind);
    Vesk::PutBE16(d.data() + 2, 0);
    Vesk::PutBE16(d.data() + 4, 8);
    entry.mac.CopyTo(d.data() + 6);
    Vesk::PutLE32(d.data() + 12, static_cast<Vesk::u32>(entry.type));
    Vesk::PutLE32(d.data() + 16, entry.address);
    return d;
}

} // namespace ConfigFile
