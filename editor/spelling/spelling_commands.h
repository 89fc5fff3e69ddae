#pragma once
// "&Rechtschreibung prüfen" in "&Suchen": every misspelled word of the
// current document in the result list under the documents. A long page that
// takes longer than a moment shows how far the check is in the status field.

class CommandRegistry;
struct CommandContext;

void registerSpellingCommands(CommandRegistry& registry, CommandContext& context);
