// Links and anchors. The link target comes from the link dialog while the
// option "bei neuen &Links nach URL fragen" is on.

#include "link_dialog.h"
#include "main_form.h"
#include "markup_commands.h"
#include "command_registry.h"
#include "seams.h"
#include "modal_questions.h"
#include "settings.h"

void TMainForm::Link1Click() {
    if (!settings_.isOn(Switch::LinkPrompt)) {
        // The selection is not kept: it is replaced by the empty link.
        InsertTag("<A href=\"\"> </A>");
        return;
    }
    // The target is asked for first; the selection is read after the dialog.
    const QString opening = "<A href=\"" + BtnBottomDlg->GetLinkStream() + "\">";
    const EditGroup oneUndoStep(*this);
    wrapSelection(*this, opening, " </A>");
}

void TMainForm::Anker1Click() {
    const EditGroup oneUndoStep(*this);
    wrapSelection(*this, "<A name=\"\">", " </A>");
}

void registerLinkCommands(CommandRegistry& registry, TMainForm& mainForm) {
    registry.place("Elemente1", "N9");
    registry.addCommand({"Link1", "&Link"}, [&mainForm] { mainForm.Link1Click(); });
    registry.addCommand({"Anker1", "An&ker"}, [&mainForm] { mainForm.Anker1Click(); });
    registry.addButton({"Panel3", 296, 57, "SpeedButton14", "Anker1", "Anker", Picture::Anchor,
                        nullptr});
    registry.addButton({"Panel3", 352, 57, "SpeedButton15", "Link1", "Link", Picture::Link,
                        nullptr});
}
