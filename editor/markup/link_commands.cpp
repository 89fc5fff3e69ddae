// Links and anchors. The link target comes from the link dialog while the
// option "bei neuen &Links nach URL fragen" is on.

#include "command_registry.h"
#include "link_dialog.h"
#include "markup_commands.h"
#include "named_child.h"
#include "seams.h"

namespace {

void Link1Click(CommandContext& context) {
    if (!context.settings.isOn(Switch::LinkPrompt)) {
        // The selection is not kept: it is replaced by the empty link.
        context.markup.InsertTag("<A href=\"\"> </A>");
        return;
    }
    auto* dialog = namedChild<TBtnBottomDlg>(context.window, "BtnBottomDlg");
    if (!dialog)
        return;
    // The target is asked for first; the selection is read after the dialog.
    const QString opening = "<A href=\"" + dialog->GetLinkStream() + "\">";
    const OneUndoStep oneUndoStep(context.markup);
    wrapSelection(context.markup, opening, " </A>");
}

void Anker1Click(CommandContext& context) {
    const OneUndoStep oneUndoStep(context.markup);
    wrapSelection(context.markup, "<A name=\"\">", " </A>");
}

} // namespace

void registerLinkCommands(CommandRegistry& registry, CommandContext& context) {
    registry.place("Elemente1", "N9");
    registry.addCommand({"Link1", "&Link"}, [&context] { Link1Click(context); });
    registry.addCommand({"Anker1", "An&ker"}, [&context] { Anker1Click(context); });
    registry.addButton({"Panel3", 296, 57, "SpeedButton14", "Anker1", "Anker", Picture::Anchor,
                        nullptr});
    registry.addButton({"Panel3", 352, 57, "SpeedButton15", "Link1", "Link", Picture::Link,
                        nullptr});
}
