// The program's bitmaps, drawn in code and looked up by resource name
// (RC_BITMAP_16X16_DEVICE, RC_BITMAP_24X24_REFRESH, RC_ICON_16X16_DEVICE, ...).
#pragma once

#include <QPixmap>
#include <QString>
#include <QStringList>

// A null pixmap for a name that is not known.
QPixmap LoadBitmap(const QString& name);
// Every name LoadBitmap knows.
QStringList BitmapNames();
