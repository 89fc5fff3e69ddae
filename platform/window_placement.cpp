/*
 * Gives a dialog a fixed size and a minimal title bar, and centres a window within its screen.
 */
#include "window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSize>
#include <QWidget>

void setFixedDialogFrame(QWidget* dialog, QSize clientSize) {
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    dialog->setFixedSize(clientSize);
}

void centerOnScreen(QWidget* window) {
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = window->frameGeometry();
    // availableGeometry() leaves out panels and docks, so the middle is that of the space windows
    // can use.
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}
