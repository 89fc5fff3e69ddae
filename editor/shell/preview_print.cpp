// Preview in the browser and printing.

#include "document_form.h"
#include "main_form.h"
#include "memo_edit.h"
#include "modal_questions.h"
#include "progress_field.h"
#include "program_start.h"
#include "settings_dialog.h"
#include "text_printer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QTemporaryFile>
#include <cstdio>
#include <sys/stat.h>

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

// A print into a file goes into a temporary file beside it, which takes the
// file's name only when the job has ended well: a job that fails half-way
// leaves no part of a file, and the file printed before stays as it was.
// The printer names the file itself again afterwards, for the next job.
class PrintIntoFile {
public:
    explicit PrintIntoFile(QPrinter& printer)
        : printer_(printer), target_(printer.outputFileName()) {
        if (target_.isEmpty())
            return;
        const QFileInfo target(target_);
        part_.setFileTemplate(target.absoluteDir().filePath("." + target.fileName() + ".XXXXXX"));
        // A folder that cannot take the temporary file is told by the job
        // itself, under the file's own name.
        if (!part_.open())
            return;
        // The file gets the rights it would have got when written in place:
        // those of the file printed before, else those of a new file.
        if (target.exists()) {
            part_.setPermissions(QFile::permissions(target_));
        } else {
            const mode_t mask = umask(0);
            umask(mask);
            fchmod(part_.handle(), 0666 & ~mask);
        }
        printer_.setOutputFileName(part_.fileName());
    }
    ~PrintIntoFile() { printer_.setOutputFileName(target_); }
    PrintIntoFile(const PrintIntoFile&) = delete;
    PrintIntoFile& operator=(const PrintIntoFile&) = delete;

    // After the job: the file in place, or the reason, about the file the
    // user chose.
    std::optional<QString> finish(std::optional<QString> failure) {
        if (!part_.isOpen())
            return failure;
        part_.close();
        if (failure)
            return failure->replace(part_.fileName(), target_);
        if (std::rename(QFile::encodeName(part_.fileName()).constData(),
                        QFile::encodeName(target_).constData()) != 0)
            return QString("Der Druckauftrag für %1 ist fehlgeschlagen").arg(target_);
        return std::nullopt;
    }

private:
    QPrinter& printer_;
    const QString target_;
    QTemporaryFile part_;
};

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
    // The window painted without the dialog, and the status shown, before
    // the lines of a long document are gathered.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents |
                                    QEventLoop::ExcludeSocketNotifiers);
    const QString working = Panel1->text();
    const QFont font = printerFont(documentFont(*document), *document->Memo1);
    PrintIntoFile file(printer);
    std::optional<QString> failure;
    {
        // A long print tells how far it is; the window is painted between its
        // lines, but input waits until the job is done, so the document
        // cannot change or close under it.
        ProgressField progress(*this, working);
        failure = file.finish(
            printLines(printer, font, shownLines(*document->Memo1), progress.progress()));
    }
    if (failure) {
        setStatus(working);
        ShowFailure(*failure);
        return;
    }
    setStatus("");
}

void TMainForm::FilePrintSetup() {
    questions().printSetupDialog(this, sharedPrinter(this));
}

#include "preview_print.moc"
