// Preview in the browser and printing.

#include "document_form.h"
#include "main_form.h"
#include "memo_edit.h"
#include "modal_questions.h"
#include "program_start.h"
#include "settings_dialog.h"
#include "text_printer.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QPrinter>

namespace {

const char kNoBrowserWarning[] =
    "Achtung: Sie haben keine gültigen Browser (z.B. Netscape) zum Betrachten gewählt!";

// The printer the print commands share during the run, so that what the
// printer set-up chose is used by later print jobs. Owned by the main window.
class SharedPrinter : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    QPrinter printer{QPrinter::HighResolution};
};

QPrinter& sharedPrinter(TMainForm* mainForm) {
    auto* shared = mainForm->findChild<SharedPrinter*>(QString(), Qt::FindDirectChildrenOnly);
    if (!shared)
        shared = new SharedPrinter(mainForm);
    return shared->printer;
}

// The font the document is shown in.
QFont documentFont(const TForm1& document) {
    return document.Memo1->font();
}

// Whether the path names a program that can be started; a hidden file does
// not count.
bool isBrowser(const QString& path) {
    const std::optional<QString> program = findProgram(path);
    return program && !QFileInfo(*program).fileName().startsWith('.');
}

} // namespace

void TMainForm::Dokumentvorschau1Click() {
    if (!CurrentDocument() || !saveCurrentDocument())
        return;
    showWorking(&TMainForm::Dokumentvorschau1Click);
    if (!isBrowser(settings().browserPath())) {
        questions().messageBox(
            this, {"Warnung", kNoBrowserWarning, BoxIcon::Exclamation, BoxButtons::Ok});
        Einstellungen1Click();
    }
    // Started whatever the settings now hold; a start that fails is not
    // reported.
    const QString path = settings().browserPath();
    if (TForm1* document = CurrentDocument())
        startProgram(findProgram(path).value_or(path), document->caption());
    setStatus("");
}

void TMainForm::FilePrint() {
    TForm1* document = CurrentDocument();
    if (!document)
        return;
    QPrinter& printer = sharedPrinter(this);
    // Named before the dialog, which proposes the PDF file from the name.
    printer.setDocName(document->caption());
    if (!questions().printDialog(this, printer))
        return;
    showWorking(&TMainForm::FilePrint);
    const QFont font = printerFont(documentFont(*document), *document->Memo1);
    if (const std::optional<QString> failure =
            printLines(printer, font, shownLines(*document->Memo1))) {
        ShowFailure(*failure);
        return;
    }
    setStatus("");
}

void TMainForm::FilePrintSetup() {
    questions().printSetupDialog(this, sharedPrinter(this));
}

#include "preview_print.moc"
