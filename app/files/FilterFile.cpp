/*
 * Reads and writes the discovery filter file. ReadFilterFile parses the whole document first,
 * copies the current settings into out and then overrides each setting the Discovery element
 * holds. It rebuilds the unicast and subnet lists from the Filters children. WriteFilterFile
 * writes the same elements, plus a Devices section that reading ignores. Unicast entries are
 * written without a Mask and read back with the all-ones default, so a written file loads into the
 * same two lists.
 */
#include "app/files/FilterFile.h"

#include "app/files/ConfigXml.h"

#include "protocol/VeskAddress.h"

#include <QXmlStreamWriter>

namespace ConfigFile {

namespace {

QString Dotted(Vesk::u32 ip) { return QString::fromStdString(Vesk::IpToString(ip)); }

Vesk::u32 ParseIp(const QString& text) { return Vesk::StringToIp(text.toLatin1().constData()); }

// The element's address, or `keep` when the element is missing.
Vesk::u32 AddressOf(const TXmlElement& parent, const char* name, Vesk::u32 keep)
{
    const TXmlElement* e = parent.Child(QLatin1String(name));
    // Only a missing element keeps `keep`; a present element's text always goes through the
    // address parser, and its result replaces the value.
    return e ? ParseIp(e->text) : keep;
}

} // namespace

TFilterRead ReadFilterFile(const QByteArray& bytes, const Filter::TFilterSettings& current,
                           Filter::TFilterSettings& out)
{
    const std::unique_ptr<TXmlElement> root = ParseXml(bytes);
    // Failed and NoDiscovery both return before out is assigned, so out is unchanged in those
    // cases.
    if (!root)
        return TFilterRead::Failed;
    const TXmlElement* discovery = root->Child(QStringLiteral("Discovery"));
    if (!discovery)
        return TFilterRead::NoDiscovery;

    out = current;
    if (const TXmlElement* method = discovery->Child(QStringLiteral("Method"))) {
        bool isNumber = false;
        // Text that is not a base-10 number keeps the current method. Any number other than the
        // two named methods, such as 99, becomes kMethodCustomize.
        const int value = method->text.toInt(&isNumber, 10);
        if (isNumber)
            out.method = static_cast<Vesk::u8>(
                value == Filter::kMethodLocalSubnet || value == Filter::kMethodPrimaryInterface
                    ? value
                    : int(Filter::kMethodCustomize));
    }
    out.address = AddressOf(*discovery, "Address", current.address);
    out.mask = AddressOf(*discovery, "Mask", current.mask);
    out.begin = AddressOf(*discovery, "BeginAddr", current.begin);
    out.end = AddressOf(*discovery, "EndAddr", current.end);

    // Both lists are emptied even when there is no Filters element, so such a file clears them.
    out.localSubnets.clear();
    out.unicast.clear();
    if (const TXmlElement* filters = discovery->Child(QStringLiteral("Filters"))) {
        // Every child counts as a filter, whatever its name. A bad entry is skipped silently
        // rather than failing the load.
        for (const auto& filter : filters->children) {
            const QString* addressText = filter->Attribute(QStringLiteral("Address"));
            if (!addressText)
                continue;
            const Vesk::u32 address = ParseIp(*addressText);
            if (!Filter::IsFilterAddress(address))
                continue;
            const QString* maskText = filter->Attribute(QStringLiteral("Mask"));
            // Without a Mask the entry is all-ones, which the test below files under unicast.
            const Vesk::u32 mask = maskText ? ParseIp(*maskText) : 0xFFFFFFFFu;
            if (!Vesk::IsValidNetmask(mask))
                continue;
            if (mask == 0xFFFFFFFFu)
                out.unicast.push_back({address, mask});
            else
                out.localSubnets.push_back({address, mask});
            // Checked after each push, so a list reaching 4097 entries ends the read with Failed.
            // By then out already holds the partly built lists.
            if (out.unicast.size() > kMaxFilterEntries || out.localSubnets.size() > kMaxFilterEntries)
                return TFilterRead::Failed;
        }
    }
    return TFilterRead::Loaded;
}

QByteArray WriteFilterFile(const Filter::TFilterSettings& settings, const Vesk::TDeviceList& devices)
{
    QByteArray out;
    QXmlStreamWriter writer(&out);
    StartConfigDocument(writer);

    writer.writeStartElement(QStringLiteral("Discovery"));
    writer.writeTextElement(QStringLiteral("Method"), QString::number(settings.method));
    writer.writeTextElement(QStringLiteral("Address"), Dotted(settings.address));
    writer.writeTextElement(QStringLiteral("Mask"), Dotted(settings.mask));
    writer.writeTextElement(QStringLiteral("BeginAddr"), Dotted(settings.begin));
    writer.writeTextElement(QStringLiteral("EndAddr"), Dotted(settings.end));
    writer.writeStartElement(QStringLiteral("Filters"));
    // Unicast entries are written first, without a Mask; subnets follow with their mask.
    for (const Vesk::TIpMask& entry : settings.unicast) {
        writer.writeEmptyElement(QStringLiteral("Filter"));
        writer.writeAttribute(QStringLiteral("Address"), Dotted(entry.ip));
    }
    for (const Vesk::TIpMask& subnet : settings.localSubnets) {
        writer.writeEmptyElement(QStringLiteral("Filter"));
        writer.writeAttribute(QStringLiteral("Address"), Dotted(subnet.ip));
        writer.writeAttribute(QStringLiteral("Mask"), Dotted(subnet.mask));
    }
    writer.writeEndElement(); // Filters
    writer.writeEndElement(); // Discovery

    // Written for the reader's information; loading never reads it.
    writer.writeStartElement(QStringLiteral("Devices"));
    // Type is written only for a device with a nonzero type index, and Address only for a nonzero
    // IP. The end-of-document call closes Devices and Config.
    for (const Vesk::TDevice* device : devices) {
        writer.writeStartElement(QStringLiteral("Device"));
        writer.writeAttribute(QStringLiteral("MacAddr"), QString::fromStdString(device->GetMac().ToString()));
        if (device->GetTypeIndex() != 0)
            writer.writeTextElement(QStringLiteral("Type"), QString::fromStdString(device->GetTypeName()));
        if (device->GetIp() != 0)
            writer.writeTextElement(QStringLiteral("Address"), Dotted(device->GetIp()));
        writer.writeEmptyElement(QStringLiteral("Properties"));
        writer.writeEndElement();
    }
    writer.writeEndDocument();
    return out;
}

} // namespace ConfigFile
