#pragma once
// TAnimated: a small control that plays an animation cut from one picture
// strip. The strip holds the frames side by side, each as wide as the
// control; a timer steps through them forwards or backwards, once or in a
// loop, and one colour of the strip can stand for the background.

#include <QBasicTimer>
#include <QImage>
#include <QWidget>
#include <functional>

class TAnimated : public QWidget {
    Q_OBJECT
public:
    // A colour as 0x00BBGGRR; a negative value means no colour.
    using ColorRef = qint32;
    using Notification = std::function<void(TAnimated* sender)>;

    explicit TAnimated(QWidget* owner = nullptr);
    ~TAnimated() override;

    // Milliseconds between frames; the animation moves only while this is
    // above 0.
    int Interval() const { return interval_; }
    void setInterval(int interval);

    // The number of frames in the strip. Stored as given: nothing else
    // changes, not even the frame shown.
    int FrameCount() const { return frameCount_; }
    void setFrameCount(int count) { frameCount_ = count; }

    // The frame shown, counted from 0. A negative value selects the last
    // frame, any other is taken modulo the number of frames.
    int Frame() const { return frame_; }
    void setFrame(int frame);

    // The strip. The control keeps a copy and takes the strip's height (30
    // for an empty strip).
    const QImage& BitMap() const { return bitmap_; }
    void setBitMap(const QImage& strip);

    bool Play() const { return play_; }
    void setPlay(bool play);

    // Steps backwards, from the first frame to the last.
    bool Reverse() const { return reverse_; }
    void setReverse(bool reverse) { reverse_ = reverse; }

    // Starts over after the last frame of a run; without it the run stops
    // there.
    bool Loop() const { return loop_; }
    void setLoop(bool loop) { loop_ = loop; }

    // Pixels of this colour show the control's background colour instead.
    ColorRef TransparentColor() const { return transparentColor_; }
    void setTransparentColor(ColorRef colour);

    // Called after every change of the frame shown.
    const Notification& OnChangeFrame() const { return onChangeFrame_; }
    void setOnChangeFrame(Notification notification) { onChangeFrame_ = std::move(notification); }

    // One expiry of the frame timer: the next frame, and the end of a run
    // that does not loop.
    void tick();

    // Whether the frame timer exists, and its period.
    bool hasTimer() const { return timer_.isActive(); }
    int timerPeriod() const { return timerPeriod_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    void startTimer();
    void releaseTimer();
    void endOfRun();
    // The frame to show, as the control draws it.
    QImage frameImage() const;

    int interval_ = 0;
    int frameCount_ = 1;
    int frame_ = 0;
    QImage bitmap_;
    bool play_ = false;
    bool reverse_ = false;
    bool loop_ = true;
    ColorRef transparentColor_ = -1;
    Notification onChangeFrame_;
    QBasicTimer timer_;
    int timerPeriod_ = 0;
};
