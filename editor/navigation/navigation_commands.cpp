/*
 * Puts a caret field into the window's status line and registers a command that, on each run, asks
 * for a line of the current document and moves the caret there.
 */
#include "navigation_commands.h"

#include "caret_field.h"
#include "command_registry.h"
#include "go_to_line.h"
#include "memo_edit.h"
#include "modal_questions.h"
#include "named_child.h"
#include "seams.h"

#include <QHBoxLayout>
#include <QTextBlock>

void addNavigation(QWidget& window, DocumentArea& documents) {
    auto* line = namedChild<QWidget>(window, "StatusLine");
    auto* row = line ? qobject_cast<QHBoxLayout*>(line->layout()) : nullptr;
    if (!row)
        return;
    auto* field = new CaretField(documents);
    field->setParent(line);
    field->setFont(line->font());
    row->addWidget(field);
    // The constructor only subscribes to later changes, so a document that is already current is
    // taken up here.
    field->followCurrentDocument();
}

void registerNavigationCommands(CommandRegistry& registry, CommandContext& context) {
    registry.placeAdded("Search1");
    // The command holds a reference to the context, which must therefore outlive it.
    registry.addCommand({.name = "GoToLine1",
                         .caption = "Gehe zu &Zeile...",
                         .shortcut = "Ctrl+G",
                         .needsDocument = true},
                        [&context] { goToLine(context.window, context.documents); });
}

void goToLine(QWidget& window, DocumentArea& documents) {
    MemoEdit* memo = documents.currentText();
    if (!memo)
        return;
    // The window owns the dialog, so later calls find and reuse it.
    auto* dialog = window.findChild<GoToLineDialog*>();
    if (!dialog)
        dialog = new GoToLineDialog(&window);
    dialog->offer(memo->textCursor().blockNumber() + 1, memo->document()->blockCount());
    if (questions().execDialog(dialog) != QDialog::Accepted)
        return;
    const QTextBlock block = memo->document()->findBlockByNumber(dialog->line() - 1);
    if (!block.isValid())
        return;
    QTextCursor cursor = memo->textCursor();
    cursor.setPosition(block.position());
    memo->setTextCursor(cursor);
    memo->centerCursor();
    memo->setFocus();
}
