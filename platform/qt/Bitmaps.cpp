/*
 * Draws the program's bitmaps in code rather than loading image files. A table maps each glyph
 * word to a lambda that paints it on a 16 x 16 grid. LoadBitmap reads a name's prefix to pick the
 * pixel size, looks the rest up in the table and renders the glyph scaled to that size. Small
 * helpers paint shared parts such as the device box, status dot and warning triangle. Inside a
 * glyph, later parts are painted over earlier ones.
 */
#include "platform/qt/Bitmaps.h"

#include <QPainter>
#include <QPainterPath>

#include <functional>
#include <map>

namespace {

using TDraw = std::function<void(QPainter&)>;

// Every glyph is drawn on a 16 x 16 grid and scaled to the bitmap's size.
void Box(QPainter& p, QColor fill)
{
    // Pen widths are in grid units and scale with the bitmap, so 0.8 becomes 1.6 pixels at 32 x
    // 32.
    p.setPen(QPen(Qt::black, 0.8));
    p.setBrush(fill);
    // The body spans 1.5 to 14.5 across and 5.5 to 11.5 down, leaving the rows above free for
    // Plug's lines.
    p.drawRoundedRect(QRectF(1.5, 5.5, 13, 6), 1, 1);
    p.setBrush(QColor(0x40, 0xE0, 0x40));
    // The four lights start at x 3, 5.6, 8.2 and 10.8, each 1.6 wide, so the last ends at 12.4,
    // inside the box.
    for (int i = 0; i < 4; ++i)
        p.drawRect(QRectF(3 + i * 2.6, 8, 1.6, 1.6));
}

// r is the radius in grid units on both axes.
void Dot(QPainter& p, QColor c, QPointF at, double r)
{
    p.setPen(QPen(Qt::black, 0.6));
    p.setBrush(c);
    p.drawEllipse(at, r, r);
}

// The triangle sits in the bottom-right corner, from its tip at (12, 9) down to the grid's bottom
// edge at 15.5.
void Warning(QPainter& p)
{
    QPainterPath tri;
    tri.moveTo(12, 9);
    tri.lineTo(15.5, 15.5);
    tri.lineTo(8.5, 15.5);
    tri.closeSubpath();
    p.setPen(QPen(Qt::black, 0.6));
    p.setBrush(QColor(0xFF, 0xD0, 0x00));
    p.drawPath(tri);
}

// The vertical line ends at y 5, just above the box that starts at 5.5.
void Plug(QPainter& p)
{
    p.setPen(QPen(QColor(0x20, 0x40, 0xC0), 1.4));
    p.drawLine(QPointF(8, 1), QPointF(8, 5));
    p.drawLine(QPointF(4, 1.5), QPointF(12, 1.5));
}

// Pen and brush stay set on the painter after a helper returns, so each helper sets both before it
// draws.
void Stroke(QPainter& p, QColor c, double width, std::initializer_list<QPointF> points)
{
    p.setPen(QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    QPolygonF line;
    for (const QPointF& pt : points)
        line << pt;
    p.drawPolyline(line);
}

void Circle(QPainter& p, QColor pen, QColor fill, QRectF r)
{
    p.setPen(QPen(pen, 1));
    p.setBrush(fill);
    p.drawEllipse(r);
}

// The arc starts at 30 degrees and sweeps 270 degrees counter-clockwise; Qt measures angles in
// sixteenths of a degree, hence the factor 16. The stroke near the top right draws the arrowhead,
// and twice adds a small full circle in the middle.
void Arrows(QPainter& p, QColor c, bool twice)
{
    p.setPen(QPen(c, 1.8));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(3, 3, 10, 10), 30 * 16, 270 * 16);
    Stroke(p, c, 1.6, {{11, 1.5}, {12.5, 4.5}, {9.5, 5}});
    if (twice)
        p.drawArc(QRectF(6, 6, 4, 4), 0, 360 * 16);
}

// Draws text lines at y 4, 6, 8 and 10.
void Document(QPainter& p, QColor fill)
{
    p.setPen(QPen(Qt::black, 0.8));
    p.setBrush(fill);
    p.drawRect(QRectF(3.5, 1.5, 9, 13));
    for (int y = 4; y <= 11; y += 2)
        Stroke(p, Qt::darkGray, 0.8, {{5.5, double(y)}, {10.5, double(y)}});
}

// The table is built once, on the first call. Its keys are the part of a bitmap name after the
// size prefix.
const std::map<QString, TDraw>& Glyphs()
{
    // Where a login dot and a warning triangle share a glyph, the dot moves from (12.5, 12.5) to
    // (3.5, 12.5) so the triangle, painted last, leaves it visible. translate calls add up:
    // DEVICES moves -3 then +6, so its second box sits 3 units below the normal place, and COPY
    // moves (-2, -1) then (4, 3), so its second page is offset by (2, 2).
    static const std::map<QString, TDraw> glyphs = {
        {"DEVICE", [](QPainter& p) { Box(p, QColor(0xC8, 0xC8, 0xD0)); }},
        {"DEVICE_LOGIN", [](QPainter& p) { Box(p, QColor(0xC8, 0xC8, 0xD0)); Dot(p, QColor(0x20, 0xC0, 0x20), {12.5, 12.5}, 3); }},
        {"DEVICE_WARNING", [](QPainter& p) { Box(p, QColor(0xC8, 0xC8, 0xD0)); Warning(p); }},
        {"DEVICE_LOGIN_WARNING", [](QPainter& p) { Box(p, QColor(0xC8, 0xC8, 0xD0)); Dot(p, QColor(0x20, 0xC0, 0x20), {3.5, 12.5}, 3); Warning(p); }},
        {"ADAPTER", [](QPainter& p) { Box(p, QColor(0xA8, 0xC8, 0xF0)); Plug(p); }},
        {"ADAPTER_LOGIN", [](QPainter& p) { Box(p, QColor(0xA8, 0xC8, 0xF0)); Plug(p); Dot(p, QColor(0x20, 0xC0, 0x20), {12.5, 12.5}, 3); }},
        {"ADAPTER_WARNING", [](QPainter& p) { Box(p, QColor(0xA8, 0xC8, 0xF0)); Plug(p); Warning(p); }},
        {"ADAPTER_LOGIN_WARNING", [](QPainter& p) { Box(p, QColor(0xA8, 0xC8, 0xF0)); Plug(p); Dot(p, QColor(0x20, 0xC0, 0x20), {3.5, 12.5}, 3); Warning(p); }},
        {"ROOT", [](QPainter& p) { Circle(p, Qt::darkBlue, QColor(0x60, 0x90, 0xE0), {2, 2, 12, 12}); Stroke(p, Qt::white, 1.2, {{2, 8}, {14, 8}}); Stroke(p, Qt::white, 1.2, {{8, 2}, {8, 14}}); }},
        {"DEVICES", [](QPainter& p) { p.translate(0, -3); Box(p, QColor(0xC8, 0xC8, 0xD0)); p.translate(0, 6); Box(p, QColor(0xC8, 0xC8, 0xD0)); }},
        {"MONITOR", [](QPainter& p) { p.setPen(QPen(Qt::black, 0.8)); p.setBrush(QColor(0x30, 0x30, 0x40)); p.drawRect(QRectF(1.5, 2.5, 13, 9)); Stroke(p, QColor(0x40, 0xFF, 0x40), 1, {{2.5, 8}, {5, 8}, {6.5, 4}, {8.5, 10}, {10, 6}, {13.5, 6}}); Stroke(p, Qt::black, 1.5, {{5, 14}, {11, 14}}); }},
        {"SYSLOG", [](QPainter& p) { Document(p, QColor(0xFF, 0xFF, 0xE0)); }},
        {"TOPOLOGY", [](QPainter& p) { Stroke(p, Qt::darkGray, 1, {{8, 4}, {3, 12}}); Stroke(p, Qt::darkGray, 1, {{8, 4}, {13, 12}}); Dot(p, QColor(0x40, 0x80, 0xE0), {8, 4}, 2.5); Dot(p, QColor(0x40, 0xC0, 0x40), {3, 12}, 2.5); Dot(p, QColor(0x40, 0xC0, 0x40), {13, 12}, 2.5); }},
        {"WIZARD", [](QPainter& p) { Stroke(p, QColor(0x80, 0x50, 0x20), 2, {{3, 14}, {11, 6}}); Stroke(p, QColor(0xFF, 0xC0, 0x00), 1.2, {{12, 1}, {12, 5}}); Stroke(p, QColor(0xFF, 0xC0, 0x00), 1.2, {{10, 3}, {14, 3}}); }},
        {"DISCOVERY", [](QPainter& p) { Circle(p, Qt::black, QColor(0xD0, 0xE8, 0xFF), {1.5, 1.5, 9, 9}); Stroke(p, QColor(0x60, 0x40, 0x20), 2.2, {{9.5, 9.5}, {14.5, 14.5}}); }},
        {"FILTER", [](QPainter& p) { QPainterPath f; f.moveTo(1.5, 2); f.lineTo(14.5, 2); f.lineTo(9.5, 8); f.lineTo(9.5, 14); f.lineTo(6.5, 12); f.lineTo(6.5, 8); f.closeSubpath(); p.setPen(QPen(Qt::black, 0.8)); p.setBrush(QColor(0x70, 0xA0, 0xE0)); p.drawPath(f); }},
        {"LOGIN", [](QPainter& p) { Circle(p, Qt::black, QColor(0xF0, 0xC0, 0x30), {1.5, 4.5, 6, 6}); Stroke(p, QColor(0xB0, 0x80, 0x10), 1.8, {{7.5, 7.5}, {14.5, 7.5}, {14.5, 10}}); Stroke(p, QColor(0xB0, 0x80, 0x10), 1.8, {{11.5, 7.5}, {11.5, 10}}); }},
        {"LOGOUT", [](QPainter& p) { Circle(p, Qt::black, QColor(0xC0, 0xC0, 0xC0), {1.5, 4.5, 6, 6}); Stroke(p, Qt::darkGray, 1.8, {{7.5, 7.5}, {14.5, 7.5}}); Stroke(p, Qt::red, 1.5, {{10, 10}, {15, 15}}); Stroke(p, Qt::red, 1.5, {{15, 10}, {10, 15}}); }},
        {"REBOOT", [](QPainter& p) { p.setPen(QPen(QColor(0xC0, 0x20, 0x20), 1.8)); p.setBrush(Qt::NoBrush); p.drawArc(QRectF(2.5, 3, 11, 11), 120 * 16, -300 * 16); Stroke(p, QColor(0xC0, 0x20, 0x20), 1.8, {{8, 1}, {8, 8}}); }},
        {"REFRESH", [](QPainter& p) { Arrows(p, QColor(0x20, 0x90, 0x20), false); }},
        {"REFRESH_ALL", [](QPainter& p) { Arrows(p, QColor(0x20, 0x60, 0xC0), true); }},
        {"EXIT", [](QPainter& p) { p.setPen(QPen(Qt::black, 0.8)); p.setBrush(QColor(0xB0, 0x70, 0x40)); p.drawRect(QRectF(2.5, 1.5, 8, 13)); Stroke(p, QColor(0xC0, 0x20, 0x20), 1.8, {{7, 8}, {15, 8}}); Stroke(p, QColor(0xC0, 0x20, 0x20), 1.8, {{12, 5}, {15, 8}, {12, 11}}); }},
        {"ABOUT", [](QPainter& p) { Circle(p, Qt::darkBlue, QColor(0x30, 0x70, 0xD0), {1.5, 1.5, 13, 13}); Stroke(p, Qt::white, 2, {{8, 7}, {8, 12}}); Dot(p, Qt::white, {8, 4.5}, 1); }},
        {"INTERNET", [](QPainter& p) { Circle(p, Qt::darkBlue, QColor(0x70, 0xB0, 0xF0), {1.5, 1.5, 13, 13}); p.setBrush(Qt::NoBrush); p.drawEllipse(QRectF(5, 1.5, 6, 13)); Stroke(p, Qt::darkBlue, 0.8, {{1.5, 8}, {14.5, 8}}); }},
        {"TIMER", [](QPainter& p) { Circle(p, Qt::black, Qt::white, {1.5, 1.5, 13, 13}); Stroke(p, Qt::black, 1.4, {{8, 3.5}, {8, 8}, {11.5, 9.5}}); }},
        {"OPEN", [](QPainter& p) { p.setPen(QPen(Qt::black, 0.8)); p.setBrush(QColor(0xF0, 0xD0, 0x60)); p.drawRect(QRectF(1.5, 4.5, 13, 9)); p.drawRect(QRectF(1.5, 3, 5, 1.5)); }},
        {"SAVE", [](QPainter& p) { p.setPen(QPen(Qt::black, 0.8)); p.setBrush(QColor(0x30, 0x50, 0xA0)); p.drawRect(QRectF(1.5, 1.5, 13, 13)); p.setBrush(Qt::white); p.drawRect(QRectF(4, 2, 8, 5)); p.setBrush(QColor(0xC0, 0xC0, 0xC0)); p.drawRect(QRectF(4.5, 10, 7, 4.5)); }},
        {"ADD", [](QPainter& p) { Stroke(p, QColor(0x20, 0xA0, 0x20), 3, {{8, 2.5}, {8, 13.5}}); Stroke(p, QColor(0x20, 0xA0, 0x20), 3, {{2.5, 8}, {13.5, 8}}); }},
        {"REMOVE", [](QPainter& p) { Stroke(p, QColor(0xC0, 0x20, 0x20), 3, {{2.5, 8}, {13.5, 8}}); }},
        {"DELETE", [](QPainter& p) { Stroke(p, QColor(0xC0, 0x20, 0x20), 2.5, {{3, 3}, {13, 13}}); Stroke(p, QColor(0xC0, 0x20, 0x20), 2.5, {{13, 3}, {3, 13}}); }},
        {"CANCEL", [](QPainter& p) { Circle(p, QColor(0x90, 0x10, 0x10), QColor(0xE0, 0x40, 0x40), {1.5, 1.5, 13, 13}); Stroke(p, Qt::white, 2, {{5, 5}, {11, 11}}); Stroke(p, Qt::white, 2, {{11, 5}, {5, 11}}); }},
        {"ACCEPT", [](QPainter& p) { Stroke(p, QColor(0x20, 0xA0, 0x20), 2.8, {{2.5, 8.5}, {6.5, 12.5}, {13.5, 3.5}}); }},
        {"NEXT", [](QPainter& p) { Stroke(p, QColor(0x20, 0x60, 0xC0), 2.4, {{3, 8}, {13, 8}}); Stroke(p, QColor(0x20, 0x60, 0xC0), 2.4, {{9, 4}, {13, 8}, {9, 12}}); }},
        {"PREVIOUS", [](QPainter& p) { Stroke(p, QColor(0x20, 0x60, 0xC0), 2.4, {{13, 8}, {3, 8}}); Stroke(p, QColor(0x20, 0x60, 0xC0), 2.4, {{7, 4}, {3, 8}, {7, 12}}); }},
        {"EDIT", [](QPainter& p) { Document(p, Qt::white); Stroke(p, QColor(0xE0, 0x90, 0x10), 2.2, {{6, 14}, {14.5, 5.5}}); }},
        {"BACKUP", [](QPainter& p) { Document(p, QColor(0xE8, 0xF0, 0xFF)); Stroke(p, QColor(0x20, 0x90, 0x20), 2, {{8, 6}, {8, 14}}); Stroke(p, QColor(0x20, 0x90, 0x20), 2, {{5, 11}, {8, 14}, {11, 11}}); }},
        {"RESTORE", [](QPainter& p) { Document(p, QColor(0xE8, 0xF0, 0xFF)); Stroke(p, QColor(0x20, 0x60, 0xC0), 2, {{8, 14}, {8, 6}}); Stroke(p, QColor(0x20, 0x60, 0xC0), 2, {{5, 9}, {8, 6}, {11, 9}}); }},
        {"FIRMWARE", [](QPainter& p) { p.setPen(QPen(Qt::black, 0.8)); p.setBrush(QColor(0x30, 0x30, 0x30)); p.drawRect(QRectF(3.5, 3.5, 9, 9)); for (double v = 5; v <= 11; v += 3) { Stroke(p, Qt::darkGray, 1, {{v, 1}, {v, 3.5}}); Stroke(p, Qt::darkGray, 1, {{v, 12.5}, {v, 15}}); } }},
        {"ACCEPT_WARINIG", [](QPainter& p) { Stroke(p, QColor(0x20, 0xA0, 0x20), 2.8, {{2.5, 8.5}, {6.5, 12.5}, {13.5, 3.5}}); Warning(p); }},
        {"PREVIOUS", [](QPainter& p) { Stroke(p, QColor(0x20, 0x60, 0xC0), 2.4, {{13, 8}, {3, 8}}); Stroke(p, QColor(0x20, 0x60, 0xC0), 2.4, {{7, 4}, {3, 8}, {7, 12}}); }},
        {"COPY", [](QPainter& p) { p.translate(-2, -1); Document(p, Qt::white); p.translate(4, 3); Document(p, Qt::white); }},
        {"CLEAR", [](QPainter& p) { Document(p, Qt::white); Stroke(p, QColor(0xC0, 0x20, 0x20), 2, {{9, 9}, {15, 15}}); Stroke(p, QColor(0xC0, 0x20, 0x20), 2, {{15, 9}, {9, 15}}); }},
    };
    return glyphs;
}

// The scale turns grid units into pixels; at size 24 one grid unit is 1.5 pixels.
QPixmap Draw(const TDraw& draw, int size)
{
    QPixmap pixmap(size, size);
    // A new pixmap's contents are undefined, so it is cleared to transparent before any drawing.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    // Antialiasing is turned on because most coordinates fall between pixels.
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 16.0, size / 16.0);
    draw(p);
    return pixmap;
}

