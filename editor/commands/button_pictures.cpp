/*
 * Draws glyphs in code on a grid of 16 units. drawPicture makes a transparent pixmap, scales the
 * painter to the grid and calls the function that drawerOf picks; buttonIcon and programIcon wrap
 * this in icons made on demand. The drawing functions share one painter, so each sets the pen and
 * brush it needs, and later shapes cover earlier ones: the order of the calls is part of the
 * picture.
 */
#include "button_pictures.h"

#include "fonts.h"
#include "lazy_icon.h"
#include "standard_colours.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// The font of the letters in the pictures.
QFont pictureFont(const char* family, int pixelSize) {
    QFont font(installedFamily(family));
    // In pixels, not points, so that letters keep their size on the grid whatever the screen
    // resolution; the painter's scale enlarges them with the rest.
    font.setPixelSize(pixelSize);
    return font;
}

// The cut corner takes 4 units, so w and h must be larger. With x 3, y 1, w 10 and h 14 the slope
// runs from (9, 1) to (13, 5), and the last two lines add the fold inside it. The outline includes
// x + w and y + h, which makes this page 11 by 15 pixels.
void page(QPainter& p, int x, int y, int w, int h) {
    QPolygon outline;
    outline << QPoint(x, y) << QPoint(x + w - 4, y) << QPoint(x + w, y + 4) << QPoint(x + w, y + h)
            << QPoint(x, y + h);
    p.setPen(kBlack);
    p.setBrush(kWhite);
    p.drawPolygon(outline);
    p.drawLine(x + w - 4, y, x + w - 4, y + 4);
    p.drawLine(x + w - 4, y + 4, x + w, y + 4);
}

// Lines lie two units apart: y 4 and a count of 3 give rows 4, 6 and 8. The pen stays grey
// afterwards, even for a count of 0.
void textLines(QPainter& p, int x, int y, int w, int count) {
    p.setPen(kGrey);
    for (int i = 0; i < count; ++i)
        p.drawLine(x, y + 2 * i, x + w, y + 2 * i);
}

void drawNew(QPainter& p) {
    page(p, 3, 1, 10, 14);
}

void drawOpen(QPainter& p) {
    p.setPen(kBlack);
    p.setBrush(kYellow);
    p.drawRect(1, 5, 11, 9);
    p.setBrush(kOlive);
    QPolygon front;
    front << QPoint(1, 14) << QPoint(4, 8) << QPoint(15, 8) << QPoint(12, 14);
    p.drawPolygon(front);
    p.setPen(kBlack);
    p.drawLine(9, 2, 12, 1);
    p.drawLine(12, 1, 14, 4);
    p.drawLine(14, 4, 13, 3);
}

void drawSave(QPainter& p) {
    p.setPen(kBlack);
    p.setBrush(kNavy);
    p.drawRect(1, 1, 13, 13);
    p.setBrush(kWhite);
    p.drawRect(4, 1, 7, 5);
    p.setBrush(kSilver);
    p.drawRect(4, 9, 7, 5);
    // fillRect has no outline, so this covers exactly 2 by 3 units, where drawRect would reach one
    // further each way.
    p.fillRect(5, 10, 2, 3, kNavy);
}

void drawPrint(QPainter& p) {
    page(p, 4, 1, 8, 6);
    p.setPen(kBlack);
    p.setBrush(kSilver);
    p.drawRect(1, 7, 14, 6);
    p.fillRect(3, 9, 2, 1, kGreen);
    p.setBrush(kWhite);
    // Drawn last, the lower sheet hides part of the casing's bottom edge at y 13.
    p.drawRect(4, 11, 8, 4);
}

void drawCut(QPainter& p) {
    p.setPen(QPen(kBlack, 1));
    p.drawLine(5, 1, 9, 9);
    p.drawLine(10, 1, 6, 9);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kNavy, 1.5));
    p.drawEllipse(QRectF(2.5, 9.5, 4, 4));
    p.drawEllipse(QRectF(8.5, 9.5, 4, 4));
}

void drawCopy(QPainter& p) {
    page(p, 1, 1, 8, 10);
    textLines(p, 3, 4, 4, 3);
    // The second page must follow the first one's lines, which reach x 7 while this page begins at
    // x 6; drawn earlier, it would have them running across it.
    page(p, 6, 5, 8, 10);
    textLines(p, 8, 8, 4, 3);
}

void drawPaste(QPainter& p) {
    p.setPen(kBlack);
    p.setBrush(kOlive);
    p.drawRect(1, 2, 10, 12);
    p.setBrush(kSilver);
    p.drawRect(4, 1, 4, 2);
    page(p, 6, 6, 8, 9);
    textLines(p, 8, 9, 4, 3);
}

