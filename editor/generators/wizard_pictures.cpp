/*
 * Paints the wizard's images in code with QPainter. For a side picture the background goes down
 * first, then one scene function per page puts helper shapes on top, so the order of calls decides
 * what covers what. The helpers share one painter, and each sets the pen and brush it needs
 * instead of relying on what the previous one left. Coordinates are fixed pixels chosen for the
 * side picture's size, so changing that size means moving the shapes too.
 */
#include "wizard_pictures.h"

#include <QPainter>
#include <QPolygon>

namespace {

// The sixteen colours of the standard palette that the pictures use.
const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kGrey(128, 128, 128);
const QColor kSilver(192, 192, 192);
const QColor kNavy(0, 0, 128);
const QColor kBlue(0, 0, 255);
const QColor kTeal(0, 128, 128);
const QColor kAqua(0, 255, 255);
const QColor kGreen(0, 128, 0);
const QColor kLime(0, 255, 0);
const QColor kOlive(128, 128, 0);
const QColor kYellow(255, 255, 0);
const QColor kMaroon(128, 0, 0);
const QColor kRed(255, 0, 0);

// drawRect with a one-pixel pen paints one pixel more than the rectangle's width and height.
// Taking one off both keeps the outline inside area: a width of 70 at x fills x to x + 69.
void box(QPainter& p, QRect area, const QColor& fill, const QColor& outline = kBlack) {
    p.setPen(outline);
    p.setBrush(fill);
    p.drawRect(area.adjusted(0, 0, -1, -1));
}

// A raised edge in the manner of a 3-D control: light above and left,
// dark below and right.
void raisedEdge(QPainter& p, QRect area) {
    p.setPen(kWhite);
    p.drawLine(area.topLeft(), area.topRight());
    p.drawLine(area.topLeft(), area.bottomLeft());
    // Drawn after the white lines, so the two corners they share turn grey.
    p.setPen(kGrey);
    p.drawLine(area.bottomLeft(), area.bottomRight());
    p.drawLine(area.topRight(), area.bottomRight());
}

// The ground every picture stands on: a teal sky with a floor of tiles.
void background(QPainter& p) {
    p.fillRect(0, 0, kSidePictureWidth, kSidePictureHeight, kTeal);
    p.setPen(kAqua);
    // Six rows of dots, y = 12 to 127. The integer division numbers the rows, and odd rows start
    // 11 pixels further right, half the spacing of 22: y = 12 gives 0, y = 35 gives 11.
    for (int y = 12; y < 150; y += 23)
        for (int x = (y / 23) % 2 * 11; x < kSidePictureWidth; x += 22)
            p.drawPoint(x + 4, y);
    p.fillRect(0, 176, kSidePictureWidth, kSidePictureHeight - 176, kGreen);
    p.setPen(kOlive);
    for (int y = 180; y < kSidePictureHeight; y += 6)
        p.drawLine(0, y, kSidePictureWidth, y);
}

// A page of markup in a browser window: a title bar, a heading, a rule and
// lines of text.
void webPage(QPainter& p, QRect area, bool finished) {
    p.fillRect(area, kWhite);
    p.fillRect(area.left(), area.top(), area.width(), 4, kNavy);
    const int left = area.left() + 3;
    const int right = area.right() - 3;
    // The heading keeps 9 pixels clear on both sides. In silver it looks like a page still to be
    // written, in red like a finished one.
    p.fillRect(left + 6, area.top() + 7, area.width() - 18, 4, finished ? kRed : kSilver);
    p.setPen(kGrey);
    p.drawLine(left, area.top() + 14, right, area.top() + 14);
    p.setPen(finished ? kBlue : kSilver);
    // The remainder shortens the lines unevenly, by 0 to 12 pixels, for a ragged right margin.
    // With the computer at y = 100 the lines start at 126 and are shortened by 0, 6, 12, 4, 10 and
    // 2. It depends on the absolute y, so moving the page changes the pattern.
    for (int y = area.top() + 18; y < area.bottom() - 2; y += 3)
        p.drawLine(left, y, right - (y % 7) * 2, y);
}

// A computer: a monitor on a case with a keyboard in front.
void computer(QPainter& p, int x, int y, bool finished) {
    // The monitor is built from back to front: case, edge, black screen, then the page, which
    // leaves 3 pixels of black all round. The whole drawing reaches from x - 8 to x + 78 and down
    // to y + 96.
    box(p, {x, y, 70, 56}, kSilver);
    raisedEdge(p, {x + 1, y + 1, 67, 53});
    box(p, {x + 6, y + 5, 58, 44}, kBlack);
    webPage(p, {x + 9, y + 8, 52, 38}, finished);
    box(p, {x + 28, y + 56, 14, 5}, kGrey);
    box(p, {x - 6, y + 61, 82, 18}, kSilver);
    raisedEdge(p, {x - 5, y + 62, 79, 15});
    box(p, {x + 2, y + 67, 26, 4}, kBlack);
    p.fillRect(x + 60, y + 67, 6, 3, kLime);
    QPolygon keyboard;
    // The front edge is 86 pixels wide and the back edge 74, which makes the keyboard seem to lie
    // flat towards the viewer.
    keyboard << QPoint(x - 2, y + 84) << QPoint(x + 72, y + 84) << QPoint(x + 78, y + 96)
             << QPoint(x - 8, y + 96);
    p.setPen(kBlack);
    p.setBrush(kSilver);
    p.drawPolygon(keyboard);
    p.setPen(kGrey);
    for (int row = 0; row < 3; ++row)
        for (int key = 0; key < 12; ++key)
            p.drawPoint(x - 1 + key * 6 + row, y + 87 + row * 3);
}

// The world the homepage goes out to: a globe with meridians.
void globe(QPainter& p, QPoint centre, int radius) {
    p.setPen(kNavy);
    p.setBrush(kBlue);
    p.drawEllipse(centre, radius, radius);
    // Without a pen the land masses get no navy outline.
    p.setPen(Qt::NoPen);
    p.setBrush(kGreen);
    p.drawEllipse(centre + QPoint(-radius / 3, -radius / 3), radius / 3, radius / 4);
    p.drawEllipse(centre + QPoint(radius / 4, radius / 5), radius / 4, radius / 2);
    p.setPen(kAqua);
    // The brush must be off here, or the meridian ellipse would fill in and hide the land.
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, radius / 2, radius);
    p.drawLine(centre.x(), centre.y() - radius, centre.x(), centre.y() + radius);
    p.drawLine(centre.x() - radius, centre.y(), centre.x() + radius, centre.y());
    p.drawEllipse(QRect(centre.x() - radius + 3, centre.y() - radius / 2, 2 * radius - 6, 4));
    p.setPen(kWhite);
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. This one
    // starts at twelve and runs 60 degrees to the left, a highlight on the upper left.
    p.drawArc(QRect(centre.x() - radius + 3, centre.y() - radius + 3, radius, radius), 90 * 16,
              60 * 16);
}

