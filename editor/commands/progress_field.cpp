#include "progress_field.h"

#include "timing.h"

#include <QCoreApplication>
#include <algorithm>

ProgressField::ProgressField(StatusLine& status, const char* working)
    : status_(status), working_(QString::fromUtf8(working)) {
    clock_.start();
}

ProgressField::~ProgressField() {
    if (shown_)
        status_.setStatus("");
}

std::function<void(qsizetype, qsizetype)> ProgressField::progress() {
    return [this](qsizetype done, qsizetype toDo) {
        if (shown_ || clock_.elapsed() >= editorTiming().searchProgressMs)
            show(QString("%1 %2 %").arg(working_).arg(done * 100 / std::max<qsizetype>(toDo, 1)));
    };
}

void ProgressField::show(const QString& text) {
    status_.setStatus(text);
    shown_ = true;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents |
                                    QEventLoop::ExcludeSocketNotifiers);
}
