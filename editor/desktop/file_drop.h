#pragma once
// Files dropped on the main window (tool bars, status line, the free
// document area) or on a document window's frame open as documents, as
// "&Öffnen..." opens them. A drop of text into a document's text is the text
// control's own: it inserts the text as before.

#include <QObject>
#include <QStringList>

class QMimeData;
class TMainForm;

// The local files a drag carries, in its order; empty when it carries none.
QStringList droppedFiles(const QMimeData* data);

class FileDrop : public QObject {
public:
    // Lets the main window and its document area take file drops.
    explicit FileDrop(TMainForm* mainForm);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TMainForm* mainForm_;
};
