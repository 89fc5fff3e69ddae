// Find and replace in the current document, through the modeless find and
// replace dialogs. Every result is told in a message box. A search through a
// long text that takes longer than a moment shows how far it is in the
// status field.

#include "document_form.h"
#include "main_form.h"
#include "memo_edit.h"
#include "memo_search.h"
#include "modal_questions.h"
#include "progress_field.h"
#include "search_dialogs.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QTextCursor>

namespace {

constexpr char kFoundMessage[] = "Gefunden! - Bitte Dialog schließen und auf \"Abbrechen\" "
                                 "klicken, um das Ergebnis sichtbar zu machen.";
// Messages are at most this long.
constexpr qsizetype kMaxMessageLength = 255;
// What the status field tells while a long search works.
constexpr char kSearching[] = "Suche...";
constexpr char kReplacing[] = "Ersetze...";
// Replacing a stretch of this many characters takes the text control about
// a moment by itself.
constexpr qsizetype kSlowEdit = 4 * 1024 * 1024;

void showMessage(QWidget* owner, const QString& text) {
    questions().messageBox(owner, {kApplicationTitle, text, BoxIcon::None, BoxButtons::Ok});
}

QString notFoundMessage(const QString& searchText) {
    return QString("Konnte \"%1\" nicht finden.").arg(searchText).left(kMaxMessageLength);
}

// The message box belongs to the dialog the user works in, if it is open.
QWidget* messageOwner(TSearchDialog& dialog, QWidget* mainForm) {
    return dialog.isVisible() ? &dialog : mainForm;
}

// Replace-all as one edit of the document, which is laid out once and
// undone in one step; refused whole with a beep when the document would
// pass its limit. It is made line by line: the undo of an edit of the whole
// stretch from the first occurrence to the last would take back every line
// in it, not only those with occurrences.
void replaceAllInMemo(MemoEdit& memo, const TReplaceDialog& dialog, StatusLine& status) {
    ProgressField field(status, kReplacing);
    const QString text = memo.text();
    const std::optional<TextEdit> edit =
        replaceAll(text, {memo.selStart(), memo.selLength()}, dialog.findText(),
                   dialog.replaceText(), dialog.options(), field.progress());
    if (!edit)
        return;
    if (field.isShown() || edit->removed + edit->inserted.size() >= kSlowEdit)
        field.showWorking();
    QList<MemoEdit::Replacement> stretches;
    for (TextEdit& line : editsWithinLines(text, *edit, dialog.findText(), dialog.replaceText()))
        stretches.append({line.start, line.removed, std::move(line.inserted)});
    if (!memo.fitsInPlaceOfStretches(stretches)) {
        QApplication::beep();
        return;
    }
    memo.replaceStretches(stretches);
    memo.setSel(edit->caret, 0);
}

} // namespace

void TMainForm::buildSearchDialogs() {
    ChildMakers& makers = *ChildMakers::of(*this);
    FindDialog1.prepare(makers, "FindDialog1", [this] {
        auto* dialog = new TFindDialog(this, *this);
        joinSearchDialog(dialog);
        return dialog;
    });
    ReplaceDialog1.prepare(makers, "ReplaceDialog1", [this] {
        auto* dialog = new TReplaceDialog(this, *this);
        joinSearchDialog(dialog);
        connect(dialog, &TReplaceDialog::replaceRequested, this, &TMainForm::Replace);
        return dialog;
    });
}

void TMainForm::joinSearchDialog(TSearchDialog* dialog) {
    connect(dialog, &TSearchDialog::findNextRequested, this, [this, dialog] { Find(*dialog); });
    connect(dialog, &TSearchDialog::closedForDocument, this, &TMainForm::giveFocusToDocument);
    // F3 searches again while either dialog has the focus, too.
    dialog->addAction(FindNext1);
}

void TMainForm::Find1Click() {
    FindDialog1->execute();
    FindNext1->setEnabled(true);
}

void TMainForm::FindNext1Click() {
    Find(*FindDialog1);
}

void TMainForm::Replace1Click() {
    ReplaceDialog1->execute();
}

void TMainForm::Find(TSearchDialog& sender) {
    TForm1* document = CurrentDocument();
    if (!document)
        return;
    QWidget* owner = messageOwner(sender, this);
    bool found = false;
    {
        ProgressField field(*this, kSearching);
        found = SearchMemo(*document->Memo1, sender.findText(), sender.options(), field.progress());
    }
    if (found)
        showMessage(owner, QString::fromUtf8(kFoundMessage));
    else
        showMessage(owner, notFoundMessage(sender.findText()));
}

void TMainForm::Replace(bool all) {
    TForm1* document = CurrentDocument();
    if (!document)
        return;
    MemoEdit& memo = *document->Memo1;
    const TReplaceDialog& dialog = *ReplaceDialog1;
    if (all) {
        replaceAllInMemo(memo, dialog, *this);
        return;
    }
    // The selection is compared whole, so a longer one is never replaced.
    const QString searchText = dialog.findText();
    if (!searchText.isEmpty() && sameTextIgnoringCase(memo.selText(), searchText) &&
        !memo.insertInPlaceOfSelection(dialog.replaceText()))
        return;
    bool found = false;
    {
        ProgressField field(*this, kSearching);
        found = SearchMemo(memo, searchText, dialog.options(), field.progress());
    }
    if (!found)
        showMessage(messageOwner(*ReplaceDialog1, this), notFoundMessage(searchText));
}

// The selection of a document shows only while the document has the focus:
// it gets it back when the dialog closes, so a found text can be seen. An
// icon shows no text and takes no keys: the document gets its window back.
void TMainForm::giveFocusToDocument() {
    TForm1* document = CurrentDocument();
    if (!document)
        return;
    activateWindow();
    if (document->isMinimized())
        document->showNormal();
    MdiClient->setActiveSubWindow(document);
    document->Memo1->setFocus();
}
