#pragma once
// Ends the program as soon as the window has painted itself for the first
// time: the moment the user sees it. That moment goes to standard output
// ("first paint" and the steady clock's nanoseconds), so that the closing
// and tearing down that follow (which the editor does more of than a bare
// window: it keeps its session and options as a user's closing does) are
// not counted as part of the start.

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <chrono>
#include <cstdio>

class QuitAtFirstPaint : public QObject {
public:
    explicit QuitAtFirstPaint(QWidget* window) : QObject(window) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !painted_) {
            painted_ = true;
            // Once the painting (and its flush) is done.
            QMetaObject::invokeMethod(
                this,
                [] {
                    const auto now = std::chrono::steady_clock::now().time_since_epoch();
                    std::printf("first paint %lld\n",
                                static_cast<long long>(
                                    std::chrono::duration_cast<std::chrono::nanoseconds>(now)
                                        .count()));
                    std::fflush(stdout);
                    QCoreApplication::quit();
                },
                Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool painted_ = false;
};
