/*
 * Answers questions about the open documents by asking the main window afresh at each call, so no
 * document pointer is kept between calls. Without a current document the text is null and the file
 * name and caption are empty. An untitled document has a caption but no file name, and the list of
 * open files leaves it out.
 */
#include "window_seams.h"

#include "check_results.h"
#include "document.h"
#include "document_form.h"
#include "main_form.h"

#include <QMdiArea>

MemoEdit* MainWindowDocuments::currentText() const {
    TForm1* document = mainForm_.CurrentDocument();
    return document ? document->Memo1 : nullptr;
}

QString MainWindowDocuments::currentFileName() const {
    TForm1* document = mainForm_.CurrentDocument();
    if (!document || document->document()->isUntitled())
        return {};
    return document->document()->fileName();
}

QString MainWindowDocuments::currentCaption() const {
    TForm1* document = mainForm_.CurrentDocument();
    return document ? document->caption() : QString();
}

QStringList MainWindowDocuments::openFiles() const {
    QStringList names;
    for (TForm1* document : mainForm_.documents())
        if (!document->document()->isUntitled())
            names.append(document->document()->fileName());
    return names;
}

bool MainWindowDocuments::isOpen(const QString& fileName) const {
    return windowOfFile(mainForm_.documents(), fileName) != nullptr;
}

bool MainWindowDocuments::openFile(const QString& fileName) {
    return mainForm_.openFile(fileName);
}

// Opens the file only when no window holds it yet. After a successful open the current document is
// taken for the file's window, so openFile must leave it current. Null means that opening failed.
MemoEdit* MainWindowDocuments::showFile(const QString& fileName) {
    TForm1* document = windowOfFile(mainForm_.documents(), fileName);
    if (!document) {
        if (!mainForm_.openFile(fileName))
            return nullptr;
        document = mainForm_.CurrentDocument();
    }
    // Activating a minimized window does not restore it, so that is done first.
    if (document->isMinimized())
        document->showNormal();
    mainForm_.mdiArea()->setActiveSubWindow(document);
    return document->Memo1;
}

// The connection ends with the receiver. The signal also comes when no window is active any more,
// so the callback must cope with a null currentText().
void MainWindowDocuments::whenCurrentChanges(QObject* receiver, std::function<void()> changed) {
    // The main window takes the activated one as its current document first:
    // it connected before any feature did.
    QObject::connect(mainForm_.mdiArea(), &QMdiArea::subWindowActivated, receiver,
                     [changed = std::move(changed)] { changed(); });
}

void MainWindowResults::showEntries(const QString& heading, const QStringList& captions,
                                    const QList<QStringList>& rows, const QString& empty,
                                    std::function<void(int)> activated) {
    CheckResults::of(&mainForm_)->showEntries(heading, captions, rows, empty,
                                              std::move(activated));
}
