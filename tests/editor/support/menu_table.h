/*
 * Holds two constant tables of expected values and no logic. kMainMenu flattens the menu tree into
 * a list, where the order of the rows and their levels together tell which menu an item is in.
 * kToolButtons points back into it by item name, so a renamed item has to change in both tables.
 * Trailing fields have defaults, so a row spells out only what differs from a plain item that
 * works without a document.
 */
#pragma once
// The program's main menu and tool bars as the user meets them: every item
// top to bottom with its caption (the access key after "&"), its name, its
// short-cut and whether it waits for a document window; every button left
// to right with the command it shows.

struct MenuItemRow {
    // A row belongs to the nearest row above it that is one level lower: "&eckiges Bullet" at 3
    // lies in "&Bulletliste" at 2, that in "&Listen" at 1, that in "&Elemente" at 0. Moving a row
    // can therefore move it to another menu.
    int level;           // 0: on the menu bar
    // A separator is still a row with a name and a level, so it keeps its place in the order.
    const char* caption; // nullptr: a separator line
    // Lookups such as EditorFixture::menuItem need the exact object name, so spellings like
    // "berschrift1" or "OLEObjek1" must stay as they are.
    const char* name;
    // Empty for no short-cut. Rows are filled by position, so one that sets needsDocument has to
    // write the "" as well.
    const char* shortcut = "";
    // Disabled while no document window is open (a submenu with all its
    // items).
    bool needsDocument = false;
};

// Makes the last value of a row readable where a bare true would say nothing; rows without it take
// the default, false.
inline constexpr bool kNeedsDocument = true;

