// The element catalogue: the simple markup commands of the "&Elemente" menu,
// the element tool bar and the headings pop-up.
//
// Every command is one row of kCatalogue, which lays out the menu from top
// to bottom; the commands with dialogs of their own (links, images, colours,
// special characters, tables) put themselves into it from their own files.
// A fixed-text command inserts its text in place of the selection; a
// wrapping command puts the selection between its opening and closing text.
// The closing text of every wrapping command begins with exactly one blank.

#include "command_registry.h"
#include "headings_popup.h"
#include "html_skeleton.h"
#include "markup_commands.h"
#include "seams.h"
#include "named_child.h"

#include <QFrame>
#include <QMenu>
#include <QToolButton>
#include <algorithm>
#include <iterator>

namespace {

enum class Kind {
    Fixed,   // inserts its text in place of the selection
    Wraps,   // puts the selection between its opening and closing text
    Submenu,
    Separator,
};

struct Element {
    int level; // 0: an item of "&Elemente" itself
    const char* caption;
    const char* name;
    Kind kind;
    const char* text = nullptr;    // the fixed text, or the opening text
    const char* closing = nullptr; // wrapping commands only
};

constexpr Element submenu(int level, const char* caption, const char* name) {
    return {level, caption, name, Kind::Submenu};
}

constexpr Element separator(int level, const char* name) {
    return {level, nullptr, name, Kind::Separator};
}

// The "&Elemente" menu from top to bottom; the rows of the commands that
// insert a text hold that text.
const Element kCatalogue[] = {
    submenu(0, "&Überschrift", "berschrift1"),
    {1, "H&1", "H11", Kind::Wraps, "<H1>", " </H1>"},
    {1, "H&2", "H21", Kind::Wraps, "<H2>", " </H2>"},
    {1, "H&3", "H31", Kind::Wraps, "<H3>", " </H3>"},
    {1, "H&4", "H41", Kind::Wraps, "<H4>", " </H4>"},
    {1, "H&5", "H51", Kind::Wraps, "<H5>", " </H5>"},
    {1, "H&6", "H61", Kind::Wraps, "<H6>", " </H6>"},
    {0, "&Balken", "Balken1", Kind::Fixed, "<HR>"},
    {0, "&Zeilenumbruch", "Zeilenumbruch1", Kind::Fixed, "<BR>"},
    {0, "&Paragraph", "Paragraph1", Kind::Fixed, "<P>"},
    {0, "zent&rieren", "zentrieren1", Kind::Wraps,
     "<CENTER>",
     " </CENTER>"},
    separator(0, "N10"),
    submenu(0, "&Listen", "Listen1"),
    submenu(1, "&Bulletliste", "Bulletliste1"),
    {2, "&eckiges Bullet", "eckigesBullet1", Kind::Fixed,
     "<UL type=square>\r\n\r\n</UL>"},
    {2, "&rundes Bullet", "rundesBullet1", Kind::Fixed,
     "<UL type=circle>\r\n\r\n</UL>"},
    {2, "&Dateibullet", "Dateibullet1", Kind::Fixed,
     "<UL type=disc>\r\n\r\n</UL>"},
    submenu(1, "&nummerierte Liste", "nummerierteListe1"),
    {2, "&A,B,C...", "ABC1", Kind::Fixed, "<OL type=A>\r\n\r\n</OL>"},
    {2, "a,&b,c...", "abc2", Kind::Fixed, "<OL type=a>\r\n\r\n</OL>"},
    {2, "&I,II,III...", "IIIIII1", Kind::Fixed, "<OL type=I>\r\n\r\n</OL>"},
    {2, "&i,ii,iii...", "iiiiii2", Kind::Fixed, "<OL type=i>\r\n\r\n</OL>"},
    {2, "&1,2,3...", "N1231", Kind::Fixed, "<OL>\r\n\r\n</OL>"},
    separator(1, "N12"),
    {1, "&Listeneintrag", "Listeneintrag1", Kind::Fixed, "<LI>"},
    separator(0, "N6"),
    {0, "&Titel", "Titel1", Kind::Wraps, "<TITLE>", " </TITLE>"},
    // The skeleton a new document receives.
    {0, "HTML &Grundgerüst", "HTMLGrundgerst1", Kind::Fixed,
     kHtmlSkeleton},
    submenu(0, "Einzel&markierungen", "Einzelmarkierungen1"),
    {1, "&HTML Markierung", "HTMLMarkierung1", Kind::Fixed,
     "<HTML>\r\n\r\n</HTML>"},
    {1, "&HEAD Markierung", "HEADMarkierung1", Kind::Fixed,
     "<HEAD>\r\n\r\n</HEAD>"},
    {1, "&BODY Markierung", "BODYMarkierung1", Kind::Fixed,
     "<BODY>\r\n\r\n</BODY>"},
    separator(0, "N7"),
    submenu(0, "Text&stil", "Textstil1"),
    {1, "&fett", "fett1", Kind::Wraps, "<B>", " </B>"},
    {1, "&kursiv", "kursiv1", Kind::Wraps, "<I>", " </I>"},
    {1, "&unterstrichen", "unterstrichen1", Kind::Wraps, "<U>", " </U>"},
    separator(1, "N13"),
    {1, "&vorformatiert", "vorformatiert1", Kind::Wraps,
     "<PRE>",
     " </PRE>"},
    {1, "&blinkend", "blinkend1", Kind::Wraps, "<BLINK>", " </BLINK>"},
    separator(1, "N19"),
    submenu(0, "Mult&imedia", "Multimedia1"),
    {1, "&Videosequenz", "Videosequenz1", Kind::Fixed,
     "<IMG dynsrc=\"\">"},
    {1, "&Sound", "Sound1", Kind::Fixed, "<SOUND src=\"\">"},
    submenu(0, "Script/&OLE", "ScriptOLE1"),
    {1, "Java &Script", "JavaScript1", Kind::Fixed,
     "<SCRIPT language=\"JavaScript\">\r\n\r\n</SCRIPT>"},
    {1, "Java &Applet", "JavaApplet1", Kind::Fixed,
     "<APPLET code=Objektklasse.class width= height= src=\"\">\r\n\r\n</APPLET>"},
    separator(1, "N14"),
    {1, "&CGI Script", "CGIScript1", Kind::Fixed,
     "<SCRIPT language=\"CGI\">\r\n\r\n</SCRIPT>"},
    separator(1, "N15"),
    {1, "&OLE Objekt", "OLEObjek1", Kind::Fixed, "<EMBED src=\"\">"},
    separator(0, "N8"),
    {0, "Z&itat", "Zitat1", Kind::Wraps, "<BLOCKQUOTE>", " </BLOCKQUOTE>"},
    {0, "&Kommentar", "Kommentar1", Kind::Wraps, "<!--", " -->"},
    {0, "&Adresse", "Adresse1", Kind::Wraps, "<ADDRESS>", " </ADDRESS>"},
    separator(0, "N9"),
    submenu(0, "For&mulare", "Formulare1"),
    {1, "Formular &Bogen...", "FormularBogen1", Kind::Fixed,
     "<FORM action=\"URL\" method=id>\r\n\r\n\r\n</FORM>"},
    separator(1, "N22"),
    {1, "&Eingabezeile", "Eingabezeile1", Kind::Fixed,
     "<INPUT name=\"inbox\" size=40 maxlength=60>"},
    {1, "&Passwortzeile", "Passwortzeile1", Kind::Fixed,
     "<INPUT name=\"keybox\" type=password size=40 maxlength=60>"},
    separator(1, "N20"),
    {1, "&Memobox", "Memobox1", Kind::Fixed,
     "<TEXTAREA name=\"memo\" rows=10 cols=50 wrap=virtual> </TEXTAREA>"},
    separator(1, "N21"),
    {1, "&Submit-Taste", "SubmitTaste1", Kind::Fixed,
     "<input type=submit value=\"Abschicken\">"},
    {1, "&Reset-Taste", "ResetTaste1", Kind::Fixed,
     "<input type=reset value=\"Löschen\">"},
    separator(0, "N11"),
};

// The headings pop-up: its own items, each running a heading of the
// catalogue.
struct PopupItem {
    const char* caption;
    const char* name;
    const char* heading;
};

const PopupItem kHeadingsPopup[] = {
    {"H&1", "H12", "H11"}, {"H&2", "H22", "H21"}, {"H&3", "H32", "H31"},
    {"H&4", "H1", "H41"},  {"H&5", "H52", "H51"}, {"H&6", "H62", "H61"},
};

// The element tool bar's buttons of catalogue commands.
const ButtonRow kElementButtons[] = {
    {"Panel3", 8, 65, "SpeedButton9", "SpeedButton9Click", "Überschrift", Picture::None, nullptr},
    {"Panel3", 72, 49, "SpeedButton10", "Balken1", "Balken", Picture::None, nullptr},
    {"Panel3", 128, 81, "SpeedButton11", "Zeilenumbruch1", "Zeilenumbruch", Picture::None,
     nullptr},
    {"Panel3", 208, 33, "SpeedButton12", "Paragraph1", "<P>", Picture::None, "neuer Paragraph"},
    {"Panel3", 416, 25, "SpeedButton16", "fett1", nullptr, Picture::Bold, "fett"},
    {"Panel3", 440, 25, "SpeedButton17", "kursiv1", nullptr, Picture::Italic, "kursiv"},
    {"Panel3", 472, 25, "SpeedButton20", "Listeneintrag1", nullptr, Picture::ListItem,
     "Listeneintrag"},
};

void insertElement(MarkupTarget& target, const Element& element) {
    const OneUndoStep oneUndoStep(target);
    if (element.kind == Kind::Wraps)
        wrapSelection(target, QString::fromUtf8(element.text), QString::fromUtf8(element.closing));
    else
        target.InsertTag(QString::fromUtf8(element.text));
}

const Element* elementNamed(const char* name) {
    const auto* row = std::find_if(std::begin(kCatalogue), std::end(kCatalogue),
                                   [name](const Element& e) { return qstrcmp(e.name, name) == 0; });
    return row != std::end(kCatalogue) ? row : nullptr;
}

} // namespace

