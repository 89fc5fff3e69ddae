#include "spelling_commands.h"

#include "check_results.h"
#include "command_registry.h"
#include "document_form.h"
#include "main_form.h"
#include "memo_edit.h"
#include "modal_questions.h"
#include "spell_checker.h"
#include "spelling_list.h"
#include "spelling_underline.h"

#include <QFileInfo>

void registerSpellingCommands(CommandRegistry& registry, TMainForm& mainForm) {
    registry.placeAdded("Search1");
    registry.addCommand({.name = "Rechtschreibungprfen1",
                         .caption = "&Rechtschreibung prüfen",
                         .needsDocument = true},
                        [&mainForm] { checkSpelling(&mainForm); });
}

void checkSpelling(TMainForm* mainForm) {
    TForm1* document = mainForm->CurrentDocument();
    if (!document)
        return;
    const std::shared_ptr<SpellChecker> checker = sharedSpellChecker();
    if (!checker->hasDictionary("de")) {
        ModalQuestions::current().messageBox(
            mainForm, {"Warnung", missingDictionaryText(), BoxIcon::Exclamation});
        return;
    }
    const QList<ResultRow> rows = misspellingRows(document->Memo1->document()->toRawText(), *checker);
    CheckResults::of(mainForm)->showRows(
        document->Memo1,
        QString("Rechtschreibung: %1 – %2")
            .arg(QFileInfo(document->caption()).fileName(),
                 rows.size() == 1 ? QString("1 falsch geschriebenes Wort")
                                  : QString("%1 falsch geschriebene Wörter").arg(rows.size())),
        {"Wort", "Vorschläge"}, rows, "Keine falsch geschriebenen Wörter gefunden.");
}
