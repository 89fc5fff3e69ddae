#include "mascot.h"

#include "animate.h"
#include "standard_colours.h"

#include <QPainter>
#include <QPolygon>
#include <array>

namespace {

constexpr int kFrameWidth = 33;
constexpr int kFrameHeight = 32;
constexpr int kFrames = 3;
// Silver, RGB 192, 192, 192, as a colour value.
constexpr TAnimated::ColorRef kSilverValue = 0x00C0C0C0;

// One phase of the movement: where the figure's joints and the shovel are
// within its frame.
struct Pose {
    QPoint head;
    QPoint shoulder;
    QPoint hip;
    QPoint hands;
    QPoint handleEnd;
    QPoint blade;
    // Earth on the blade or flying off it; (0, 0) for none.
    QPoint earth;
};

constexpr QPoint kLeftFoot(10, 22);
constexpr QPoint kRightFoot(16, 22);

// Pushing the blade into the heap, lifting the load, throwing it over the
// shoulder.
const std::array<Pose, kFrames> kPoses = {{
    {{15, 8}, {14, 12}, {13, 17}, {18, 15}, {13, 10}, {21, 20}, {0, 0}},
    {{13, 7}, {13, 11}, {13, 17}, {17, 13}, {10, 14}, {22, 13}, {22, 11}},
    {{12, 7}, {12, 11}, {13, 17}, {15, 9}, {10, 16}, {19, 4}, {22, 3}},
}};

QVector<QRgb> sixteenColours() {
    QVector<QRgb> table;
    for (const QColor& colour : {kBlack, kMaroon, kGreen, kOlive, kNavy, kPurple, kTeal, kGrey,
                                 kSilver, kRed, kLime, kYellow, kBlue, kFuchsia, kAqua, kWhite})
        table.append(colour.rgb());
    return table;
}

void drawSign(QPainter& p) {
    QPolygon diamond;
    diamond << QPoint(16, 0) << QPoint(32, 16) << QPoint(16, 31) << QPoint(0, 16);
    p.setPen(QPen(kBlack, 1));
    p.setBrush(kYellow);
    p.drawPolygon(diamond);
    // The inner border line of a road sign.
    QPolygon border;
    border << QPoint(16, 3) << QPoint(29, 16) << QPoint(16, 28) << QPoint(3, 16);
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(border);
    // The heap of earth beside the figure.
    QPolygon heap;
    heap << QPoint(18, 22) << QPoint(20, 19) << QPoint(22, 18) << QPoint(24, 20) << QPoint(24, 22);
    p.setBrush(kBlack);
    p.drawPolygon(heap);
    p.drawLine(8, 22, 24, 22);
}

void drawFigure(QPainter& p, const Pose& pose) {
    p.setPen(QPen(kBlack, 2, Qt::SolidLine, Qt::SquareCap));
    p.setBrush(kBlack);
    p.drawEllipse(pose.head, 2, 2);
    p.drawLine(pose.shoulder, pose.hip);
    p.setPen(QPen(kBlack, 1));
    p.drawLine(pose.hip, kLeftFoot);
    p.drawLine(pose.hip, kRightFoot);
    p.drawLine(pose.shoulder, pose.hands);
    p.drawLine(pose.handleEnd, pose.blade);
    p.setPen(QPen(kBlack, 2, Qt::SolidLine, Qt::SquareCap));
    p.drawPoint(pose.blade);
    if (!pose.earth.isNull())
        p.drawEllipse(pose.earth, 1, 1);
}

} // namespace

QImage mascotStrip() {
    QImage strip(kFrameWidth * kFrames, kFrameHeight, QImage::Format_RGB32);
    strip.fill(kSilver);
    QPainter p(&strip);
    for (int i = 0; i < kFrames; ++i) {
        p.save();
        p.translate(i * kFrameWidth, 0);
        drawSign(p);
        drawFigure(p, kPoses[i]);
        p.restore();
    }
    p.end();
    // Only colours of the table are drawn, so the conversion keeps every
    // pixel as it is.
    return strip.convertToFormat(QImage::Format_Indexed8, sixteenColours(),
                                 Qt::ThresholdDither | Qt::AvoidDither);
}

void loadMascot(TAnimated* mascot) {
    mascot->resize(kFrameWidth, kFrameHeight);
    mascot->setInterval(200);
    mascot->setFrameCount(kFrames);
    mascot->setFrame(0);
    mascot->setBitMap(mascotStrip());
    mascot->setPlay(false);
    mascot->setReverse(true);
    mascot->setTransparentColor(kSilverValue);
}
