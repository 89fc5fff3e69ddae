// Insertion at the caret of the current document through the clipboard.
//
// The text goes onto the clipboard and the document pastes it, in place of
// its selection. Whatever the clipboard held before (every format, any
// length) is put back afterwards.

#include "document_form.h"
#include "main_form.h"
#include "memo_edit.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {

// A copy of every format the clipboard offers; null when it is empty.
std::unique_ptr<QMimeData> copyOfClipboard() {
    const QMimeData* held = QGuiApplication::clipboard()->mimeData();
    if (!held || held->formats().isEmpty())
        return nullptr;
    auto copy = std::make_unique<QMimeData>();
    if (held->hasImage())
        copy->setImageData(held->imageData());
    if (held->hasColor())
        copy->setColorData(held->colorData());
    for (const QString& format : held->formats()) {
        if (format == "application/x-qt-image" || format == "application/x-color")
            continue;
        copy->setData(format, held->data(format));
    }
    return copy;
}

} // namespace

void TMainForm::InsertTag(const QString& text) {
    TForm1* document = CurrentDocument();
    if (!document)
        return;
    QClipboard* clipboard = QGuiApplication::clipboard();
    std::unique_ptr<QMimeData> saved = copyOfClipboard();
    clipboard->setText(text);
    document->Memo1->paste();
    if (saved)
        clipboard->setMimeData(saved.release());
    else
        clipboard->clear();
}
