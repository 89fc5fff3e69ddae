// "&Rechtschreibung prüfen": every misspelled word of the current document in
// the result list under the documents.

#include "check_results.h"
#include "document_form.h"
#include "main_form.h"
#include "memo_edit.h"
#include "modal_questions.h"
#include "spell_checker.h"
#include "spelling_list.h"
#include "spelling_underline.h"

#include <QFileInfo>

void TMainForm::Rechtschreibungprfen1Click() {
    TForm1* document = CurrentDocument();
    if (!document)
        return;
    const std::shared_ptr<SpellChecker> checker = sharedSpellChecker();
    if (!checker->hasDictionary("de")) {
        ModalQuestions::current().messageBox(
            this, {"Warnung", missingDictionaryText(), BoxIcon::Exclamation});
        return;
    }
    const QList<ResultRow> rows = misspellingRows(document->Memo1->document()->toRawText(), *checker);
    CheckResults::of(this)->showRows(
        document,
        QString("Rechtschreibung: %1 – %2 falsch geschriebene Wörter")
            .arg(QFileInfo(document->caption()).fileName())
            .arg(rows.size()),
        {"Wort", "Vorschläge"}, rows, "Keine falsch geschriebenen Wörter gefunden.");
}
