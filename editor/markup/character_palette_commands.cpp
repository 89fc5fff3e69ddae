// The special-character palette's command.

#include "character_palette_dialog.h"
#include "main_form.h"
#include "markup_commands.h"
#include "command_registry.h"

void TMainForm::Sonderzeichen1Click() {
    // Shown without blocking anything, or only brought to the front.
    BtnBottomDlg2->show();
    BtnBottomDlg2->raise();
}

void registerCharacterPaletteCommands(CommandRegistry& registry, TMainForm& mainForm) {
    registry.place("Elemente1", "N11");
    registry.addCommand({"Sonderzeichen1", "&Sonderzeichen"},
                        [&mainForm] { mainForm.Sonderzeichen1Click(); });
}