// Where a whole menu waits for a document, the flag stands on the menu's row: EditCutItem has none
// because EditMenu carries it. "&Datei" must open without a document for "&Neu" and "&Öffnen...",
// so there the flag stands on single items such as FileSaveItem.
inline const MenuItemRow kMainMenu[] = {
    {0, "&Datei", "FileMenu"},
    {1, "&Neu", "FileNewItem"},
    {1, "&Öffnen...", "FileOpenItem"},
    {1, "&Speichern", "FileSaveItem", "", kNeedsDocument},
    {1, "Speichern &Unter...", "FileSaveAsItem", "", kNeedsDocument},
    {1, nullptr, "N5"},
    {1, "Dokument&vorschau", "Dokumentvorschau1", "", kNeedsDocument},
    {1, nullptr, "N1"},
    {1, "&Drucken", "FilePrintItem", "", kNeedsDocument},
    {1, "Drucker&einrichtung...", "FilePrintSetupItem", "", kNeedsDocument},
    {1, nullptr, "N16"},
    {1, "&Homepage Assistent", "HomepageAssistent1"},
    {1, nullptr, "N4"},
    {1, "&Beenden", "FileExitItem"},
    {0, "&Bearbeiten", "EditMenu", "", kNeedsDocument},
    {1, "&Ausschneiden", "EditCutItem"},
    {1, "&Kopieren", "EditCopyItem"},
    {1, "&Einfügen", "EditPasteItem"},
    {1, nullptr, "N23"},
    {1, "Alles aus&wählen", "Allesauswhlen1"},
    {0, "&Suchen", "Search1", "", kNeedsDocument},
    {1, "&Suchen ...", "Find1"},
    {1, "&Nächstes Suchen", "FindNext1", "F3"},
    {1, nullptr, "N2"},
    {1, "&Ersetzen...", "Replace1"},
    {1, nullptr, "N24"},
    {1, "Seite &prüfen", "Seiteprfen1", "F7", kNeedsDocument},
    // Beyond the original menu.
    {1, nullptr, "AddedCommandsSeparator"},
    {1, "&Rechtschreibung prüfen", "Rechtschreibungprfen1", "", kNeedsDocument},
    {1, "Gehe zu &Zeile...", "GoToLine1", "Ctrl+G", kNeedsDocument},
    {1, "In Dateien suchen...", "FindInFiles1"},
    {0, "&Elemente", "Elemente1", "", kNeedsDocument},
    {1, "&Überschrift", "berschrift1"},
    {2, "H&1", "H11"},
    {2, "H&2", "H21"},
    {2, "H&3", "H31"},
    {2, "H&4", "H41"},
    {2, "H&5", "H51"},
    {2, "H&6", "H61"},
    {1, "&Balken", "Balken1"},
    {1, "&Zeilenumbruch", "Zeilenumbruch1"},
    {1, "&Paragraph", "Paragraph1"},
    {1, "zent&rieren", "zentrieren1"},
    {1, nullptr, "N10"},
    {1, "&Listen", "Listen1"},
    {2, "&Bulletliste", "Bulletliste1"},
    {3, "&eckiges Bullet", "eckigesBullet1"},
    {3, "&rundes Bullet", "rundesBullet1"},
    {3, "&Dateibullet", "Dateibullet1"},
    {2, "&nummerierte Liste", "nummerierteListe1"},
    {3, "&A,B,C...", "ABC1"},
    {3, "a,&b,c...", "abc2"},
    {3, "&I,II,III...", "IIIIII1"},
    {3, "&i,ii,iii...", "iiiiii2"},
    {3, "&1,2,3...", "N1231"},
    {2, nullptr, "N12"},
    {2, "&Listeneintrag", "Listeneintrag1"},
    {1, nullptr, "N6"},
    {1, "&Titel", "Titel1"},
    {1, "HTML &Grundgerüst", "HTMLGrundgerst1"},
    {1, "Einzel&markierungen", "Einzelmarkierungen1"},
    {2, "&HTML Markierung", "HTMLMarkierung1"},
    {2, "&HEAD Markierung", "HEADMarkierung1"},
    {2, "&BODY Markierung", "BODYMarkierung1"},
    {1, nullptr, "N7"},
    {1, "Text&stil", "Textstil1"},
    {2, "&fett", "fett1"},
    {2, "&kursiv", "kursiv1"},
    {2, "&unterstrichen", "unterstrichen1"},
    {2, nullptr, "N13"},
    {2, "&vorformatiert", "vorformatiert1"},
    {2, "&blinkend", "blinkend1"},
    {2, nullptr, "N19"},
    {2, "Far&be", "Farbe1"},
    {1, "Mult&imedia", "Multimedia1"},
    {2, "&Videosequenz", "Videosequenz1"},
    {2, "&Sound", "Sound1"},
    {1, "Script/&OLE", "ScriptOLE1"},
    {2, "Java &Script", "JavaScript1"},
    {2, "Java &Applet", "JavaApplet1"},
    {2, nullptr, "N14"},
    {2, "&CGI Script", "CGIScript1"},
    {2, nullptr, "N15"},
    {2, "&OLE Objekt", "OLEObjek1"},
    {1, nullptr, "N8"},
    {1, "Z&itat", "Zitat1"},
    {1, "&Kommentar", "Kommentar1"},
    {1, "&Adresse", "Adresse1"},
    {1, nullptr, "N9"},
    {1, "&Link", "Link1"},
    {1, "An&ker", "Anker1"},
    {1, "Bil&d", "Bild1"},
    {1, "For&mulare", "Formulare1"},
    {2, "Formular &Bogen...", "FormularBogen1"},
    {2, nullptr, "N22"},
    {2, "&Eingabezeile", "Eingabezeile1"},
    {2, "&Passwortzeile", "Passwortzeile1"},
    {2, nullptr, "N20"},
    {2, "&Memobox", "Memobox1"},
    {2, nullptr, "N21"},
    {2, "&Submit-Taste", "SubmitTaste1"},
    {2, "&Reset-Taste", "ResetTaste1"},
    {1, "&Tabelle...", "Tabelle1"},
    {1, nullptr, "N11"},
    {1, "&Sonderzeichen", "Sonderzeichen1"},
    {1, "Farbwert als &Hex", "FarbwertalsHex1"},
    {0, "&Optionen", "Optionen1"},
    {1, "&Einstellungen", "Einstellungen1"},
    {1, "&Optionen speichern", "Optionenspeichern1"},
    {1, nullptr, "N17"},
    {1, "&Tips zeigen", "Tipszeigen1"},
    {0, "&Fenster", "WindowMenu"},
    {1, "&Nebeneinander", "WindowTileItem", "", kNeedsDocument},
    {1, "&Übereinander", "WindowCascadeItem", "", kNeedsDocument},
    {1, "&Symbole anordnen", "WindowArrangeItem", "", kNeedsDocument},
    {0, "&Hilfe", "HelpMenu"},
    {1, "&Inhalt", "HelpContentsItem"},
    {1, "&Suchen...", "HelpSearchItem"},
    {1, "&Hilfe benutzen", "HelpHowToUseItem"},
    {1, nullptr, "N3"},
    {1, "Inf&o...", "HelpAboutItem"},
};

