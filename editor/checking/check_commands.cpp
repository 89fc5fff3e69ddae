// "Seite &prüfen": checks the current document with HTML Tidy and shows the
// findings under the documents.

#include "check_results.h"
#include "document_form.h"
#include "main_form.h"
#include "memo_edit.h"
#include "page_check.h"

void TMainForm::Seiteprfen1Click() {
    TForm1* document = CurrentDocument();
    if (!document)
        return;
    CheckResults::of(this)->showCheck(document, checkPage(document->Memo1->text()));
}
