/*
 * Turns a running command's reports into status texts: the function from progress() checks one
 * clock, started at construction, and calls show(), which paints and notes the time for the next
 * check. That function holds this object's address, so it must not be called after the field is
 * gone.
 */
#include "progress_field.h"

#include "timing.h"

#include <QCoreApplication>
#include <algorithm>
#include <utility>

ProgressField::ProgressField(StatusLine& status, QString working)
    : status_(status), working_(std::move(working)) {
    clock_.start();
}

ProgressField::~ProgressField() {
    if (shown_)
        status_.setStatus("");
}

std::function<void(qsizetype, qsizetype)> ProgressField::progress() {
    return [this](qsizetype done, qsizetype toDo) {
        const EditorTiming& timing = editorTiming();
        const qint64 now = clock_.elapsed();
        // The first showing is timed from construction, later ones from the last painting.
        if (shown_ ? now - shownAt_ < timing.progressRepaintMs : now < timing.searchProgressMs)
            return;
        show(QString("%1 %2 %").arg(working_).arg(done * 100 / std::max<qsizetype>(toDo, 1)));
    };
}

void ProgressField::show(const QString& text) {
    status_.setStatus(text);
    shown_ = true;
    shownAt_ = clock_.elapsed();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents |
                                    QEventLoop::ExcludeSocketNotifiers);
}
