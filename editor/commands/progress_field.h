#pragma once
// A long command's progress in the status field ("Suche... 40 %"), once it
// has taken longer than a moment (editorTiming().searchProgressMs), and then
// again at most every editorTiming().progressRepaintMs. The command runs on
// the window's thread: each time the field shows, the window is painted, so
// it never looks frozen, but input waits until the command is done, so the
// text cannot change under it. The field is cleared when the command ends,
// if it showed anything.

#include "seams.h"

#include <QElapsedTimer>
#include <QString>
#include <functional>

class ProgressField {
public:
    // "working" is what the field tells, as "Suche...".
    ProgressField(StatusLine& status, QString working);
    ~ProgressField();
    ProgressField(const ProgressField&) = delete;
    ProgressField& operator=(const ProgressField&) = delete;

    // To be told how much of how much is done.
    std::function<void(qsizetype done, qsizetype toDo)> progress();
    // Before a step that cannot be cut into slices: the working text alone.
    void showWorking() { show(working_); }
    bool isShown() const { return shown_; }

private:
    void show(const QString& text);

    StatusLine& status_;
    QString working_;
    QElapsedTimer clock_;
    qint64 shownAt_ = 0;
    bool shown_ = false;
};
