#include "file_drop.h"

#include "main_form.h"

#include <QDropEvent>
#include <QMdiArea>
#include <QMimeData>
#include <QPointer>
#include <QTimer>
#include <QUrl>

QStringList droppedFiles(const QMimeData* data) {
    QStringList files;
    if (!data || !data->hasUrls())
        return files;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile())
            files.append(url.toLocalFile());
    return files;
}

FileDrop::FileDrop(TMainForm* mainForm) : QObject(mainForm), mainForm_(mainForm) {
    // A drag over a document window's frame, or over its text when the text
    // control does not take it, goes on to the document area below.
    for (QWidget* target : {static_cast<QWidget*>(mainForm), mainForm->mdiArea()->viewport()}) {
        target->setAcceptDrops(true);
        target->installEventFilter(this);
    }
}

bool FileDrop::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (droppedFiles(drag->mimeData()).isEmpty())
            return QObject::eventFilter(watched, event);
        drag->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const QStringList files = droppedFiles(drop->mimeData());
        if (files.isEmpty())
            return QObject::eventFilter(watched, event);
        drop->acceptProposedAction();
        // Opened once the drop has ended, so that a failure's message box
        // does not hold up the program the files came from.
        QPointer<TMainForm> mainForm = mainForm_;
        QTimer::singleShot(0, mainForm_, [mainForm, files] {
            for (const QString& file : files)
                mainForm->openFile(file);
        });
        return true;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}
