// Images. Address, alternative text and alignment come from the image dialog
// while the option "bei neuen &Bildern nach URL fragen" is on. The image tag
// takes the place of the selection.

#include "image_dialog.h"
#include "main_form.h"
#include "markup_commands.h"
#include "command_registry.h"
#include "modal_questions.h"
#include "radio_group.h"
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

} // namespace

void TMainForm::Bild1Click() {
    if (!settings_.isOn(Switch::ImagePrompt)) {
        InsertTag("<IMG src=\"\" alt=\"\">");
        return;
    }
    // However the dialog was closed, the tag is composed from its fields.
    questions().execDialog(BtnBottomDlg1);
    const EditGroup oneUndoStep(*this);
    InsertTag("<IMG src=\"" + BtnBottomDlg1->Edit1->text() + "\" alt=\"" +
              BtnBottomDlg1->Edit2->text() + "\" align=" + alignmentOf(*BtnBottomDlg1) + ">");
}

void registerImageCommands(CommandRegistry& registry, TMainForm& mainForm) {
    registry.place("Elemente1", "Anker1");
    registry.addCommand({"Bild1", "Bil&d"}, [&mainForm] { mainForm.Bild1Click(); });
    registry.addButton({"Panel3", 248, 49, "SpeedButton13", "Bild1", "Bild", Picture::Image,
                        nullptr});
}
