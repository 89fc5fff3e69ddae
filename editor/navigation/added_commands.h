#pragma once
// Commands added to the main menu after the items it has from the start.

#include <functional>

class QAction;
class QMenu;
class TMainForm;

struct AddedCommand {
    const char* menu; // object name of the menu, e.g. "Search1"
    const char* caption;
    const char* name;
    const char* shortcut; // nullptr: none
    // Whether the command needs a document: then it is usable exactly while
    // its menu is (the menu is switched with the document windows).
    bool needsDocument;
};

// Adds the item at the end of its menu (after a separator before the first
// added item) and calls run when it is chosen.
QAction* addCommand(TMainForm* mainForm, const AddedCommand& command, std::function<void()> run);
