// New, open, save, save as, and the edit commands of the current document.

#include "atomic_file.h"
#include "codepage.h"
#include "document_form.h"
#include "main_form.h"
#include "memo_edit.h"
#include "modal_questions.h"

#include <QFile>
#include <QMdiArea>

namespace {

const char kDocumentFilter[] = "HyperText Dateien|*.HTM|Textdateien|*.TXT";

} // namespace

void TMainForm::FileNew() {
    showWorking(&TMainForm::FileNew);
    auto* document = new TForm1(this);
    documents_.append(document);
    currentDocument_ = document;
    MdiClient->addSubWindow(document);
    document->show();
    MdiClient->setActiveSubWindow(document);
    setStatus("");
}

std::optional<QString> TMainForm::runFileDialog(bool save) {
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

std::optional<QString> TMainForm::readDocumentFile(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        ShowFailure(QString("Kann Datei %1 nicht öffnen").arg(fileName));
        return std::nullopt;
    }
    // Making every line end CR LF never shortens a text, so a file larger
    // than the control can hold is refused before it is read.
    if (file.size() > MemoEdit::MaxBytes) {
        ShowFailure("Text ist größer als 32 KB");
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        ShowFailure(QString("Kann Datei %1 nicht öffnen").arg(fileName));
        return std::nullopt;
    }
    QString text = MemoEdit::toInternalLineBreaks(cp1252::decode(bytes));
    text.replace('\n', "\r\n");
    if (cp1252::encodedLength(text) > MemoEdit::MaxBytes) {
        ShowFailure("Text ist größer als 32 KB");
        return std::nullopt;
    }
    return text;
}

void TMainForm::FileOpen() {
    const std::optional<QString> fileName = runFileDialog(false);
    if (!fileName)
        return;
    showWorking(&TMainForm::FileOpen);
    FileNew();
    const std::optional<QString> text = readDocumentFile(*fileName);
    if (!text)
        return;
    TForm1* document = CurrentDocument();
    document->Memo1->setText(*text);
    document->setWindowTitle(*fileName);
    setStatus("");
}

bool TMainForm::writeDocument(TForm1* document, const QString& fileName) {
    const bool written = writeFileAtomically(fileName, cp1252::encode(document->Memo1->text()));
    if (!written)
        ShowFailure(QString("Kann Datei %1 nicht erstellen").arg(fileName));
    return written;
}

void TMainForm::FileSave() {
    saveCurrentDocument();
}

bool TMainForm::saveCurrentDocument() {
    TForm1* document = CurrentDocument();
    if (!document)
        return true;
    if (document->windowTitle() != kUntitled) {
        showWorking(&TMainForm::FileSave);
        if (!writeDocument(document, document->windowTitle()))
            return false;
    } else if (const std::optional<QString> fileName = runFileDialog(true)) {
        showWorking(&TMainForm::FileSave);
        if (!writeDocument(document, *fileName))
            return false;
        document->setWindowTitle(*fileName);
    }
    setStatus("");
    return true;
}

void TMainForm::FileSaveAs() {
    TForm1* document = CurrentDocument();
    if (!document)
        return;
    if (const std::optional<QString> fileName = runFileDialog(true))
        if (writeDocument(document, *fileName))
            document->setWindowTitle(*fileName);
}

void TMainForm::EditCut() {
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
    if (TForm1* document = CurrentDocument())
        document->Memo1->selectAllWithoutScrolling();
}
