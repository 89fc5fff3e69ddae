#pragma once
// The caret's line and column in the status line and "Gehe zu &Zeile..."
// (Ctrl+G) in "&Suchen".

class CommandRegistry;
class DocumentArea;
class QWidget;
struct CommandContext;

void registerNavigationCommands(CommandRegistry& registry, CommandContext& context);
// The caret field beside the window's own fields of the status line.
void addNavigation(QWidget& window, DocumentArea& documents);

// "Gehe zu &Zeile...": the dialog for the current document; OK puts the
// caret at the start of the chosen line and shows it.
void goToLine(QWidget& window, DocumentArea& documents);
