/*
 * Keeps a frame number, moves it on by a timer and paints the matching piece of the strip.
 * setInterval and setPlay together decide whether the timer runs: it needs play switched on and an
 * interval above 0. Each expiry passes through timerEvent to tick, which calls setFrame and then
 * looks for the end of a run. setFrame calls the notification and requests a repaint, for which
 * frameImage composes the picture.
 */
#include "animate.h"

#include <QPaintEvent>
#include <QPainter>
#include <QTimerEvent>

namespace {

constexpr int kDefaultSize = 30;

// Red is in the lowest byte: 0x00FF8000 gives red 0, green 128, blue 255.
QRgb rgbOf(TAnimated::ColorRef colour) {
    return qRgb(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

} // namespace

TAnimated::TAnimated(QWidget* owner) : QWidget(owner) {
    resize(kDefaultSize, kDefaultSize);
    // The painting covers the whole control: nothing beneath it needs to be
    // drawn first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

TAnimated::~TAnimated() {
    releaseTimer();
}

void TAnimated::setInterval(int interval) {
    if (interval == interval_)
        return;
    // Stopped first, so that an interval of 0 or less leaves no timer running.
    releaseTimer();
    interval_ = interval;
    if (interval_ > 0 && play_)
        startTimer();
}

void TAnimated::setPlay(bool play) {
    if (play == play_)
        return;
    play_ = play;
    if (!play_)
        releaseTimer();
    else if (interval_ > 0)
        startTimer();
}

void TAnimated::setFrame(int frame) {
    // A strip is never shown with fewer than one frame.
    const int count = std::max(frameCount_, 1);
    // With 3 frames, -1 gives 2 and 3 gives 0, so tick can step past either end and wrap round.
    const int chosen = frame < 0 ? count - 1 : frame % count;
    if (chosen == frame_)
        return;
    frame_ = chosen;
    if (onChangeFrame_)
        onChangeFrame_(this);
    update();
}

void TAnimated::setBitMap(const QImage& strip) {
    bitmap_ = strip.copy();
    const int height = bitmap_.height();
    // The width stays as it is, because it measures one frame and not the strip.
    resize(width(), height > 0 ? height : kDefaultSize);
    update();
}

void TAnimated::setTransparentColor(ColorRef colour) {
    if (colour == transparentColor_)
        return;
    transparentColor_ = colour;
    update();
}

void TAnimated::tick() {
    if (reverse_) {
        setFrame(frame_ - 1);
        if (frame_ == 0)
            endOfRun();
    } else {
        setFrame(frame_ + 1);
        if (frame_ == frameCount_ - 1)
            endOfRun();
    }
}

void TAnimated::endOfRun() {
    if (!loop_)
        setPlay(false);
}

void TAnimated::startTimer() {
    // Safe from inside a tick: the timer is stopped, never destroyed under
    // its own event.
    timer_.start(interval_, this);
    timerPeriod_ = interval_;
}

void TAnimated::releaseTimer() {
    timer_.stop();
    timerPeriod_ = 0;
}

void TAnimated::timerEvent(QTimerEvent* event) {
    if (event->timerId() == timer_.timerId())
        tick();
    else
        QWidget::timerEvent(event);
}

QImage TAnimated::frameImage() const {
    QImage frame(size(), QImage::Format_RGB32);
    if (bitmap_.height() == 0) {
        frame.fill(Qt::white);
        return frame;
    }
    // A frame is as wide and as high as the control. What lies beyond the
    // strip shows the background.
    const QRgb background = palette().color(backgroundRole()).rgb();
    frame.fill(background);
    {
        // The block ends the painter before the loop below writes to the pixels directly.
        QPainter painter(&frame);
        painter.drawImage(QPoint(0, 0), bitmap_, QRect(QPoint(width() * frame_, 0), size()));
    }
    if (transparentColor_ >= 0) {
        const QRgb transparent = rgbOf(transparentColor_);
        for (int y = 0; y < frame.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(frame.scanLine(y));
            // The mask leaves out the alpha byte, so only red, green and blue are compared.
            for (int x = 0; x < frame.width(); ++x)
                if ((line[x] & RGB_MASK) == (transparent & RGB_MASK))
                    line[x] = background;
        }
    }
    return frame;
}

void TAnimated::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), frameImage());
}
