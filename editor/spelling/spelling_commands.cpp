/*
 * Checks the whole current document on demand and lists its misspelled words. The handler fetches
 * the text, stops with a message when the German dictionary is missing, collects the rows while a
 * status field shows the progress, and hands them to the result list. Registration ties it to a
 * menu command that needs a document.
 */
#include "spelling_commands.h"

#include "check_results.h"
#include "command_registry.h"
#include "memo_edit.h"
#include "modal_questions.h"
#include "progress_field.h"
#include "seams.h"
#include "spell_checker.h"
#include "spelling_list.h"
#include "spelling_underline.h"

#include <QFileInfo>
#include <QPointer>
#include <QTextDocument>

namespace {

// What the status field tells while a long page is checked.
constexpr char kChecking[] = "Prüfe Rechtschreibung...";

void Rechtschreibungprfen1Click(CommandContext& context) {
    MemoEdit* memo = context.documents.currentText();
    if (!memo)
        return;
    const std::shared_ptr<SpellChecker> checker = sharedSpellChecker();
    if (!checker->hasDictionary("de")) {
        ModalQuestions::current().messageBox(
            &context.window, {"Warnung", missingDictionaryText(), BoxIcon::Exclamation});
        return;
    }
    QList<ResultRow> rows;
    // Turns null by itself if the text control is deleted during the check, whereas memo would go
    // on pointing at it.
    const QPointer<MemoEdit> checked = memo;
    {
        // The field lives only in this block, so it is gone before the results are shown.
        ProgressField field(context.status, kChecking);
        rows = misspellingRows(memo->document()->toRawText(), *checker, field.progress());
    }
    // The window was painted meanwhile; its document is still there.
    if (!checked)
        return;
    CheckResults::of(&context.window)
        ->showRows(memo,
                   QString("Rechtschreibung: %1 – %2")
                       .arg(QFileInfo(context.documents.currentCaption()).fileName(),
                            rows.size() == 1
                                ? QString("1 falsch geschriebenes Wort")
                                : QString("%1 falsch geschriebene Wörter").arg(rows.size())),
                   {"Wort", "Vorschläge"}, rows, "Keine falsch geschriebenen Wörter gefunden.");
}

} // namespace

// The command keeps a reference to the context, which therefore has to outlive the registry's use
// of it.
void registerSpellingCommands(CommandRegistry& registry, CommandContext& context) {
    registry.placeAdded("Search1");
    registry.addCommand({.name = "Rechtschreibungprfen1",
                         .caption = "&Rechtschreibung prüfen",
                         .needsDocument = true},
                        [&context] { Rechtschreibungprfen1Click(context); });
}
