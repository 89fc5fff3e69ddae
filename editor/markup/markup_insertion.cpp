/*
 * Wrapping reads the selection before InsertTag puts the joined text in its place, so the selected
 * words live on inside the new string.
 */
#include "markup_insertion.h"

#include "document_form.h"
#include "main_form.h"
#include "memo_edit.h"

QString currentSelection(const TMainForm& mainForm) {
    const TForm1* document = mainForm.CurrentDocument();
    return document ? document->Memo1->selText() : QString();
}

void wrapSelection(TMainForm& mainForm, const QString& opening, const QString& closing) {
    mainForm.InsertTag(opening + currentSelection(mainForm) + closing);
}
