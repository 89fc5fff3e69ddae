// The table builder's command.

#include "main_form.h"
#include "generator_commands.h"
#include "command_registry.h"
#include "modal_questions.h"
#include "table_builder.h"

void TMainForm::Tabelle1Click() {
    questions().execDialog(Form8);
}

void registerTableCommands(CommandRegistry& registry, TMainForm& mainForm) {
    registry.place("Elemente1", "Formulare1");
    registry.addCommand({"Tabelle1", "&Tabelle..."}, [&mainForm] { mainForm.Tabelle1Click(); });
    registry.addButton({"Panel3", 504, 65, "SpeedButton22", "Tabelle1", "Tabelle", Picture::Table,
                        "Tabelle einfügen"});
}
