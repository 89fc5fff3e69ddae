// Insertion at the caret of the current document.
//
// The text takes the place of the selection exactly as a paste of it would
// (refused whole past the document's limit, the caret behind it, one undo
// step), but the clipboard is never touched: whatever the user copied, in
// this program or another, stays there.

#include "document_form.h"
#include "main_form.h"
#include "document.h"
#include "memo_edit.h"

#include <QPointer>

void TMainForm::InsertTag(const QString& text) {
    TForm1* document = CurrentDocument();
    if (!document)
        return;
    if (document->Memo1->insertInPlaceOfSelection(text))
        emit tagInserted(text);
}

QString TMainForm::selectedText() const {
    const TForm1* document = CurrentDocument();
    return document ? document->Memo1->selText() : QString();
}

bool TMainForm::fitsInPlaceOfSelection(const QString& text) const {
    const TForm1* document = CurrentDocument();
    return document && document->Memo1->fitsInPlaceOfSelection(text);
}

std::optional<TextEncoding> TMainForm::encoding() const {
    const TForm1* document = CurrentDocument();
    if (!document)
        return std::nullopt;
    return document->document()->encoding();
}

std::function<void()> TMainForm::beginUndoStep() {
    TForm1* document = CurrentDocument();
    if (!document)
        return {};
    QPointer<MemoEdit> memo = document->Memo1;
    memo->beginEditGroup();
    return [memo] {
        if (memo)
            memo->endEditGroup();
    };
}
