// The table builder's command.

#include "command_registry.h"
#include "generator_commands.h"
#include "modal_questions.h"
#include "named_child.h"
#include "seams.h"
#include "table_builder.h"

// The handler keeps a reference to context, so context must outlive the registered command. The
// dialog is looked up at each run, and without a Form8 the command does nothing.
void registerTableCommands(CommandRegistry& registry, CommandContext& context) {
    registry.place("Elemente1", "Formulare1");
    registry.addCommand({"Tabelle1", "&Tabelle..."}, [&context] {
        if (auto* builder = namedChild<TForm8>(context.window, "Form8"))
            questions().execDialog(builder);
    });
    registry.addButton({"Panel3", 504, 65, "SpeedButton22", "Tabelle1", "Tabelle", Picture::Table,
                        "Tabelle einfügen"});
}
