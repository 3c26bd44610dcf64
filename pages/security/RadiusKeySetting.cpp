/*
 * Keeps the default RADIUS shared key in one function-local static; the getter returns a copy of
 * it and the setter overwrites it.
 */
#include "pages/security/RadiusKeySetting.h"

namespace Pages {

namespace {

QString& Setting()
{
    static QString key = QStringLiteral("40917362");
    return key;
}

} // namespace

QString DefaultRadiusSharedKey() { return Setting(); }

void SetDefaultRadiusSharedKey(const QString& key) { Setting() = key; }

} // namespace Pages
