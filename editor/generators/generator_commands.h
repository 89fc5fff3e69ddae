#pragma once
// The page generators' commands: each file of this folder registers its own
// rows.

class CommandRegistry;
struct CommandContext;

void registerTableCommands(CommandRegistry& registry, CommandContext& context);
void registerWizardCommands(CommandRegistry& registry, CommandContext& context);
