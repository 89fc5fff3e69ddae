#pragma once
// "&Rechtschreibung prüfen" in "&Suchen": every misspelled word of the
// current document in the result list under the documents.

class CommandRegistry;
struct CommandContext;

void registerSpellingCommands(CommandRegistry& registry, CommandContext& context);
