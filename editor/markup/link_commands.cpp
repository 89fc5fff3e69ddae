// Links and anchors. The link target comes from the link dialog while the
// option "bei neuen &Links nach URL fragen" is on.

#include "link_dialog.h"
#include "main_form.h"
#include "markup_insertion.h"
#include "modal_questions.h"
#include "settings.h"

// However the dialog was closed, the target is composed from its fields.
QString TMainForm::GetLinkStream() {
    questions().execDialog(BtnBottomDlg);
    return BtnBottomDlg->linkTarget();
}

void TMainForm::Link1Click() {
    if (!settings_.isOn(Switch::LinkPrompt)) {
        // The selection is not kept: it is replaced by the empty link.
        InsertTag("<A href=\"\"> </A>");
        return;
    }
    // The target is asked for first; the selection is read after the dialog.
    const QString opening = "<A href=\"" + GetLinkStream() + "\">";
    const EditGroup oneUndoStep(*this);
    wrapSelection(*this, opening, " </A>");
}

void TMainForm::Anker1Click() {
    const EditGroup oneUndoStep(*this);
    wrapSelection(*this, "<A name=\"\">", " </A>");
}
