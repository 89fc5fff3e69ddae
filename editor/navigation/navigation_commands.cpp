/*
 * Registers the Ctrl+G command and carries it out on the current document, and puts the caret
 * field into the main window's status line. Qt counts text blocks from 0 while the dialog counts
 * lines from 1, so goToLine() converts on the way in and on the way out.
 */
#include "navigation_commands.h"

#include "caret_field.h"
#include "command_registry.h"
#include "document_form.h"
#include "go_to_line.h"
#include "main_form.h"
#include "memo_edit.h"
#include "modal_questions.h"
#include "named_child.h"

#include <QHBoxLayout>
#include <QTextBlock>

namespace {

void addCaretField(TMainForm* mainForm) {
    auto* line = namedChild<QWidget>(*mainForm, "StatusLine");
    auto* row = line ? qobject_cast<QHBoxLayout*>(line->layout()) : nullptr;
    // Without the status line or its horizontal layout there is no place for the field, and none
    // is made.
    if (!row)
        return;
    auto* field = new CaretField(mainForm);
    field->setParent(line);
    field->setFont(line->font());
    row->addWidget(field);
    field->followCurrentDocument();
}

} // namespace

void registerNavigationCommands(CommandRegistry& registry, TMainForm& mainForm) {
    registry.placeAdded("Search1");
    registry.addCommand({.name = "GoToLine1",
                         .caption = "Gehe zu &Zeile...",
                         .shortcut = "Ctrl+G",
                         .needsDocument = true},
                        [&mainForm] { goToLine(&mainForm); });
}

void addNavigation(TMainForm* mainForm) {
    addCaretField(mainForm);
}

void goToLine(TMainForm* mainForm) {
    TForm1* document = mainForm->CurrentDocument();
    if (!document)
        return;
    MemoEdit* memo = document->Memo1;
    auto* dialog = mainForm->findChild<GoToLineDialog*>();
    if (!dialog)
        dialog = new GoToLineDialog(mainForm);
    dialog->offer(memo->textCursor().blockNumber() + 1, memo->document()->blockCount());
    if (questions().execDialog(dialog) != QDialog::Accepted)
        return;
    const QTextBlock block = memo->document()->findBlockByNumber(dialog->line() - 1);
    if (!block.isValid())
        return;
    // textCursor() hands out a copy, so the caret moves only with setTextCursor(). Setting the
    // position also drops any selection.
    QTextCursor cursor = memo->textCursor();
    cursor.setPosition(block.position());
    memo->setTextCursor(cursor);
    memo->centerCursor();
    memo->setFocus();
}
