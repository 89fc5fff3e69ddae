#include "modal_questions.h"

#include "text_printer.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QFontInfo>
#include <QMessageBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

namespace {

ModalQuestions* installed = nullptr;

QMessageBox::Icon qtIcon(BoxIcon icon) {
    switch (icon) {
    case BoxIcon::Stop:
        return QMessageBox::Critical;
    case BoxIcon::Question:
        return QMessageBox::Question;
    case BoxIcon::Exclamation:
        return QMessageBox::Warning;
    case BoxIcon::Information:
        return QMessageBox::Information;
    case BoxIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

QString qtFilter(const FileFilter& filter) {
    return filter.description + " (" + filter.pattern.split(';').join(' ') + ")";
}

QString withDefaultExtension(const QString& name, const QString& extension) {
    if (extension.isEmpty() || !QFileInfo(name).suffix().isEmpty() || QFileInfo::exists(name))
        return name;
    const QString completed = name + '.' + extension;
    return QFileInfo::exists(completed) ? completed : name;
}

// Qt's German texts give two pairs of the print dialog's controls one
// access key each: "&Drucken" and "Ausgabe&datei:", "&Eigenschaften" and
// "&Einstellungen >>". The file field and the properties take free ones.
void separateAccessKeys(QPrintDialog& dialog) {
    if (auto* file = dialog.findChild<QLabel*>("lOutput"))
        file->setText("&Ausgabedatei:");
    if (auto* properties = dialog.findChild<QAbstractButton*>("properties"))
        properties->setText("Ei&genschaften");
}

} // namespace

QFont fontAsShown(const QFont& font) {
    const QFontInfo shown(font);
    QFont result(shown.family(), shown.pointSize(), shown.weight(), shown.italic());
    result.setUnderline(font.underline());
    result.setStrikeOut(font.strikeOut());
    return result;
}

bool sameChoice(const QFont& a, const QFont& b) {
    return a.family() == b.family() && a.pointSize() == b.pointSize() && a.weight() == b.weight() &&
           a.italic() == b.italic() && a.underline() == b.underline() &&
           a.strikeOut() == b.strikeOut();
}

QList<FileFilter> parseFileFilter(const QString& filter) {
    QList<FileFilter> result;
    const QStringList parts = filter.split('|');
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        result.append({parts[i], parts[i + 1]});
    return result;
}

ModalQuestions& ModalQuestions::current() {
    static QtModalQuestions qtQuestions;
    return installed ? *installed : qtQuestions;
}

void ModalQuestions::install(ModalQuestions* questions) {
    installed = questions;
}

BoxAnswer QtModalQuestions::messageBox(QWidget* owner, const MessageBoxRequest& request) {
    QMessageBox box(qtIcon(request.icon), request.caption, request.text, QMessageBox::NoButton,
                    owner);
    QPushButton* ok = nullptr;
    QPushButton* yes = nullptr;
    QPushButton* no = nullptr;
    QPushButton* cancel = nullptr;
    if (request.buttons == BoxButtons::YesNo || request.buttons == BoxButtons::YesNoCancel) {
        yes = box.addButton("&Ja", QMessageBox::YesRole);
        no = box.addButton("&Nein", QMessageBox::NoRole);
        box.setDefaultButton(yes);
        box.setEscapeButton(no);
    }
    if (request.buttons == BoxButtons::YesNoCancel) {
        cancel = box.addButton("Abbrechen", QMessageBox::RejectRole);
        box.setEscapeButton(cancel);
    }
    if (request.buttons == BoxButtons::Ok) {
        ok = box.addButton("&OK", QMessageBox::AcceptRole);
        box.setDefaultButton(ok);
        box.setEscapeButton(ok);
    }
    if (request.icon == BoxIcon::Stop && !request.silent)
        QApplication::beep();
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    if (clicked && clicked == yes)
        return BoxAnswer::Yes;
    if (clicked && clicked == no)
        return BoxAnswer::No;
    if (clicked && clicked == ok)
        return BoxAnswer::Ok;
    if (clicked && clicked == cancel)
        return BoxAnswer::Cancel;
    return BoxAnswer::Closed;
}

std::optional<QString> QtModalQuestions::fileDialog(QWidget* owner,
                                                    const FileDialogRequest& request) {
    QFileDialog dialog(owner, request.title);
    QStringList filters;
    for (const FileFilter& filter : request.filters)
        filters.append(qtFilter(filter));
    dialog.setNameFilters(filters);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (request.mode == FileDialogRequest::Mode::Folder) {
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
        dialog.setDirectory(request.initialFile);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        return dialog.selectedFiles().first();
    }
    if (request.mode == FileDialogRequest::Mode::Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
    }
    if (!request.initialFile.isEmpty())
        dialog.selectFile(request.initialFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return withDefaultExtension(dialog.selectedFiles().first(), request.defaultExtension);
}

std::optional<QFont> QtModalQuestions::fontDialog(QWidget* owner, const QFont& initial) {
    // The dialog lists the fonts that exist, not the names a program asks
    // for ("Courier"): it opens on the font that initial gives on screen.
    const QFont offered = fontAsShown(initial);
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, offered, owner);
    if (!ok)
        return std::nullopt;
    // OK without a change keeps the font as it was asked for.
    return sameChoice(font, offered) ? initial : font;
}

int QtModalQuestions::execDialog(QDialog* dialog) {
    // Modal to the window that owns it, not to the whole program: the help
    // window that the dialog's help button opens stays usable beside it.
    if (dialog->parentWidget() && dialog->windowModality() == Qt::NonModal)
        dialog->setWindowModality(Qt::WindowModal);
    return dialog->exec();
}

bool QtModalQuestions::printDialog(QWidget* owner, QPrinter& printer) {
    QPrintDialog dialog(&printer, owner);
    separateAccessKeys(dialog);
    // The whole document is printed: no choice of pages or of a selection.
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintCollateCopies |
                      QAbstractPrintDialog::PrintShowPageSize);
    // Qt proposes a file in the home or working folder under the document's
    // whole path, which names no file when the path is absolute (and then
    // complains that it cannot write it). The document's own PDF file
    // instead: beside it, for whichever document is printed now.
    if (auto* file = dialog.findChild<QLineEdit*>("filename"))
        file->setText(QDir::toNativeSeparators(pdfFileFor(printer.docName())));
    return dialog.exec() == QDialog::Accepted;
}

bool QtModalQuestions::printSetupDialog(QWidget* owner, QPrinter& printer) {
    // Qt's print dialog chooses the printer and its settings; here it only
    // sets them up and prints nothing.
    QPrintDialog dialog(&printer, owner);
    separateAccessKeys(dialog);
    dialog.setWindowTitle("Druckereinrichtung");
    dialog.setOptions(QAbstractPrintDialog::PrintToFile);
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>())
        if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok))
            ok->setText("OK");
    return dialog.exec() == QDialog::Accepted;
}
