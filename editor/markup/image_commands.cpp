// Images. Address, alternative text and alignment come from the image dialog
// while the option "bei neuen &Bildern nach URL fragen" is on. The image tag
// takes the place of the selection.

#include "image_dialog.h"
#include "named_child.h"
#include "markup_commands.h"
#include "command_registry.h"
#include "modal_questions.h"
#include "radio_group.h"
#include "seams.h"
#include "settings.h"

#include <QLineEdit>

namespace {

// The alignment of the last "OK". Before any "OK" (the dialog closed through
// its close box) the radio group's current choice stands in, so the tag never
// reads "align=>".
QString alignmentOf(const TBtnBottomDlg1& dialog) {
    if (!dialog.AlignText.isEmpty())
        return dialog.AlignText;
    return TBtnBottomDlg1::alignmentWord(dialog.RadioGroup1->ItemIndex());
}

void Bild1Click(CommandContext& context) {
    if (!context.settings.isOn(Switch::ImagePrompt)) {
        context.markup.InsertTag("<IMG src=\"\" alt=\"\">");
        return;
    }
    auto* dialog = namedChild<TBtnBottomDlg1>(context.window, "BtnBottomDlg1");
    if (!dialog)
        return;
    // However the dialog was closed, the tag is composed from its fields.
    questions().execDialog(dialog);
    const OneUndoStep oneUndoStep(context.markup);
    context.markup.InsertTag("<IMG src=\"" + dialog->Edit1->text() + "\" alt=\"" +
                             dialog->Edit2->text() + "\" align=" + alignmentOf(*dialog) + ">");
}

} // namespace

void registerImageCommands(CommandRegistry& registry, CommandContext& context) {
    registry.place("Elemente1", "Anker1");
    registry.addCommand({"Bild1", "Bil&d"}, [&context] { Bild1Click(context); });
    registry.addButton({"Panel3", 248, 49, "SpeedButton13", "Bild1", "Bild", Picture::Image,
                        nullptr});
}
