// The frame's own commands: exit, window arrangement, help and the about box.

#include "about_box.h"
#include "help_engine.h"
#include "main_form.h"
#include "modal_questions.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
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

} // namespace

void TMainForm::WindowTile() {
    // Wide rather than tall: the windows stand in rows, and only when there
    // are four or more do the rows split into columns.
    const QList<QMdiSubWindow*> windows = windowsToArrange(MdiClient, false);
    if (windows.isEmpty())
        return;
    const int count = static_cast<int>(windows.size());
    const int columns = std::max(1, static_cast<int>(std::sqrt(count)));
    const QRect area = MdiClient->viewport()->rect();
    int index = 0;
    for (int column = 0; column < columns; ++column) {
        // Later columns take the windows that do not divide evenly.
        const int rows = count / columns + (column >= columns - count % columns ? 1 : 0);
        const int left = area.width() * column / columns;
        const int right = area.width() * (column + 1) / columns;
        for (int row = 0; row < rows; ++row, ++index) {
            const int top = area.height() * row / rows;
            const int bottom = area.height() * (row + 1) / rows;
            windows[index]->showNormal();
            windows[index]->setGeometry(left, top, right - left, bottom - top);
        }
    }
}

void TMainForm::WindowCascade() {
    MdiClient->cascadeSubWindows();
}

void TMainForm::WindowArrange() {
    // Minimised windows stand in a row along the bottom edge of the area.
    const QRect area = MdiClient->viewport()->rect();
    int x = 0;
    int y = area.bottom() + 1;
    for (QMdiSubWindow* window : windowsToArrange(MdiClient, true)) {
        const QSize size = window->size();
        if (x > 0 && x + size.width() > area.width()) {
            x = 0;
            y -= size.height();
        }
        window->move(x, y - size.height());
        x += size.width();
    }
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