// A form on a sheet of paper: four labelled fields.
void formSheet(QPainter& p, QRect sheet) {
    QPolygon outline;
    // The outline cuts off the top right corner by 10 pixels; the silver triangle below fills part
    // of that cut as the folded-over paper.
    outline << sheet.topLeft() << QPoint(sheet.right() - 10, sheet.top())
            << QPoint(sheet.right(), sheet.top() + 10) << sheet.bottomRight() << sheet.bottomLeft();
    p.setPen(kBlack);
    p.setBrush(kWhite);
    p.drawPolygon(outline);
    p.setBrush(kSilver);
    QPolygon corner;
    corner << QPoint(sheet.right() - 10, sheet.top())
           << QPoint(sheet.right() - 10, sheet.top() + 10)
           << QPoint(sheet.right(), sheet.top() + 10);
    p.drawPolygon(corner);
    p.fillRect(sheet.left() + 6, sheet.top() + 6, 34, 4, kNavy);
    for (int field = 0; field < 4; ++field) {
        const int y = sheet.top() + 20 + field * 22;
        p.fillRect(sheet.left() + 6, y, 22, 2, kGrey);
        box(p, {sheet.left() + 6, y + 5, sheet.width() - 14, 9}, kWhite, kGrey);
        p.setPen(kBlack);
        // Dark lines just inside the top and left edges make the field look sunken.
        p.drawLine(sheet.left() + 7, y + 6, sheet.right() - 9, y + 6);
        p.drawLine(sheet.left() + 7, y + 6, sheet.left() + 7, y + 12);
        // The first three fields hold entries 14, 23 and 32 pixels long. The fourth stays empty,
        // and drawForm sets the pencil's point in it.
        if (field < 3)
            p.fillRect(sheet.left() + 10, y + 8, 14 + field * 9, 4, kBlue);
    }
}

