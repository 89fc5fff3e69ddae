// "Seite &prüfen": checks the current document with HTML Tidy and shows the
// findings under the documents.

#include "check_results.h"
#include "document_form.h"
#include "main_form.h"
#include "checking_commands.h"
#include "command_registry.h"
#include "memo_edit.h"
#include "page_check.h"

void TMainForm::Seiteprfen1Click() {
    TForm1* document = CurrentDocument();
    if (!document)
        return;
    CheckResults::of(this)->showCheck(document, checkPage(document->Memo1->text()));
}

void registerCheckCommands(CommandRegistry& registry, TMainForm& mainForm) {
    registry.place("Search1");
    registry.addSeparator("N24");
    registry.addCommand({.name = "Seiteprfen1", .caption = "Seite &prüfen", .shortcut = "F7", .needsDocument = true},
                        [&mainForm] { mainForm.Seiteprfen1Click(); });
}