QPoint headingsPopupPosition(const QWidget& mainForm) {
    const auto* button = namedChild<QToolButton>(mainForm, "SpeedButton9");
    const auto* fileBar = namedChild<QFrame>(mainForm, "SpeedBar");
    if (!button || !fileBar)
        return mainForm.frameGeometry().topLeft();
    const QPoint window = mainForm.frameGeometry().topLeft();
    return {window.x() + button->x() + 10, window.y() + fileBar->height() + 10};
}

void registerElementCommands(CommandRegistry& registry, CommandContext& context) {
    std::vector<TreeRow> rows{{0, {.name = "Elemente1", .caption = "&Elemente", .needsDocument = true}, {}}};
    for (const Element& element : kCatalogue) {
        TreeRow row{element.level + 1, {element.name, element.caption}, {}};
        if (element.kind == Kind::Fixed || element.kind == Kind::Wraps)
            row.handler = [&context, &element] { insertElement(context.markup, element); };
        rows.push_back(row);
    }
    registry.addTree(nullptr, "Search1", rows);

    QMenu* popup = registry.addPopup("PopupMenu1");
    registry.place("PopupMenu1");
    for (const PopupItem& item : kHeadingsPopup) {
        const Element* heading = elementNamed(item.heading);
        if (!heading) {
            qWarning("Tagwright: Befehl ohne Zeile im Elementkatalog");
            continue;
        }
        registry.addCommand({item.name, item.caption},
                            [&context, heading] { insertElement(context.markup, *heading); });
    }
    // The "Überschrift" button: the headings pop-up, left-aligned at its
    // point; the chosen item runs its heading command.
    registry.addButtonCommand({"SpeedButton9Click", "Überschrift"}, [&context, popup] {
        popup->popup(headingsPopupPosition(context.window));
    });
    for (const ButtonRow& button : kElementButtons)
        registry.addButton(button);
}

void registerMarkupCommands(CommandRegistry& registry, CommandContext& context) {
    registerElementCommands(registry, context);
    registerLinkCommands(registry, context);
    registerImageCommands(registry, context);
    registerCharacterPaletteCommands(registry, context);
    registerColourCommands(registry, context);
}