// A pencil lying across the form, its point towards the last field.
void pencil(QPainter& p, QPoint point) {
    // The pencil is drawn along the x axis with its point at the origin. Translating before
    // rotating makes it turn about that point, and the negative angle lifts the body to the upper
    // right. Without the restore at the end, the sparkles drawn next would be moved and tilted
    // too.
    p.save();
    p.translate(point);
    p.rotate(-40);
    QPolygon tip;
    tip << QPoint(0, 0) << QPoint(10, -4) << QPoint(10, 4);
    p.setPen(kBlack);
    p.setBrush(kOlive);
    p.drawPolygon(tip);
    p.setBrush(kBlack);
    p.drawPolygon(QPolygon() << QPoint(0, 0) << QPoint(4, -2) << QPoint(4, 2));
    box(p, {10, -4, 48, 9}, kYellow);
    p.setPen(kOlive);
    p.drawLine(11, 0, 56, 0);
    box(p, {58, -4, 5, 9}, kSilver);
    box(p, {63, -4, 8, 9}, kRed);
    p.restore();
}

// The tick of a finished job.
void checkMark(QPainter& p, QPoint origin) {
    // The origin is not the top of the tick: the shape reaches from 6 pixels above it to 38 below,
    // and 52 to the right.
    QPolygon tick;
    tick << origin + QPoint(0, 18) << origin + QPoint(8, 10) << origin + QPoint(18, 22)
         << origin + QPoint(44, -6) << origin + QPoint(52, 2) << origin + QPoint(18, 38);
    p.setPen(kBlack);
    p.setBrush(kLime);
    p.drawPolygon(tick);
    p.setPen(kGreen);
    p.drawLine(origin + QPoint(18, 36), origin + QPoint(50, 2));
}

// Rays of a star, for the welcome.
void sparkle(QPainter& p, QPoint centre, int size) {
    p.setPen(kYellow);
    p.drawLine(centre - QPoint(size, 0), centre + QPoint(size, 0));
    p.drawLine(centre - QPoint(0, size), centre + QPoint(0, size));
    p.setPen(kWhite);
    p.drawPoint(centre);
}

void drawWelcome(QPainter& p) {
    globe(p, {52, 50}, 34);
    sparkle(p, {14, 16}, 5);
    sparkle(p, {92, 94}, 4);
    sparkle(p, {88, 14}, 3);
    computer(p, 18, 100, false);
}

void drawForm(QPainter& p) {
    formSheet(p, {12, 24, 80, 110});
    pencil(p, {70, 122});
    sparkle(p, {94, 150}, 4);
    sparkle(p, {10, 160}, 3);
}

// The computer stands exactly where drawWelcome puts it, so between the two pages only its screen
// changes, from silver to coloured.
void drawFinished(QPainter& p) {
    checkMark(p, {26, 30});
    sparkle(p, {16, 20}, 4);
    sparkle(p, {90, 70}, 5);
    computer(p, 18, 100, true);
}

} // namespace

QPixmap drawWizardPicture(int page) {
    QPixmap picture(kSidePictureWidth, kSidePictureHeight);
    QPainter p(&picture);
    // A new pixmap has undefined contents; the background covers every pixel of it and so has to
    // come first.
    background(p);
    switch (page) {
    case 0:
        drawWelcome(p);
        break;
    case 1:
        drawForm(p);
        break;
    // Any number other than 0 and 1 gets the finished picture.
    default:
        drawFinished(p);
        break;
    }
    return picture;
}

QPixmap drawPagingTriangle(Qt::ArrowType direction) {
    QPixmap picture(16, 16);
    // Clears the undefined contents of the new pixmap, so that only the triangle is opaque.
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    QPolygon triangle;
    // Every direction except LeftArrow gives the right-pointing triangle, the mirror image with x
    // turned into 15 - x. The tip is two pixels high, y = 7 and 8, which centres it in the 16
    // rows.
    if (direction == Qt::LeftArrow)
        triangle << QPoint(4, 7) << QPoint(10, 1) << QPoint(10, 14) << QPoint(4, 8);
    else
        triangle << QPoint(11, 7) << QPoint(5, 1) << QPoint(5, 14) << QPoint(11, 8);
    p.setPen(kBlack);
    p.setBrush(kBlack);
    p.drawPolygon(triangle);
    return picture;
}