// Filled by position like MenuItemRow; only the last field may be left out, for a button that
// works without a document.
struct ToolButtonRow {
    const char* bar;
    const char* name;
    // Counts from the start of the button's own bar: both bars begin at 8, and the values rise
    // from row to row within a bar.
    int left;
    // A button without a caption has a tool tip in its row, so each button can be told by some
    // text.
    const char* caption; // "" : picture only
    const char* toolTip;
    // Spelt exactly as the name in kMainMenu. Only the "Überschrift" button has nullptr: its
    // namesake in the menu, berschrift1, is a submenu of six headings and not a single command.
    const char* item; // the menu item it shares its command with; nullptr: none
    // Set for the button itself, even where the menu item inherits it: EditCutItem has no flag of
    // its own in kMainMenu, yet SpeedButton4 needs one here.
    bool needsDocument = false;
};

// The order is the place on the bar, not the number in the name: SpeedButton7 at 85 comes before
// SpeedButton4 at 114. Find a button by its name, never by its index.
inline const ToolButtonRow kToolButtons[] = {
    {"SpeedBar", "SpeedButton1", 8, "", "Neu", "FileNewItem"},
    {"SpeedBar", "SpeedButton2", 32, "", "Öffnen", "FileOpenItem"},
    {"SpeedBar", "SpeedButton3", 56, "", "Speichern", "FileSaveItem", kNeedsDocument},
    {"SpeedBar", "SpeedButton7", 85, "", "Drucken", "FilePrintItem", kNeedsDocument},
    {"SpeedBar", "SpeedButton4", 114, "", "Ausschneiden", "EditCutItem", kNeedsDocument},
    {"SpeedBar", "SpeedButton5", 138, "", "Kopieren", "EditCopyItem", kNeedsDocument},
    {"SpeedBar", "SpeedButton6", 162, "", "Einfügen", "EditPasteItem", kNeedsDocument},
    {"SpeedBar", "SpeedButton18", 191, "", "Dokumentvorschau", "Dokumentvorschau1",
     kNeedsDocument},
    {"SpeedBar", "SpeedButton21", 220, "", "Homepage Assistent", "HomepageAssistent1"},
    {"SpeedBar", "SpeedButton23", 244, "", "Tips zeigen", "Tipszeigen1"},
    {"SpeedBar", "SpeedButton8", 273, "", "Hilfeinhalt", "HelpContentsItem"},
    // The element tool bar shows only while a document window is open.
    {"Panel3", "SpeedButton9", 8, "Überschrift", "", nullptr, kNeedsDocument},
    {"Panel3", "SpeedButton10", 72, "Balken", "", "Balken1", kNeedsDocument},
    {"Panel3", "SpeedButton11", 128, "Zeilenumbruch", "", "Zeilenumbruch1", kNeedsDocument},
    {"Panel3", "SpeedButton12", 208, "<P>", "neuer Paragraph", "Paragraph1", kNeedsDocument},
    {"Panel3", "SpeedButton13", 248, "Bild", "", "Bild1", kNeedsDocument},
    {"Panel3", "SpeedButton14", 296, "Anker", "", "Anker1", kNeedsDocument},
    {"Panel3", "SpeedButton15", 352, "Link", "", "Link1", kNeedsDocument},
    {"Panel3", "SpeedButton16", 416, "", "fett", "fett1", kNeedsDocument},
    {"Panel3", "SpeedButton17", 440, "", "kursiv", "kursiv1", kNeedsDocument},
    {"Panel3", "SpeedButton20", 472, "", "Listeneintrag", "Listeneintrag1", kNeedsDocument},
    {"Panel3", "SpeedButton22", 504, "Tabelle", "Tabelle einfügen", "Tabelle1", kNeedsDocument},
};
