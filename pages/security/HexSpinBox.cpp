/*
 * Shows a spin box value as "0x" followed by m_Digits zero-padded lowercase hex digits, so 255
 * with 4 digits shows "0x00ff". It reads typed text as decimal, or as hex after "0x".
 */
#include "pages/security/HexSpinBox.h"

namespace Pages {

namespace {

// Decimal, or hexadecimal after "0x".
int Parse(const QString& text, bool* ok)
{
    const QString t = text.trimmed();
    if (t.startsWith("0x", Qt::CaseInsensitive))
        return t.mid(2).toInt(ok, 16);
    return t.toInt(ok, 10);
}

} // namespace

QString THexSpinBox::textFromValue(int value) const
{
    return QStringLiteral("0x%1").arg(value, m_Digits, 16, QLatin1Char('0'));
}

int THexSpinBox::valueFromText(const QString& text) const
{
    bool ok = false;
    const int value = Parse(text, &ok);
    // Text that does not parse gives the minimum.
    return ok ? value : minimum();
}

QValidator::State THexSpinBox::validate(QString& text, int&) const
{
    const QString t = text.trimmed();
    // Empty text or a bare "0x" can still become a number, so typing goes on. A parsed value
    // outside the range is Intermediate, not Invalid.
    if (t.isEmpty() || t.compare("0x", Qt::CaseInsensitive) == 0)
        return QValidator::Intermediate;
    bool ok = false;
    const int value = Parse(t, &ok);
    if (!ok)
        return QValidator::Invalid;
    return value >= minimum() && value <= maximum() ? QValidator::Acceptable : QValidator::Intermediate;
}

} // namespace Pages
