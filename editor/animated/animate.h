#pragma once
// The animated mascot of the file tool bar. It holds the play state and the
// frame shown; the picture strip and its timer come with the animation
// itself.

#include <QWidget>

class TAnimated : public QWidget {
    Q_OBJECT
public:
    explicit TAnimated(QWidget* parent = nullptr);

    bool Play() const { return play_; }
    void setPlay(bool play) { play_ = play; }
    int Frame() const { return frame_; }
    void setFrame(int frame) { frame_ = frame; }

private:
    bool play_ = false;
    int frame_ = 0;
};
