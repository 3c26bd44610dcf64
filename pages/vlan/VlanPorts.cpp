#include "pages/vlan/VlanPorts.h"

#include "pages/common/PortRows.h"

#include <QRegularExpression>
#include <QStringList>

namespace Pages {

int VlanMode(Vesk::TDevice* device)
{
    const auto* mode = ValidProperty<Vesk::TPropertyVlan>(device);
    return mode ? static_cast<int>(mode->mode) : -1;
}

QString PortNameText(const Vesk::TPropertyPortName& names, int p)
{
    if (p < 0 || static_cast<std::size_t>(p) >= names.entries.size())
        return {};
    const std::string& name = names.entries[static_cast<std::size_t>(p)];
    return QString::fromLatin1(name.c_str()); // up to the first NUL
}

bool IsHiddenPortName(const QString& name) { return name == QLatin1String(kHiddenPortName); }

QString MaskToNames(Vesk::u32 mask, int limit, const std::function<QString(int bit)>& nameOf)
{
    QStringList names;
    for (int bit = 0; bit < 32 && (mask >> bit) != 0 && bit < limit; ++bit) {
        if (!(mask & (1u << bit)))
            continue;
        const QString name = nameOf(bit);
        if (!IsHiddenPortName(name))
            names << name;
    }
    return names.join(", ");
}

bool ParseVidList(const QString& text, std::vector<Vesk::u16>& vids)
{
    static const QRegularExpression separators(QStringLiteral("[, \\t]+"));
    static const QRegularExpression number(QStringLiteral("^[0-9]+$"));
    vids.clear();
    for (const QString& item : text.split(separators, Qt::SkipEmptyParts)) {
        // Each item is a whole number: "14q" is a typing slip, not VLAN 14. A
        // number too long for any integer is out of range as well.
        bool ok = false;
        const qlonglong vid = number.match(item).hasMatch() ? item.toLongLong(&ok) : 0;
        if (!ok || vid < 1 || vid > 4094)
            return false;
        vids.push_back(static_cast<Vesk::u16>(vid));
    }
    return true;
}

} // namespace Pages