void drawPreview(QPainter& p) {
    // A globe: the browser shows the page.
    p.setPen(kNavy);
    p.setBrush(kAqua);
    p.drawEllipse(1, 1, 13, 13);
    p.setBrush(kGreen);
    p.setPen(Qt::NoPen);
    p.drawEllipse(3, 3, 5, 4);
    p.drawEllipse(8, 8, 4, 4);
    p.setPen(kNavy);
    // Without this the next ellipse would be filled with green and hide the middle of the globe.
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(5, 1, 5, 13);
    p.drawLine(1, 7, 14, 7);
}

void drawWizard(QPainter& p) {
    p.setPen(QPen(kBlack, 2));
    p.drawLine(2, 14, 10, 6);
    p.setPen(QPen(kWhite, 1));
    p.drawLine(9, 7, 10, 6);
    p.setPen(kYellow);
    p.setBrush(kYellow);
    // The four strokes cross at (12, 4), where the red point goes on top.
    p.drawLine(12, 1, 12, 7);
    p.drawLine(9, 4, 15, 4);
    p.drawLine(10, 2, 14, 6);
    p.drawLine(14, 2, 10, 6);
    p.setPen(kRed);
    p.drawPoint(12, 4);
}

void drawTips(QPainter& p) {
    p.setPen(kBlack);
    p.setBrush(kYellow);
    p.drawEllipse(3, 1, 9, 9);
    p.setBrush(kSilver);
    p.drawRect(5, 10, 5, 4);
    p.drawLine(5, 12, 10, 12);
    p.setPen(kOlive);
    p.drawLine(7, 6, 7, 9);
    p.drawLine(8, 6, 8, 9);
}

void drawHelp(QPainter& p) {
    p.setPen(kBlack);
    p.setBrush(kYellow);
    p.drawRect(2, 1, 11, 13);
    QFont font = pictureFont("Times New Roman", 12);
    font.setBold(true);
    p.setFont(font);
    p.setPen(kNavy);
    // The outline of an 11 by 13 rectangle covers 12 by 14 pixels, so the letter is centred in a
    // box of that size.
    p.drawText(QRect(2, 1, 12, 14), Qt::AlignCenter, "?");
}

void drawImage(QPainter& p) {
    p.setPen(kBlack);
    p.setBrush(kAqua);
    p.drawRect(1, 2, 14, 11);
    p.setPen(Qt::NoPen);
    p.setBrush(kYellow);
    p.drawEllipse(10, 3, 3, 3);
    p.setBrush(kGreen);
    QPolygon hills;
    hills << QPoint(2, 13) << QPoint(6, 7) << QPoint(9, 10) << QPoint(11, 8) << QPoint(15, 13);
    p.drawPolygon(hills);
}

void drawAnchor(QPainter& p) {
    p.setPen(QPen(kNavy, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(6.5, 1.5, 3, 3));
    p.drawLine(QPointF(8, 4.5), QPointF(8, 14));
    p.drawLine(QPointF(5, 7), QPointF(11, 7));
    // Angles count in sixteenths of a degree, counter-clockwise from three o'clock. Starting at
    // 180 degrees, a span of 180 passes through the bottom and gives the lower half.
    p.drawArc(QRectF(2.5, 6.5, 11, 8), 180 * 16, 180 * 16);
}

void drawLink(QPainter& p) {
    p.setPen(QPen(kGrey, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(1.5, 5.5, 8, 5), 2.5, 2.5);
    p.setPen(QPen(kBlack, 2));
    p.drawRoundedRect(QRectF(6.5, 5.5, 8, 5), 2.5, 2.5);
}

void drawLetter(QPainter& p, const char* letter, bool bold, bool italic) {
    QFont font = pictureFont("Times New Roman", 15);
    font.setBold(bold);
    font.setItalic(italic);
    p.setFont(font);
    p.setPen(kBlack);
    p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, letter);
}

void drawListItem(QPainter& p) {
    for (int i = 0; i < 3; ++i) {
        const int y = 3 + 4 * i;
        // Set again in each pass, since the line leaves a navy pen that would outline the next
        // bullet.
        p.setPen(Qt::NoPen);
        p.setBrush(kRed);
        p.drawEllipse(1, y - 1, 3, 3);
        p.setPen(kNavy);
        p.drawLine(6, y, 14, y);
    }
}

void drawTable(QPainter& p) {
    p.setPen(kBlack);
    p.setBrush(kWhite);
    p.drawRect(1, 2, 14, 11);
    p.fillRect(2, 3, 13, 2, kNavy);
    // The column lines come after the heading's fill, so that they divide the heading too.
    for (int x : {5, 10})
        p.drawLine(x, 3, x, 13);
    for (int y : {5, 9})
        p.drawLine(1, y, 15, y);
}

void drawDocument(QPainter& p) {
    page(p, 2, 0, 11, 15);
    p.setPen(kBlue);
    QFont font = pictureFont("Courier", 6);
    p.setFont(font);
    p.drawText(QRect(3, 4, 10, 5), Qt::AlignCenter, "<>");
    textLines(p, 4, 10, 6, 2);
}

void drawProgram(QPainter& p) {
    // A quill on a page of markup, for the program's icon (16-unit grid).
    page(p, 1, 1, 11, 14);
    p.setPen(kTeal);
    QFont font = pictureFont("Courier", 5);
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRect(2, 3, 9, 5), Qt::AlignLeft, "<H>");
    textLines(p, 3, 9, 6, 3);
    p.setPen(QPen(kMaroon, 1.2));
    p.drawLine(QPointF(6, 14), QPointF(15, 3));
    p.setPen(QPen(kRed, 1));
    p.drawLine(QPointF(12, 4), QPointF(15, 1));
}

