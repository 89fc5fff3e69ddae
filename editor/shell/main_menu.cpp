// The main menu: the shell's own menus, then the features' commands, each
// put into its place by the feature that owns it.

#include "checking_commands.h"
#include "command_registry.h"
#include "generator_commands.h"
#include "main_form.h"
#include "markup_commands.h"
#include "find_in_files.h"
#include "navigation_commands.h"
#include "spelling_commands.h"

#include <QAction>
#include <QMenuBar>

namespace {

using M = TMainForm;

// The rows form a flat list read in order: a level 1 row belongs to the nearest level 0 row above
// it. FileNewItem, at level 1 after FileMenu at level 0, so lands in "&Datei". Moving a row past a
// level 0 row moves it into another menu.
struct ShellRow {
    int level; // 0: on the menu bar
    // Its name is a key used elsewhere as a plain string: kFileButtons names items by it, and
    // showRecentFiles() looks up "FileMenu" and "FileExitItem". If either of those two is not
    // found, the recent files are not listed, and no message says so.
    CommandRow row;
    // A pointer to a member, not yet tied to a window, so the table can be constant. Submenu and
    // separator both hold nullptr here; the caption tells them apart: "&Datei" for FileMenu, null
    // for N5.
    TMainForm::Handler handler; // nullptr: a submenu or a separator
};

// The null caption makes the row a separator. It still takes a name, as other rows do.
constexpr CommandRow separator(const char* name) {
    return {name, nullptr};
}

// The shell's menus; "&Elemente" and the features' items join them at their
// places.
const ShellRow kShellMenus[] = {
    {0, {"FileMenu", "&Datei"}, nullptr},
    {1, {"FileNewItem", "&Neu"}, &M::FileNew},
    {1, {"FileOpenItem", "&Öffnen..."}, &M::FileOpen},
    {1, {.name = "FileSaveItem", .caption = "&Speichern", .needsDocument = true}, &M::FileSave},
    {1, {.name = "FileSaveAsItem", .caption = "Speichern &Unter...", .needsDocument = true}, &M::FileSaveAs},
    {1, separator("N5"), nullptr},
    {1, {.name = "Dokumentvorschau1", .caption = "Dokument&vorschau", .needsDocument = true}, &M::Dokumentvorschau1Click},
    {1, separator("N1"), nullptr},
    {1, {.name = "FilePrintItem", .caption = "&Drucken", .needsDocument = true}, &M::FilePrint},
    {1, {.name = "FilePrintSetupItem", .caption = "Drucker&einrichtung...", .needsDocument = true}, &M::FilePrintSetup},
    {1, separator("N16"), nullptr},
    {1, separator("N4"), nullptr},
    {1, {"FileExitItem", "&Beenden"}, &M::FileExit},
    {0, {.name = "EditMenu", .caption = "&Bearbeiten", .needsDocument = true}, nullptr},
    {1, {.name = "EditCutItem", .caption = "&Ausschneiden", .needsDocument = true}, &M::EditCut},
    {1, {.name = "EditCopyItem", .caption = "&Kopieren", .needsDocument = true}, &M::EditCopy},
    {1, {.name = "EditPasteItem", .caption = "&Einfügen", .needsDocument = true}, &M::EditPaste},
    {1, separator("N23"), nullptr},
    {1, {"Allesauswhlen1", "Alles aus&wählen"}, &M::Allesauswhlen1Click},
    {0, {.name = "Search1", .caption = "&Suchen", .needsDocument = true}, nullptr},
    {1, {"Find1", "&Suchen ..."}, &M::Find1Click},
    {1, {.name = "FindNext1", .caption = "&Nächstes Suchen", .shortcut = "F3"}, &M::FindNext1Click},
    {1, separator("N2"), nullptr},
    {1, {"Replace1", "&Ersetzen..."}, &M::Replace1Click},
    {0, {"Optionen1", "&Optionen"}, nullptr},
    {1, {"Einstellungen1", "&Einstellungen"}, &M::Einstellungen1Click},
    {1,
     {.name = "Optionenspeichern1",
      .caption = "&Optionen speichern",
      .checkable = true,
      .checked = true},
     &M::Optionenspeichern1Click},
    {1, separator("N17"), nullptr},
    {1, {.name = "Tipszeigen1", .caption = "&Tips zeigen", .checkable = true},
     &M::Tipszeigen1Click},
    {0, {"WindowMenu", "&Fenster"}, nullptr},
    {1, {.name = "WindowTileItem", .caption = "&Nebeneinander", .needsDocument = true}, &M::WindowTile},
    {1, {.name = "WindowCascadeItem", .caption = "&Übereinander", .needsDocument = true}, &M::WindowCascade},
    {1, {.name = "WindowArrangeItem", .caption = "&Symbole anordnen", .needsDocument = true}, &M::WindowArrange},
    {0, {"HelpMenu", "&Hilfe"}, nullptr},
    {1, {"HelpContentsItem", "&Inhalt"}, &M::HelpContents},
    {1, {"HelpSearchItem", "&Suchen..."}, &M::HelpSearch},
    {1, {"HelpHowToUseItem", "&Hilfe benutzen"}, &M::HelpHowToUse},
    {1, separator("N3"), nullptr},
    {1, {"HelpAboutItem", "Inf&o..."}, &M::HelpAbout},
};

// The file tool bar's buttons.
const ButtonRow kFileButtons[] = {
    {"SpeedBar", 8, 25, "SpeedButton1", "FileNewItem", nullptr, Picture::New, "Neu"},
    {"SpeedBar", 32, 25, "SpeedButton2", "FileOpenItem", nullptr, Picture::Open, "Öffnen"},
    {"SpeedBar", 56, 25, "SpeedButton3", "FileSaveItem", nullptr, Picture::Save, "Speichern"},
    {"SpeedBar", 85, 25, "SpeedButton7", "FilePrintItem", nullptr, Picture::Print, "Drucken"},
    {"SpeedBar", 114, 25, "SpeedButton4", "EditCutItem", nullptr, Picture::Cut, "Ausschneiden"},
    {"SpeedBar", 138, 25, "SpeedButton5", "EditCopyItem", nullptr, Picture::Copy, "Kopieren"},
    {"SpeedBar", 162, 25, "SpeedButton6", "EditPasteItem", nullptr, Picture::Paste, "Einfügen"},
    {"SpeedBar", 191, 25, "SpeedButton18", "Dokumentvorschau1", nullptr, Picture::Preview,
     "Dokumentvorschau"},
    {"SpeedBar", 244, 25, "SpeedButton23", "Tipszeigen1", nullptr, Picture::Tips, "Tips zeigen"},
    {"SpeedBar", 273, 25, "SpeedButton8", "HelpContentsItem", nullptr, Picture::Help,
     "Hilfeinhalt"},
};

} // namespace

