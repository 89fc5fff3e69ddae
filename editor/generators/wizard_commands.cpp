// The homepage wizard's command.

#include "homepage_wizard.h"
#include "main_form.h"
#include "generator_commands.h"
#include "command_registry.h"
#include "modal_questions.h"

void TMainForm::HomepageAssistent1Click() {
    questions().execDialog(Form7);
}

void registerWizardCommands(CommandRegistry& registry, TMainForm& mainForm) {
    registry.place("FileMenu", "N16");
    registry.addCommand({"HomepageAssistent1", "&Homepage Assistent"},
                        [&mainForm] { mainForm.HomepageAssistent1Click(); });
    registry.addButton({"SpeedBar", 220, 25, "SpeedButton21", "HomepageAssistent1", nullptr,
                        Picture::Wizard, "Homepage Assistent"});
}
