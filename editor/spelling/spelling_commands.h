#pragma once
// "&Rechtschreibung prüfen" in "&Suchen": every misspelled word of the
// current document in the result list under the documents.

class CommandRegistry;
class TMainForm;

void registerSpellingCommands(CommandRegistry& registry, TMainForm& mainForm);

// Runs the command on the current document.
void checkSpelling(TMainForm* mainForm);
