// The homepage wizard's command.

#include "command_registry.h"
#include "generator_commands.h"
#include "homepage_wizard.h"
#include "modal_questions.h"
#include "named_child.h"
#include "seams.h"

// As the handler holds context by reference, context must live as long as the command.
void registerWizardCommands(CommandRegistry& registry, CommandContext& context) {
    registry.place("FileMenu", "N16");
    registry.addCommand({"HomepageAssistent1", "&Homepage Assistent"}, [&context] {
        if (auto* wizard = namedChild<TForm7>(context.window, "Form7"))
            questions().execDialog(wizard);
    });
    // The button names its command by the text HomepageAssistent1, so a rename has to be made here
    // and in addCommand.
    registry.addButton({"SpeedBar", 220, 25, "SpeedButton21", "HomepageAssistent1", nullptr,
                        Picture::Wizard, "Homepage Assistent"});
}
