#pragma once
// The markup commands: each file of this folder registers its own rows.

class CommandRegistry;
struct CommandContext;

// All of them, in the order their rows need each other's places.
void registerMarkupCommands(CommandRegistry& registry, CommandContext& context);

void registerElementCommands(CommandRegistry& registry, CommandContext& context);
void registerLinkCommands(CommandRegistry& registry, CommandContext& context);
void registerImageCommands(CommandRegistry& registry, CommandContext& context);
void registerCharacterPaletteCommands(CommandRegistry& registry, CommandContext& context);
void registerColourCommands(CommandRegistry& registry, CommandContext& context);
