#pragma once
// The page check's command.

class CommandRegistry;
struct CommandContext;

void registerCheckCommands(CommandRegistry& registry, CommandContext& context);