// The banner logo is the TOPOLOGY glyph at 64 x 64, which is why the scale is 4 (64 / 16).
QPixmap Logo()
{
    QPixmap pixmap(64, 64);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(4, 4);
    // at throws if the key is missing; TOPOLOGY is in the table.
    Glyphs().at("TOPOLOGY")(p);
    return pixmap;
}

} // namespace

// "RC_BITMAP_24X24_SAVE" gives size 24 and glyph SAVE. An unknown prefix or word gives a null
// QPixmap. The banner name is checked first because it fits no prefix.
QPixmap LoadBitmap(const QString& name)
{
    static const QString k16 = "RC_BITMAP_16X16_", k24 = "RC_BITMAP_24X24_", k32 = "RC_BITMAP_32X32_",
                         k96 = "RC_BITMAP_96X96_", kIcon = "RC_ICON_16X16_";
    if (name == "RC_BITMAP_BANNER_LOGO")
        return Logo();
    for (const auto& [prefix, size] : {std::pair{k16, 16}, std::pair{k24, 24}, std::pair{k32, 32}, std::pair{k96, 96},
                                         std::pair{kIcon, 16}}) {
        if (!name.startsWith(prefix))
            continue;
        const auto it = Glyphs().find(name.mid(prefix.size()));
        // Once a prefix matches, an unknown word returns a null pixmap without trying the other
        // prefixes.
        return it == Glyphs().end() ? QPixmap() : Draw(it->second, size);
    }
    return QPixmap();
}

// Lists four fixed names plus the 16 and 24 forms of every glyph word, in the map's key order.
// Other sizes of the same words still load through LoadBitmap even though they are not listed.
QStringList BitmapNames()
{
    QStringList names{"RC_BITMAP_BANNER_LOGO", "RC_ICON_16X16_DEVICE", "RC_BITMAP_32X32_INTERNET",
                      "RC_BITMAP_96X96_WIZARD"};
    for (const auto& [word, draw] : Glyphs()) {
        names << "RC_BITMAP_16X16_" + word << "RC_BITMAP_24X24_" + word;
    }
    return names;
}
