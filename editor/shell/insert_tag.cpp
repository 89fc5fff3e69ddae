// Insertion at the caret of the current document.
//
// The text takes the place of the selection exactly as a paste of it would
// (refused whole past the document's limit, the caret behind it, one undo
// step), but the clipboard is never touched: whatever the user copied, in
// this program or another, stays there.

#include "document_form.h"
#include "main_form.h"
#include "memo_edit.h"

void TMainForm::InsertTag(const QString& text) {
    TForm1* document = CurrentDocument();
    if (!document)
        return;
    if (document->Memo1->insertInPlaceOfSelection(text))
        emit tagInserted(text);
}

TMainForm::EditGroup::EditGroup(TMainForm& mainForm) {
    if (TForm1* document = mainForm.CurrentDocument()) {
        memo_ = document->Memo1;
        memo_->beginEditGroup();
    }
}

TMainForm::EditGroup::~EditGroup() {
    if (memo_)
        memo_->endEditGroup();
}
