/*
 * Event, cursor and placement helpers built on Qt. The first two run the event loop from inside
 * the caller, so other handlers can run before they return.
 */
#include "shared_operations.h"

#include "install_state.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>

namespace {
// Mirrors whether this code has an override cursor on Qt's stack.
bool waitCursorShown = false;
}

void PumpMessage() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void WaitMilliseconds(unsigned ms) {
    QElapsedTimer clock;
    clock.start();
    // The timer wakes the wait when nothing else arrives, so waiting takes no
    // processor time.
    QTimer wake;
    wake.start(10);
    // The time is checked between passes, so a slow handler lengthens the wait, and 0 ms returns
    // without delivering anything.
    while (clock.elapsed() < qint64(ms))
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

void SetWaitCursor(bool on) {
    // Qt stacks override cursors; a repeated call must not push or pop a second one.
    if (on == waitCursorShown)
        return;
    waitCursorShown = on;
    if (on)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void CenterWindow(QWidget* window) {
    if (!window)
        return;
    const InstallState& state = installState();
    const QRect frame = window->frameGeometry();
    window->move(state.screenWidth / 2 - frame.width() / 2,
                 state.screenHeight / 2 - frame.height() / 2);
}