using Drawer = void (*)(QPainter&);

// Null for Picture::None, for which drawPicture returns a fully transparent pixmap. The two
// lambdas capture nothing and so convert to a plain function pointer.
Drawer drawerOf(Picture picture) {
    switch (picture) {
    case Picture::New:
        return drawNew;
    case Picture::Open:
        return drawOpen;
    case Picture::Save:
        return drawSave;
    case Picture::Print:
        return drawPrint;
    case Picture::Cut:
        return drawCut;
    case Picture::Copy:
        return drawCopy;
    case Picture::Paste:
        return drawPaste;
    case Picture::Preview:
        return drawPreview;
    case Picture::Wizard:
        return drawWizard;
    case Picture::Tips:
        return drawTips;
    case Picture::Help:
        return drawHelp;
    case Picture::Image:
        return drawImage;
    case Picture::Anchor:
        return drawAnchor;
    case Picture::Link:
        return drawLink;
    case Picture::Bold:
        return [](QPainter& p) { drawLetter(p, "B", true, false); };
    case Picture::Italic:
        return [](QPainter& p) { drawLetter(p, "I", false, true); };
    case Picture::ListItem:
        return drawListItem;
    case Picture::Table:
        return drawTable;
    case Picture::Document:
        return drawDocument;
    case Picture::Program:
        return drawProgram;
    case Picture::None:
        break;
    }
    return nullptr;
}

// The disabled picture: every drawn pixel in grey with a white shadow, as
// Windows shows a disabled glyph.
QPixmap greyed(const QPixmap& picture) {
    QImage mask = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    QImage shape(mask.size(), QImage::Format_ARGB32);
    shape.fill(Qt::transparent);
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x)
            if (qAlpha(mask.pixel(x, y)) > 128 && qGray(mask.pixel(x, y)) < 160)
                shape.setPixel(x, y, kGrey.rgb());
    QPixmap result(picture.size());
    result.fill(Qt::transparent);
    QPainter p(&result);
    QImage shadow = shape;
    for (int y = 0; y < shadow.height(); ++y)
        for (int x = 0; x < shadow.width(); ++x)
            if (qAlpha(shadow.pixel(x, y)))
                shadow.setPixel(x, y, kWhite.rgb());
    // The shadow goes down first, one pixel to the right and below, so it shows only where the
    // shape leaves it uncovered. What falls beyond the edge is cut off.
    p.drawImage(1, 1, shadow);
    p.drawImage(0, 0, shape);
    return result;
}

} // namespace

QPixmap drawPicture(Picture picture, int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    if (Drawer draw = drawerOf(picture)) {
        QPainter p(&pixmap);
        // At size 16 a unit is one pixel and edges stay hard; at 32 a unit is two pixels and edges
        // are smoothed.
        p.setRenderHint(QPainter::Antialiasing, size > 16);
        p.scale(size / 16.0, size / 16.0);
        draw(p);
    }
    return pixmap;
}

QIcon buttonIcon(Picture picture) {
    if (picture == Picture::None)
        return {};
    return iconMadeWhenNeeded([picture] {
        const QPixmap normal = drawPicture(picture);
        QIcon icon(normal);
        icon.addPixmap(greyed(normal), QIcon::Disabled);
        return icon;
    });
}

QIcon programIcon() {
    return iconMadeWhenNeeded([] { return QIcon(drawPicture(Picture::Program, 32)); });
}
