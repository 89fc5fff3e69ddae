/*
 * Paints each picture anew on every call, with fixed pixel coordinates, so the shapes do not scale
 * with the pixmap. Later shapes cover earlier ones, which makes the order of the drawing calls
 * part of the picture. The icons start out transparent, while the exit button fills its whole
 * area. As with any QPixmap, the GUI application object must exist before the first call.
 */
#include "pictures.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

namespace {

// The standard 16-colour palette.
const QColor black(0, 0, 0);
const QColor darkGrey(128, 128, 128);
const QColor lightGrey(192, 192, 192);
const QColor white(255, 255, 255);
const QColor green(0, 255, 0);
const QColor darkGreen(0, 128, 0);
const QColor red(255, 0, 0);
const QColor darkRed(128, 0, 0);
const QColor blue(0, 0, 255);
const QColor navy(0, 0, 128);
const QColor yellow(255, 255, 0);
const QColor teal(0, 128, 128);

// A new pixmap has undefined content, so it is cleared before anything is painted on it.
QPixmap blank(int width, int height) {
    QPixmap pixmap(width, height);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

} // namespace

QPixmap DiskIcon() {
    QPixmap pixmap = blank(32, 32);
    QPainter p(&pixmap);
    // The monitor with its screen, on a base.
    p.setPen(black);
    p.setBrush(lightGrey);
    // With a one pixel pen drawRect covers one pixel more than its size, here x 1 to 21 and y 2 to
    // 18; fillRect covers just its size.
    p.drawRect(1, 2, 20, 16);
    p.setBrush(teal);
    p.drawRect(4, 5, 14, 10);
    p.setBrush(lightGrey);
    p.drawRect(4, 19, 14, 3);
    p.drawRect(0, 23, 22, 6);
    p.fillRect(15, 25, 5, 2, darkGrey);
    // The software box in front of it.
    p.setBrush(blue);
    p.drawRect(20, 12, 10, 17);
    p.setBrush(navy);
    // The lid shares the front's upper edge at y 12 and slants back to y 9. Its x of 31 is the
    // last column of the pixmap.
    QPolygon side({{20, 12}, {23, 9}, {31, 9}, {30, 12}});
    p.drawPolygon(side);
    p.fillRect(22, 16, 6, 4, yellow);
    p.fillRect(22, 22, 6, 1, white);
    p.fillRect(22, 24, 6, 1, white);
    return pixmap;
}

QPixmap YesIcon() {
    QPixmap pixmap = blank(32, 32);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The tick is drawn twice along the same points; the 6 pixel stroke shows as a rim of about
    // 1.5 pixels on each side of the 3 pixel one.
    p.setPen(QPen(darkGreen, 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygon({{5, 17}, {12, 25}, {27, 6}}));
    p.setPen(QPen(green, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygon({{5, 17}, {12, 25}, {27, 6}}));
    return pixmap;
}

QPixmap NoIcon() {
    QPixmap pixmap = blank(32, 32);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Half of the pen lies outside the ellipse, so the ring reaches from 1 to 31 and still fits
    // into 32 pixels.
    p.setPen(QPen(red, 4));
    p.setBrush(white);
    p.drawEllipse(QRectF(3, 3, 26, 26));
    p.drawLine(QPointF(8, 8), QPointF(24, 24));
    return pixmap;
}

// Only the lamp and the rocker depend on pressed; the edges stay raised in both pictures.
QPixmap ExitPicture(bool pressed) {
    QPixmap pixmap(96, 64);
    pixmap.fill(lightGrey);
    QPainter p(&pixmap);
    // Raised edges: light top and left, dark bottom and right.
    p.fillRect(0, 0, 96, 2, white);
    p.fillRect(0, 0, 2, 64, white);
    // Drawn after the white edges, so the dark ones take the corners where they meet.
    p.fillRect(0, 62, 96, 2, black);
    p.fillRect(94, 0, 2, 64, black);
    p.fillRect(2, 60, 92, 2, darkGrey);
    p.fillRect(92, 2, 2, 58, darkGrey);

    // The lamp.
    p.setPen(black);
    p.setBrush(pressed ? red : green);
    p.drawEllipse(12, 12, 12, 12);
    p.setPen(Qt::NoPen);
    p.setBrush(white);
    p.drawEllipse(15, 15, 3, 3);

    // The rocker switch in its sunken slot, thrown to the other side when pressed.
    p.setPen(black);
    p.setBrush(darkGrey);
    p.drawRect(40, 8, 44, 20);
    p.setBrush(pressed ? darkRed : lightGrey);
    // Both positions keep 2 pixels from the slot's ends and meet at x 62, so the rocker fills one
    // half or the other.
    const QRect rocker = pressed ? QRect(62, 10, 20, 16) : QRect(42, 10, 20, 16);
    p.drawRect(rocker);
    // Colours the left half inside the outline: 9 by 14 pixels of the 20 by 16.
    p.fillRect(rocker.adjusted(1, 1, -rocker.width() / 2, -1), pressed ? red : white);

    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(16);
    font.setBold(true);
    p.setFont(font);
    p.setPen(black);
    p.drawText(QRect(4, 34, 88, 22), Qt::AlignCenter, QStringLiteral("Beenden"));
    return pixmap;
}
