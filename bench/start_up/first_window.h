#pragma once
// Ends the program as soon as the window has painted itself for the first
// time: the moment the user sees it.

#include <QApplication>
#include <QEvent>
#include <QWidget>

class QuitAtFirstPaint : public QObject {
public:
    explicit QuitAtFirstPaint(QWidget* window) : QObject(window) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        return QObject::eventFilter(watched, event);
    }
};
