#pragma once
// The markup commands: each file of this folder registers its own rows.

class CommandRegistry;
class TMainForm;

// All of them, in the order their rows need each other's places.
void registerMarkupCommands(CommandRegistry& registry, TMainForm& mainForm);

void registerElementCommands(CommandRegistry& registry, TMainForm& mainForm);
void registerLinkCommands(CommandRegistry& registry, TMainForm& mainForm);
void registerImageCommands(CommandRegistry& registry, TMainForm& mainForm);
void registerCharacterPaletteCommands(CommandRegistry& registry, TMainForm& mainForm);
void registerColourCommands(CommandRegistry& registry, TMainForm& mainForm);
