#pragma once
// The page generators' commands: each file of this folder registers its own
// rows.

class CommandRegistry;
class TMainForm;

void registerTableCommands(CommandRegistry& registry, TMainForm& mainForm);
void registerWizardCommands(CommandRegistry& registry, TMainForm& mainForm);
