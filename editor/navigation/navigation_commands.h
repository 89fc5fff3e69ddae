#pragma once
// The caret's line and column in the status line and "Gehe zu &Zeile..."
// (Ctrl+G) in "&Suchen".

class CommandRegistry;
class TMainForm;

void registerNavigationCommands(CommandRegistry& registry, TMainForm& mainForm);
// The caret field beside the status line's own fields.
void addNavigation(TMainForm* mainForm);

// "Gehe zu &Zeile...": the dialog for the current document; OK puts the
// caret at the start of the chosen line and shows it.
void goToLine(TMainForm* mainForm);
