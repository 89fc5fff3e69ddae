// The frame's own commands: exit, window arrangement, help and the about box.

#include "about_box.h"
#include "help_engine.h"
#include "main_form.h"
#include "modal_questions.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>
#include <cmath>

void TMainForm::FileExit() {
    const BoxAnswer answer = questions().messageBox(
        this, {"Bestätigen", "Tagwright wirklich beenden?", BoxIcon::Question, BoxButtons::YesNo});
    if (answer != BoxAnswer::Yes || !mayCloseAllDocuments())
        return;
    // Ends the message loop without closing the main window, so the options
    // file is not written.
    QApplication::exit(0);
}

namespace {

QList<QMdiSubWindow*> windowsToArrange(QMdiArea* area, bool minimized) {
    QList<QMdiSubWindow*> result;
    for (QMdiSubWindow* window : area->subWindowList(QMdiArea::CreationOrder))
        if (window->isVisible() && window->isMinimized() == minimized)
            result.append(window);
    return result;
}

// Puts the icons of minimised windows in rows along the bottom edge of the
// area and returns the part of the area above them.
QRect arrangeIcons(QMdiArea* mdiArea) {
    const QRect area = mdiArea->viewport()->rect();
    int x = 0;
    int y = area.bottom() + 1;
    int top = y;
    for (QMdiSubWindow* window : windowsToArrange(mdiArea, true)) {
        const QSize size = window->size();
        if (x > 0 && x + size.width() > area.width()) {
            x = 0;
            y = top;
        }
        window->move(x, y - size.height());
        top = std::min(top, y - size.height());
        x += size.width();
    }
    return QRect(area.topLeft(), QPoint(area.right(), top - 1));
}

// Windows shown normally, so that they can be placed.
QList<QMdiSubWindow*> windowsToPlace(QMdiArea* area) {
    QList<QMdiSubWindow*> windows = windowsToArrange(area, false);
    for (QMdiSubWindow* window : windows)
        if (window->isMaximized())
            window->showNormal();
    return windows;
}

} // namespace

void TMainForm::WindowTile() {
    // Wide rather than tall: the windows stand in rows, and only when there
    // are four or more do the rows split into columns. The row of icons stays
    // free.
    const QRect area = arrangeIcons(MdiClient);
    const QList<QMdiSubWindow*> windows = windowsToPlace(MdiClient);
    if (windows.isEmpty())
        return;
    const int count = static_cast<int>(windows.size());
    const int columns = std::max(1, static_cast<int>(std::sqrt(count)));
    int index = 0;
    for (int column = 0; column < columns; ++column) {
        // Later columns take the windows that do not divide evenly.
        const int rows = count / columns + (column >= columns - count % columns ? 1 : 0);
        const int left = area.left() + area.width() * column / columns;
        const int right = area.left() + area.width() * (column + 1) / columns;
        for (int row = 0; row < rows; ++row, ++index) {
            const int top = area.top() + area.height() * row / rows;
            const int bottom = area.top() + area.height() * (row + 1) / rows;
            windows[index]->setGeometry(left, top, right - left, bottom - top);
        }
    }
}

void TMainForm::WindowCascade() {
    // Each window one title bar lower and further right than the one before,
    // above the row of icons; when the windows would grow too small, the
    // next run starts at the top left again.
    const QRect area = arrangeIcons(MdiClient);
    const QList<QMdiSubWindow*> windows = windowsToPlace(MdiClient);
    if (windows.isEmpty())
        return;
    const QStyle* look = windows.first()->style();
    const int step = look->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, windows.first()) +
                     look->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, windows.first());
    const int count = static_cast<int>(windows.size());
    const int fitting = std::max(1, std::min(area.width(), area.height()) / 2 / std::max(1, step));
    const int run = std::min(count, fitting);
    const QSize size(area.width() - (run - 1) * step, area.height() - (run - 1) * step);
    for (int index = 0; index < count; ++index) {
        const int offset = (index % run) * step;
        windows[index]->setGeometry(QRect(area.topLeft() + QPoint(offset, offset), size));
    }
}

void TMainForm::WindowArrange() {
    arrangeIcons(MdiClient);
}

void TMainForm::HelpContents() {
    HelpEngine::current().call(this, kHelpFile, help::Contents, {});
}

void TMainForm::HelpSearch() {
    HelpEngine::current().call(this, kHelpFile, help::PartialKey, "");
}

void TMainForm::HelpHowToUse() {
    HelpEngine::current().call(this, kHelpFile, help::HelpOnHelp, {});
}

void TMainForm::HelpAbout() {
    questions().execDialog(AboutBox);
}

bool TMainForm::HelpJump(const QString& keyword) {
    HelpEngine& engine = HelpEngine::current();
    if (!engine.call(this, kHelpFile, help::Contents, {}))
        return false;
    return engine.call(this, kHelpFile, help::Command, QString("JumpID(\"\",\"%1\")").arg(keyword));
}

void TMainForm::ShowFailure(const QString& message) {
    questions().messageBox(this, {kApplicationTitle, message + ".", BoxIcon::Stop, BoxButtons::Ok});
}
