#pragma once
// What the markup commands share: reading the current document's selection
// and wrapping it in a pair of texts.

#include <QString>

class TMainForm;

// The selected text of the current document, CR LF line ends; empty without
// a selection or a document.
QString currentSelection(const TMainForm& mainForm);

// Inserts opening text + selection + closing text in place of the selection
// of the current document. The selection is carried whole, however long, so
// no document text is ever lost; a text that fits within 255 characters is
// exactly the joined one.
void wrapSelection(TMainForm& mainForm, const QString& opening, const QString& closing);
