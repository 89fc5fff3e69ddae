// The special-character palette's command.

#include "character_palette_dialog.h"
#include "named_child.h"
#include "seams.h"
#include "markup_commands.h"
#include "command_registry.h"

void registerCharacterPaletteCommands(CommandRegistry& registry, CommandContext& context) {
    registry.place("Elemente1", "N11");
    registry.addCommand({"Sonderzeichen1", "&Sonderzeichen"}, [&context] {
        // Shown without blocking anything, or only brought to the front.
        if (auto* palette = namedChild<TBtnBottomDlg2>(context.window, "BtnBottomDlg2")) {
            palette->show();
            palette->raise();
        }
    });
}
