// The main menu and the headings pop-up, built from tables.

#include "main_form.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {

using M = TMainForm;

struct MenuEntry {
    int level;           // 0: menu bar, 1: its menus' items, and so on
    const char* caption; // nullptr: a separator
    const char* name;
    TMainForm::Handler handler; // nullptr: a submenu (or a separator)
    const char* shortcut = nullptr;
};

const MenuEntry kMainMenu[] = {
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
    {0, "&Elemente", "Elemente1", nullptr},
    {1, "&Überschrift", "berschrift1", nullptr},
    {2, "H&1", "H11", &M::H11Click},
    {2, "H&2", "H21", &M::H21Click},
    {2, "H&3", "H31", &M::H31Click},
    {2, "H&4", "H41", &M::H41Click},
    {2, "H&5", "H51", &M::H51Click},
    {2, "H&6", "H61", &M::H61Click},
    {1, "&Balken", "Balken1", &M::Balken1Click},
    {1, "&Zeilenumbruch", "Zeilenumbruch1", &M::Zeilenumbruch1Click},
    {1, "&Paragraph", "Paragraph1", &M::Paragraph1Click},
    {1, "zent&rieren", "zentrieren1", &M::zentrieren1Click},
    {1, nullptr, "N10", nullptr},
    {1, "&Listen", "Listen1", nullptr},
    {2, "&Bulletliste", "Bulletliste1", nullptr},
    {3, "&eckiges Bullet", "eckigesBullet1", &M::eckigesBullet1Click},
    {3, "&rundes Bullet", "rundesBullet1", &M::rundesBullet1Click},
    {3, "&Dateibullet", "Dateibullet1", &M::Dateibullet1Click},
    {2, "&nummerierte Liste", "nummerierteListe1", nullptr},
    {3, "&A,B,C...", "ABC1", &M::ABC1Click},
    {3, "a,&b,c...", "abc2", &M::abc2Click},
    {3, "&I,II,III...", "IIIIII1", &M::IIIIII1Click},
    {3, "&i,ii,iii...", "iiiiii2", &M::iiiiii2Click},
    {3, "&1,2,3...", "N1231", &M::N1231Click},
    {2, nullptr, "N12", nullptr},
    {2, "&Listeneintrag", "Listeneintrag1", &M::Listeneintrag1Click},
    {1, nullptr, "N6", nullptr},
    {1, "&Titel", "Titel1", &M::Titel1Click},
    {1, "HTML &Grundgerüst", "HTMLGrundgerst1", &M::HTMLGrundgerst1Click},
    {1, "Einzel&markierungen", "Einzelmarkierungen1", nullptr},
    {2, "&HTML Markierung", "HTMLMarkierung1", &M::HTMLMarkierung1Click},
    {2, "&HEAD Markierung", "HEADMarkierung1", &M::HEADMarkierung1Click},
    {2, "&BODY Markierung", "BODYMarkierung1", &M::BODYMarkierung1Click},
    {1, nullptr, "N7", nullptr},
    {1, "Text&stil", "Textstil1", nullptr},
    {2, "&fett", "fett1", &M::fett1Click},
    {2, "&kursiv", "kursiv1", &M::kursiv1Click},
    {2, "&unterstrichen", "unterstrichen1", &M::unterstrichen1Click},
    {2, nullptr, "N13", nullptr},
    {2, "&vorformatiert", "vorformatiert1", &M::vorformatiert1Click},
    {2, "&blinkend", "blinkend1", &M::blinkend1Click},
    {2, nullptr, "N19", nullptr},
    {2, "Far&be", "Farbe1", &M::Farbe1Click},
    {1, "Mult&imedia", "Multimedia1", nullptr},
    {2, "&Videosequenz", "Videosequenz1", &M::Videosequenz1Click},
    {2, "&Sound", "Sound1", &M::Sound1Click},
    {1, "Script/&OLE", "ScriptOLE1", nullptr},
    {2, "Java &Script", "JavaScript1", &M::JavaScript1Click},
    {2, "Java &Applet", "JavaApplet1", &M::JavaApplet1Click},
    {2, nullptr, "N14", nullptr},
    {2, "&CGI Script", "CGIScript1", &M::CGIScript1Click},
    {2, nullptr, "N15", nullptr},
    {2, "&OLE Objekt", "OLEObjek1", &M::OLEObjek1Click},
    {1, nullptr, "N8", nullptr},
    {1, "Z&itat", "Zitat1", &M::Zitat1Click},
    {1, "&Kommentar", "Kommentar1", &M::Kommentar1Click},
    {1, "&Adresse", "Adresse1", &M::Adresse1Click},
    {1, nullptr, "N9", nullptr},
    {1, "&Link", "Link1", &M::Link1Click},
    {1, "An&ker", "Anker1", &M::Anker1Click},
    {1, "Bil&d", "Bild1", &M::Bild1Click},
    {1, "For&mulare", "Formulare1", nullptr},
    {2, "Formular &Bogen...", "FormularBogen1", &M::FormularBogen1Click},
    {2, nullptr, "N22", nullptr},
    {2, "&Eingabezeile", "Eingabezeile1", &M::Eingabezeile1Click},
    {2, "&Passwortzeile", "Passwortzeile1", &M::Passwortzeile1Click},
    {2, nullptr, "N20", nullptr},
    {2, "&Memobox", "Memobox1", &M::Memobox1Click},
    {2, nullptr, "N21", nullptr},
    {2, "&Submit-Taste", "SubmitTaste1", &M::SubmitTaste1Click},
    {2, "&Reset-Taste", "ResetTaste1", &M::ResetTaste1Click},
    {1, "&Tabelle...", "Tabelle1", &M::Tabelle1Click},
    {1, nullptr, "N11", nullptr},
    {1, "&Sonderzeichen", "Sonderzeichen1", &M::Sonderzeichen1Click},
    {1, "Farbwert als &Hex", "FarbwertalsHex1", &M::FarbwertalsHex1Click},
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

} // namespace

void TMainForm::run(Handler handler) {
    (this->*handler)();
}

void TMainForm::buildMainMenu() {
    QMenuBar* bar = menuBar();
    bar->setObjectName("MainMenu");
    // The menu that holds the items of each level.
    QList<QMenu*> open;
    const auto count = std::size(kMainMenu);
    for (size_t i = 0; i < count; ++i) {
        const MenuEntry& entry = kMainMenu[i];
        open.resize(entry.level);
        const bool isSubmenu = i + 1 < count && kMainMenu[i + 1].level > entry.level;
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
    QAction* saveOptions = action("Optionenspeichern1");
    saveOptions->setCheckable(true);
    saveOptions->setChecked(true);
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
    return menuBar()->findChild<QAction*>(name);
}
