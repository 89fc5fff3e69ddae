// New, open, save, save as, the edit commands of the current document, and
// the question about unsaved changes.

#include "document_form.h"
#include "main_form.h"
#include "memo_edit.h"
#include "modal_questions.h"
#include "recovery.h"

#include <QMdiArea>

namespace {

// Titles and patterns alternate, separated by "|".
const char kDocumentFilter[] = "HyperText Dateien|*.HTM|Textdateien|*.TXT";

} // namespace

void TMainForm::FileNew() {
    showWorking(&TMainForm::FileNew);
    auto* document = new TForm1(this);
    recovery_->watch(document);
    // The window is listed before it is shown and activated, because DocumentWindows::activated()
    // ignores windows it does not know. Adding it also makes it the current document at once,
    // which openFile() relies on.
    documents_.add(document);
    MdiClient->addSubWindow(document);
    document->show();
    MdiClient->setActiveSubWindow(document);
    showDocumentEncoding();
    setStatus("");
}

std::optional<QString> TMainForm::runFileDialog(bool save) {
    // Open and save each remember their own last name as the next suggestion; a cancelled dialog
    // leaves it untouched.
    QString& last = save ? lastSaveName_ : lastOpenName_;
    FileDialogRequest request;
    request.mode = save ? FileDialogRequest::Mode::Save : FileDialogRequest::Mode::Open;
    request.title = save ? "Speichern unter" : "Öffnen";
    request.filters = parseFileFilter(kDocumentFilter);
    request.initialFile = last;
    std::optional<QString> chosen = questions().fileDialog(this, request);
    if (chosen)
        last = *chosen;
    return chosen;
}

void TMainForm::FileOpen() {
    if (const std::optional<QString> fileName = runFileDialog(false))
        openFile(*fileName);
}

bool TMainForm::openFile(const QString& fileName) {
    showWorking(&TMainForm::FileOpen);
    FileNew();
    // The current document is the window FileNew() has just made. If loading fails, that window
    // stays open with its starting text, and the name is not remembered.
    if (const std::optional<QString> failure = CurrentDocument()->document()->load(fileName)) {
        ShowFailure(*failure);
        return false;
    }
    showDocumentEncoding();
    rememberFile(fileName);
    setStatus("");
    return true;
}

bool TMainForm::writeDocument(TForm1* document, const QString& fileName) {
    const std::optional<QString> failure = document->document()->save(fileName);
    if (failure)
        ShowFailure(*failure);
    else
        rememberFile(fileName);
    return !failure;
}

TMainForm::SaveResult TMainForm::saveDocument(TForm1* document, bool askForName) {
    // The optional is filled even for an untitled document, though with an empty name, so it can
    // only be empty below when the dialog was cancelled.
    std::optional<QString> fileName = document->document()->fileName();
    if (askForName || document->document()->isUntitled())
        fileName = runFileDialog(true);
    if (!fileName)
        return SaveResult::Cancelled;
    if (!askForName)
        showWorking(&TMainForm::FileSave);
    return writeDocument(document, *fileName) ? SaveResult::Written : SaveResult::Failed;
}

void TMainForm::FileSave() {
    saveCurrentDocument();
}

bool TMainForm::saveCurrentDocument() {
    TForm1* document = CurrentDocument();
    if (!document)
        return true;
    // A failed write leaves its status text.
    if (saveDocument(document, false) == SaveResult::Failed)
        return false;
    setStatus("");
    return true;
}

void TMainForm::FileSaveAs() {
    if (TForm1* document = CurrentDocument())
        saveDocument(document, true);
}

TMainForm::CloseAnswer TMainForm::askAboutChanges(TForm1* document) {
    // An unchanged document needs no question: Discard lets it close without saving.
    if (!document->document()->isModified())
        return CloseAnswer::Discard;
    const QString text = QString("Der Text in %1 wurde geändert.\n\nWollen Sie die Änderungen "
                                 "speichern?")
                             .arg(document->caption());
    switch (questions().messageBox(
        this, {"Bestätigen", text, BoxIcon::Question, BoxButtons::YesNoCancel})) {
    case BoxAnswer::Yes:
        return CloseAnswer::Save;
    case BoxAnswer::No:
        return CloseAnswer::Discard;
    // Every answer other than Yes or No keeps the document open.
    default:
        return CloseAnswer::Stay;
    }
}

bool TMainForm::mayCloseDocument(TForm1* document) {
    switch (askAboutChanges(document)) {
    case CloseAnswer::Save:
        // Closing needs a completed write. If the user answers Yes for an untitled document and
        // then cancels the file dialog, the result is Cancelled and the window stays open with its
        // text.
        if (saveDocument(document, false) != SaveResult::Written)
            return false;
        setStatus("");
        return true;
    case CloseAnswer::Discard:
        return true;
    case CloseAnswer::Stay:
        break;
    }
    return false;
}

bool TMainForm::mayCloseAllDocuments() {
    // This only asks and saves; it closes no window itself. The first refusal ends the round, so
    // later documents are not asked about, while those already saved stay saved.
    for (TForm1* document : documents()) {
        // The window asked about is brought to the front, so the user sees
        // which text the question means.
        if (document->document()->isModified())
            MdiClient->setActiveSubWindow(document);
        if (!mayCloseDocument(document))
            return false;
    }
    return true;
}

void TMainForm::EditCut() {
    // Without an open document the edit commands do nothing.
    if (TForm1* document = CurrentDocument())
        document->Memo1->cut();
}

void TMainForm::EditCopy() {
    if (TForm1* document = CurrentDocument())
        document->Memo1->copy();
}

void TMainForm::EditPaste() {
    if (TForm1* document = CurrentDocument())
        document->Memo1->paste();
}

void TMainForm::Allesauswhlen1Click() {
    // Selects the whole text while leaving the view where it is.
    if (TForm1* document = CurrentDocument())
        document->Memo1->selectAllWithoutScrolling();
}
