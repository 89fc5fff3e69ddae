// The main menu and the headings pop-up, built from tables.

#include "element_catalogue.h"
#include "main_form.h"
#include "menu_entry.h"
#include "named_child.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {

using M = TMainForm;

// The menus before "&Elemente", whose items come from the element catalogue.
const MenuEntry kMenusBeforeElements[] = {
    {0, "&Datei", "FileMenu", nullptr},
    {1, "&Neu", "FileNewItem", &M::FileNew},
    {1, "&Öffnen...", "FileOpenItem", &M::FileOpen},
    {1, "&Speichern", "FileSaveItem", &M::FileSave},
    {1, "Speichern &Unter...", "FileSaveAsItem", &M::FileSaveAs},
    {1, nullptr, "N5", nullptr},
    {1, "Dokument&vorschau", "Dokumentvorschau1", &M::Dokumentvorschau1Click},
    {1, nullptr, "N1", nullptr},
    {1, "&Drucken", "FilePrintItem", &M::FilePrint},
    {1, "Drucker&einrichtung...", "FilePrintSetupItem", &M::FilePrintSetup},
    {1, nullptr, "N16", nullptr},
    {1, "&Homepage Assistent", "HomepageAssistent1", &M::HomepageAssistent1Click},
    {1, nullptr, "N4", nullptr},
    {1, "&Beenden", "FileExitItem", &M::FileExit},
    {0, "&Bearbeiten", "EditMenu", nullptr},
    {1, "&Ausschneiden", "EditCutItem", &M::EditCut},
    {1, "&Kopieren", "EditCopyItem", &M::EditCopy},
    {1, "&Einfügen", "EditPasteItem", &M::EditPaste},
    {1, nullptr, "N23", nullptr},
    {1, "Alles aus&wählen", "Allesauswhlen1", &M::Allesauswhlen1Click},
    {0, "&Suchen", "Search1", nullptr},
    {1, "&Suchen ...", "Find1", &M::Find1Click},
    {1, "&Nächstes Suchen", "FindNext1", &M::FindNext1Click, "F3"},
    {1, nullptr, "N2", nullptr},
    {1, "&Ersetzen...", "Replace1", &M::Replace1Click},
    {1, nullptr, "N24", nullptr},
    {1, "Seite &prüfen", "Seiteprfen1", &M::Seiteprfen1Click, "F7"},
};

const MenuEntry kElementMenu = {0, "&Elemente", "Elemente1", nullptr};

// The menus after "&Elemente".
const MenuEntry kMenusAfterElements[] = {
    {0, "&Optionen", "Optionen1", nullptr},
    {1, "&Einstellungen", "Einstellungen1", &M::Einstellungen1Click},
    {1, "&Optionen speichern", "Optionenspeichern1", &M::Optionenspeichern1Click},
    {1, nullptr, "N17", nullptr},
    {1, "&Tips zeigen", "Tipszeigen1", &M::Tipszeigen1Click},
    {0, "&Fenster", "WindowMenu", nullptr},
    {1, "&Nebeneinander", "WindowTileItem", &M::WindowTile},
    {1, "&Übereinander", "WindowCascadeItem", &M::WindowCascade},
    {1, "&Symbole anordnen", "WindowArrangeItem", &M::WindowArrange},
    {0, "&Hilfe", "HelpMenu", nullptr},
    {1, "&Inhalt", "HelpContentsItem", &M::HelpContents},
    {1, "&Suchen...", "HelpSearchItem", &M::HelpSearch},
    {1, "&Hilfe benutzen", "HelpHowToUseItem", &M::HelpHowToUse},
    {1, nullptr, "N3", nullptr},
    {1, "Inf&o...", "HelpAboutItem", &M::HelpAbout},
};

struct PopupEntry {
    const char* caption;
    const char* name;
    TMainForm::Handler handler;
};

const PopupEntry kHeadingsPopup[] = {
    {"H&1", "H12", &M::H11Click}, {"H&2", "H22", &M::H21Click}, {"H&3", "H32", &M::H31Click},
    {"H&4", "H1", &M::H41Click},  {"H&5", "H52", &M::H51Click}, {"H&6", "H62", &M::H61Click},
};

QList<MenuEntry> mainMenuEntries() {
    QList<MenuEntry> entries(std::begin(kMenusBeforeElements), std::end(kMenusBeforeElements));
    entries.append(kElementMenu);
    entries.append(elementMenuEntries());
    entries.append(
        QList<MenuEntry>(std::begin(kMenusAfterElements), std::end(kMenusAfterElements)));
    return entries;
}

} // namespace

void TMainForm::run(Handler handler) {
    if (noteShown_)
        setStatus("");
    (this->*handler)();
}

void TMainForm::buildMainMenu() {
    // The items kept for the commands that change them, by their commands.
    const struct {
        Handler handler;
        QAction* TMainForm::*item;
    } kept[] = {
        {&TMainForm::Tipszeigen1Click, &TMainForm::Tipszeigen1},
        {&TMainForm::FindNext1Click, &TMainForm::FindNext1},
    };
    QMenuBar* bar = menuBar();
    bar->setObjectName("MainMenu");
    const QList<MenuEntry> entries = mainMenuEntries();
    // The menu that holds the items of each level.
    QList<QMenu*> open;
    const auto count = entries.size();
    for (qsizetype i = 0; i < count; ++i) {
        const MenuEntry& entry = entries[i];
        open.resize(entry.level);
        const bool isSubmenu = i + 1 < count && entries[i + 1].level > entry.level;
        if (!entry.caption) {
            open.back()->addSeparator()->setObjectName(entry.name);
        } else if (isSubmenu) {
            QMenu* menu = entry.level == 0 ? bar->addMenu(entry.caption)
                                           : open.back()->addMenu(entry.caption);
            menu->setObjectName(entry.name);
            menu->menuAction()->setObjectName(entry.name);
            open.append(menu);
        } else {
            QAction* item = open.back()->addAction(entry.caption);
            item->setObjectName(entry.name);
            for (const auto& keep : kept)
                if (keep.handler == entry.handler)
                    this->*keep.item = item;
            if (entry.shortcut)
                item->setShortcut(QKeySequence(entry.shortcut));
            connect(item, &QAction::triggered, this, [this, item, h = entry.handler] {
                // A checkable item turns its mark over by itself; the handler
                // alone decides, as for a call that does not come from the menu.
                if (item->isCheckable())
                    item->setChecked(!item->isChecked());
                run(h);
            });
        }
    }
    if (QAction* saveOptions = action("Optionenspeichern1")) {
        saveOptions->setCheckable(true);
        saveOptions->setChecked(true);
    }
}

void TMainForm::buildHeadingsPopup() {
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    for (const PopupEntry& entry : kHeadingsPopup) {
        QAction* item = PopupMenu1->addAction(entry.caption);
        item->setObjectName(entry.name);
        connect(item, &QAction::triggered, this, [this, h = entry.handler] { run(h); });
    }
}

QAction* TMainForm::action(const char* name) const {
    return namedChild<QAction>(*menuBar(), name);
}
