// The shared key the 802.1X page offers for a switch whose RADIUS settings
// are not known. It is a setting of the program, not a constant of the
// page, so that a site replaces it with its own; the page never logs it.
#pragma once

#include <QString>

namespace Pages {

// The default shared key, "40917362" until it is set.
QString DefaultRadiusSharedKey();
void SetDefaultRadiusSharedKey(const QString& key);

} // namespace Pages