// The handler must not be null, as it is called unchecked; registerCommands() wraps only rows that
// have one.
void TMainForm::run(Handler handler) {
    (this->*handler)();
}

// Creates the registry that action() reads, so it has to run before anything that looks up an
// item, such as showRecentFiles(). The shell's tree goes in first, then what refers to its items
// by name.
void TMainForm::registerCommands() {
    QMenuBar* bar = menuBar();
    bar->setObjectName("MainMenu");
    commands_ = new CommandRegistry(bar, this);
    // A note in the status field lasts until the next command.
    commands_->setBeforeEachCommand([this] {
        // Only a note is cleared; other text in the status field stays when a command starts.
        if (noteShown_)
            setStatus("");
    });

    std::vector<TreeRow> rows;
    for (const ShellRow& entry : kShellMenus) {
        TreeRow row{entry.level, entry.row, {}};
        // Binds the row's member pointer to this window; the lambda holds its own copy of the
        // pointer. Rows without a handler, such as N5, keep the empty one from the line above.
        if (entry.handler)
            row.handler = [this, h = entry.handler] { run(h); };
        rows.push_back(row);
    }
    commands_->addTree(nullptr, nullptr, rows);
    // Added after the tree because each button names one of its items: SpeedButton3, for example,
    // stands for FileSaveItem.
    for (const ButtonRow& button : kFileButtons)
        commands_->addButton(button);

    // The features register into the same registry once the shell's menus are there for their
    // items to join.
    registerMarkupCommands(*commands_, context_);
    registerTableCommands(*commands_, context_);
    registerWizardCommands(*commands_, context_);
    registerCheckCommands(*commands_, context_);
    // What came beyond the original menus.
    registerSpellingCommands(*commands_, context_);
    registerNavigationCommands(*commands_, context_);
    // Unlike the other features, this one is also handed results_.
    registerFindInFilesCommands(*commands_, context_, results_);

    // The items that commands change themselves.
    Tipszeigen1 = commands_->action("Tipszeigen1");
    // Looked up by the name in kShellMenus, so a row renamed there must be renamed here as well.
    FindNext1 = commands_->action("FindNext1");
}

// Valid only once registerCommands() has made the registry. showRecentFiles() checks the result
// for null before it inserts its items in front of "FileExitItem".
QAction* TMainForm::action(const char* name) const {
    return commands_->action(name);
}
