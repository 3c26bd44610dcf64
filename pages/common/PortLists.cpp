/*
 * Holds the shared port-setting text tables and small text helpers: code-to-text lookup that is
 * empty out of range, port-mask rendering, port-name extraction, and strict integer parsing for
 * number fields.
 */
#include "pages/common/PortLists.h"

#include "protocol/VeskProperty.h"
#include "protocol/features/VeskPortName.h"

#include <QItemSelectionModel>
#include <QWidget>

#include <limits>

namespace PortPages {

// Seven texts for codes 0..6, so ValueText gives an empty string for code 7.
const QStringList kSpeedDuplexTexts = {"Auto Negotiation", "1G Full",  "1G Half", "100 Full",
                                       "100 Half",         "10 Full", "10 Half"};
const QStringList kDisableEnable = {"Disable", "Enable"};
const QStringList kMediaTypes = {"N/A",   "1000TX", "1000SX", "1000LX", "100TX",
                                 "100SX", "100LX",  "mGBIC",  "GBIC",   "1GTX/mGBIC"};
const QStringList kMediaTypes2 = {"N/A",   "1000TX", "1GFiber", "1GFiber", "100TX",
                                  "100FX", "100FX",  "SFP",     "GBIC",    "1GTX/SFP"};

QString ValueText(const QStringList& texts, int value)
{
    return value >= 0 && value < texts.size() ? texts[value] : QString();
}

QString MemberText(Vesk::u32 mask)
{
    QStringList ports;
    // Bit n stands for port n+1, so mask 0x5 gives "1, 3".
    for (int bit = 0; bit < 32; ++bit)
        if (mask & (Vesk::u32{1} << bit))
            ports << QString::number(bit + 1);
    return ports.join(", ");
}

QString NameAt(const std::vector<std::string>& names, int position)
{
    if (position < 0 || static_cast<std::size_t>(position) >= names.size())
        return {};
    const std::string& name = names[static_cast<std::size_t>(position)];
    return QString::fromLatin1(name.c_str()); // ends at the first NUL
}

QString NotAnInteger(const QString& text) { return QString("'%1' is not a valid integer value").arg(text); }

bool ParseInt(const QString& text, int& value, bool sign)
{
    // The minus is stripped only when sign is set, and only once: "--5" leaves "-5", and like "+5"
    // or " 5" it fails the digit check below.
    const QString digits = sign && text.startsWith('-') ? text.mid(1) : text;
    if (digits.isEmpty())
        return false;
    for (QChar c : digits)
        if (c < '0' || c > '9')
            return false;
    bool ok = false;
    // The whole text, minus included, is parsed as 64-bit, so "3000000000" parses but fails the
    // int range check; value is left untouched on any false return.
    const qlonglong number = text.toLongLong(&ok);
    if (!ok || number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        return false;
    value = static_cast<int>(number);
    return true;
}

} // namespace PortPages
