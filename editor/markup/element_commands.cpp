// The element catalogue: the simple markup commands of the "&Elemente" menu,
// the element tool bar and the headings pop-up.
//
// Every command is one row of kCatalogue. A fixed-text command inserts its
// text in place of the selection; a wrapping command puts the selection
// between its opening and closing text. The closing text of every wrapping
// command begins with exactly one blank.

#include "document_form.h"
#include "element_catalogue.h"
#include "headings_popup.h"
#include "main_form.h"
#include "markup_insertion.h"
#include "named_child.h"

#include <QFrame>
#include <QMenu>
#include <QToolButton>
#include <algorithm>
#include <iterator>

namespace {

using M = TMainForm;

enum class Kind {
    Fixed,   // inserts its text in place of the selection
    Wraps,   // puts the selection between its opening and closing text
    Command, // a command with a dialog or behaviour of its own
    Submenu,
    Separator,
};

struct Element {
    MenuEntry menu;
    Kind kind;
    const char* text = nullptr;    // the fixed text, or the opening text
    const char* closing = nullptr; // wrapping commands only
};

constexpr Element submenu(int level, const char* caption, const char* name) {
    return {{level, caption, name, nullptr}, Kind::Submenu};
}

constexpr Element separator(int level, const char* name) {
    return {{level, nullptr, name, nullptr}, Kind::Separator};
}

// The "&Elemente" menu from top to bottom; the rows of the commands that
// insert a text hold that text.
const Element kCatalogue[] = {
    submenu(1, "&Überschrift", "berschrift1"),
    {{2, "H&1", "H11", &M::H11Click}, Kind::Wraps, "<H1>", " </H1>"},
    {{2, "H&2", "H21", &M::H21Click}, Kind::Wraps, "<H2>", " </H2>"},
    {{2, "H&3", "H31", &M::H31Click}, Kind::Wraps, "<H3>", " </H3>"},
    {{2, "H&4", "H41", &M::H41Click}, Kind::Wraps, "<H4>", " </H4>"},
    {{2, "H&5", "H51", &M::H51Click}, Kind::Wraps, "<H5>", " </H5>"},
    {{2, "H&6", "H61", &M::H61Click}, Kind::Wraps, "<H6>", " </H6>"},
    {{1, "&Balken", "Balken1", &M::Balken1Click}, Kind::Fixed, "<HR>"},
    {{1, "&Zeilenumbruch", "Zeilenumbruch1", &M::Zeilenumbruch1Click}, Kind::Fixed, "<BR>"},
    {{1, "&Paragraph", "Paragraph1", &M::Paragraph1Click}, Kind::Fixed, "<P>"},
    {{1, "zent&rieren", "zentrieren1", &M::zentrieren1Click},
     Kind::Wraps,
     "<CENTER>",
     " </CENTER>"},
    separator(1, "N10"),
    submenu(1, "&Listen", "Listen1"),
    submenu(2, "&Bulletliste", "Bulletliste1"),
    {{3, "&eckiges Bullet", "eckigesBullet1", &M::eckigesBullet1Click},
     Kind::Fixed,
     "<UL type=square>\r\n\r\n</UL>"},
    {{3, "&rundes Bullet", "rundesBullet1", &M::rundesBullet1Click},
     Kind::Fixed,
     "<UL type=circle>\r\n\r\n</UL>"},
    {{3, "&Dateibullet", "Dateibullet1", &M::Dateibullet1Click},
     Kind::Fixed,
     "<UL type=disc>\r\n\r\n</UL>"},
    submenu(2, "&nummerierte Liste", "nummerierteListe1"),
    {{3, "&A,B,C...", "ABC1", &M::ABC1Click}, Kind::Fixed, "<OL type=A>\r\n\r\n</OL>"},
    {{3, "a,&b,c...", "abc2", &M::abc2Click}, Kind::Fixed, "<OL type=a>\r\n\r\n</OL>"},
    {{3, "&I,II,III...", "IIIIII1", &M::IIIIII1Click}, Kind::Fixed, "<OL type=I>\r\n\r\n</OL>"},
    {{3, "&i,ii,iii...", "iiiiii2", &M::iiiiii2Click}, Kind::Fixed, "<OL type=i>\r\n\r\n</OL>"},
    {{3, "&1,2,3...", "N1231", &M::N1231Click}, Kind::Fixed, "<OL>\r\n\r\n</OL>"},
    separator(2, "N12"),
    {{2, "&Listeneintrag", "Listeneintrag1", &M::Listeneintrag1Click}, Kind::Fixed, "<LI>"},
    separator(1, "N6"),
    {{1, "&Titel", "Titel1", &M::Titel1Click}, Kind::Wraps, "<TITLE>", " </TITLE>"},
    // The skeleton a new document receives.
    {{1, "HTML &Grundgerüst", "HTMLGrundgerst1", &M::HTMLGrundgerst1Click},
     Kind::Fixed,
     kHtmlSkeleton},
    submenu(1, "Einzel&markierungen", "Einzelmarkierungen1"),
    {{2, "&HTML Markierung", "HTMLMarkierung1", &M::HTMLMarkierung1Click},
     Kind::Fixed,
     "<HTML>\r\n\r\n</HTML>"},
    {{2, "&HEAD Markierung", "HEADMarkierung1", &M::HEADMarkierung1Click},
     Kind::Fixed,
     "<HEAD>\r\n\r\n</HEAD>"},
    {{2, "&BODY Markierung", "BODYMarkierung1", &M::BODYMarkierung1Click},
     Kind::Fixed,
     "<BODY>\r\n\r\n</BODY>"},
    separator(1, "N7"),
    submenu(1, "Text&stil", "Textstil1"),
    {{2, "&fett", "fett1", &M::fett1Click}, Kind::Wraps, "<B>", " </B>"},
    {{2, "&kursiv", "kursiv1", &M::kursiv1Click}, Kind::Wraps, "<I>", " </I>"},
    {{2, "&unterstrichen", "unterstrichen1", &M::unterstrichen1Click}, Kind::Wraps, "<U>", " </U>"},
    separator(2, "N13"),
    {{2, "&vorformatiert", "vorformatiert1", &M::vorformatiert1Click},
     Kind::Wraps,
     "<PRE>",
     " </PRE>"},
    {{2, "&blinkend", "blinkend1", &M::blinkend1Click}, Kind::Wraps, "<BLINK>", " </BLINK>"},
    separator(2, "N19"),
    {{2, "Far&be", "Farbe1", &M::Farbe1Click}, Kind::Command},
    submenu(1, "Mult&imedia", "Multimedia1"),
    {{2, "&Videosequenz", "Videosequenz1", &M::Videosequenz1Click},
     Kind::Fixed,
     "<IMG dynsrc=\"\">"},
    {{2, "&Sound", "Sound1", &M::Sound1Click}, Kind::Fixed, "<SOUND src=\"\">"},
    submenu(1, "Script/&OLE", "ScriptOLE1"),
    {{2, "Java &Script", "JavaScript1", &M::JavaScript1Click},
     Kind::Fixed,
     "<SCRIPT language=\"JavaScript\">\r\n\r\n</SCRIPT>"},
    {{2, "Java &Applet", "JavaApplet1", &M::JavaApplet1Click},
     Kind::Fixed,
     "<APPLET code=Objektklasse.class width= height= src=\"\">\r\n\r\n</APPLET>"},
    separator(2, "N14"),
    {{2, "&CGI Script", "CGIScript1", &M::CGIScript1Click},
     Kind::Fixed,
     "<SCRIPT language=\"CGI\">\r\n\r\n</SCRIPT>"},
    separator(2, "N15"),
    {{2, "&OLE Objekt", "OLEObjek1", &M::OLEObjek1Click}, Kind::Fixed, "<EMBED src=\"\">"},
    separator(1, "N8"),
    {{1, "Z&itat", "Zitat1", &M::Zitat1Click}, Kind::Wraps, "<BLOCKQUOTE>", " </BLOCKQUOTE>"},
    {{1, "&Kommentar", "Kommentar1", &M::Kommentar1Click}, Kind::Wraps, "<!--", " -->"},
    {{1, "&Adresse", "Adresse1", &M::Adresse1Click}, Kind::Wraps, "<ADDRESS>", " </ADDRESS>"},
    separator(1, "N9"),
    {{1, "&Link", "Link1", &M::Link1Click}, Kind::Command},
    {{1, "An&ker", "Anker1", &M::Anker1Click}, Kind::Command},
    {{1, "Bil&d", "Bild1", &M::Bild1Click}, Kind::Command},
    submenu(1, "For&mulare", "Formulare1"),
    {{2, "Formular &Bogen...", "FormularBogen1", &M::FormularBogen1Click},
     Kind::Fixed,
     "<FORM action=\"URL\" method=id>\r\n\r\n\r\n</FORM>"},
    separator(2, "N22"),
    {{2, "&Eingabezeile", "Eingabezeile1", &M::Eingabezeile1Click},
     Kind::Fixed,
     "<INPUT name=\"inbox\" size=40 maxlength=60>"},
    {{2, "&Passwortzeile", "Passwortzeile1", &M::Passwortzeile1Click},
     Kind::Fixed,
     "<INPUT name=\"keybox\" type=password size=40 maxlength=60>"},
    separator(2, "N20"),
    {{2, "&Memobox", "Memobox1", &M::Memobox1Click},
     Kind::Fixed,
     "<TEXTAREA name=\"memo\" rows=10 cols=50 wrap=virtual> </TEXTAREA>"},
    separator(2, "N21"),
    {{2, "&Submit-Taste", "SubmitTaste1", &M::SubmitTaste1Click},
     Kind::Fixed,
     "<input type=submit value=\"Abschicken\">"},
    {{2, "&Reset-Taste", "ResetTaste1", &M::ResetTaste1Click},
     Kind::Fixed,
     "<input type=reset value=\"Löschen\">"},
    {{1, "&Tabelle...", "Tabelle1", &M::Tabelle1Click}, Kind::Command},
    separator(1, "N11"),
    {{1, "&Sonderzeichen", "Sonderzeichen1", &M::Sonderzeichen1Click}, Kind::Command},
    {{1, "Farbwert als &Hex", "FarbwertalsHex1", &M::FarbwertalsHex1Click}, Kind::Command},
};

// The catalogue's row of an inserting command; null (after a warning) for a
// handler without one.
const Element* elementOf(TMainForm::Handler handler) {
    const auto* row =
        std::find_if(std::begin(kCatalogue), std::end(kCatalogue), [handler](const Element& e) {
            return e.menu.handler == handler && (e.kind == Kind::Wraps || e.kind == Kind::Fixed);
        });
    if (row != std::end(kCatalogue))
        return row;
    qWarning("Tagwright: Befehl ohne Zeile im Elementkatalog");
    return nullptr;
}

void insertElement(TMainForm& mainForm, TMainForm::Handler handler) {
    const Element* element = elementOf(handler);
    if (!element)
        return;
    const TMainForm::EditGroup oneUndoStep(mainForm);
    if (element->kind == Kind::Wraps)
        wrapSelection(mainForm, QString::fromUtf8(element->text),
                      QString::fromUtf8(element->closing));
    else
        mainForm.InsertTag(QString::fromUtf8(element->text));
}

} // namespace

QList<MenuEntry> elementMenuEntries() {
    QList<MenuEntry> entries;
    for (const Element& element : kCatalogue)
        entries.append(element.menu);
    return entries;
}

// Each handler runs its row of the catalogue.
#define ELEMENT_COMMAND(handler)                                                                   \
    void TMainForm::handler() {                                                                    \
        insertElement(*this, &TMainForm::handler);                                                 \
    }

ELEMENT_COMMAND(H11Click)
ELEMENT_COMMAND(H21Click)
ELEMENT_COMMAND(H31Click)
ELEMENT_COMMAND(H41Click)
ELEMENT_COMMAND(H51Click)
ELEMENT_COMMAND(H61Click)
ELEMENT_COMMAND(Balken1Click)
ELEMENT_COMMAND(Zeilenumbruch1Click)
ELEMENT_COMMAND(Paragraph1Click)
ELEMENT_COMMAND(zentrieren1Click)
ELEMENT_COMMAND(eckigesBullet1Click)
ELEMENT_COMMAND(rundesBullet1Click)
ELEMENT_COMMAND(Dateibullet1Click)
ELEMENT_COMMAND(ABC1Click)
ELEMENT_COMMAND(abc2Click)
ELEMENT_COMMAND(IIIIII1Click)
ELEMENT_COMMAND(iiiiii2Click)
ELEMENT_COMMAND(N1231Click)
ELEMENT_COMMAND(Listeneintrag1Click)
ELEMENT_COMMAND(Titel1Click)
ELEMENT_COMMAND(HTMLGrundgerst1Click)
ELEMENT_COMMAND(HTMLMarkierung1Click)
ELEMENT_COMMAND(HEADMarkierung1Click)
ELEMENT_COMMAND(BODYMarkierung1Click)
ELEMENT_COMMAND(fett1Click)
ELEMENT_COMMAND(kursiv1Click)
ELEMENT_COMMAND(unterstrichen1Click)
ELEMENT_COMMAND(vorformatiert1Click)
ELEMENT_COMMAND(blinkend1Click)
ELEMENT_COMMAND(Videosequenz1Click)
ELEMENT_COMMAND(Sound1Click)
ELEMENT_COMMAND(JavaScript1Click)
ELEMENT_COMMAND(JavaApplet1Click)
ELEMENT_COMMAND(CGIScript1Click)
ELEMENT_COMMAND(OLEObjek1Click)
ELEMENT_COMMAND(Zitat1Click)
ELEMENT_COMMAND(Kommentar1Click)
ELEMENT_COMMAND(Adresse1Click)
ELEMENT_COMMAND(FormularBogen1Click)
ELEMENT_COMMAND(Eingabezeile1Click)
ELEMENT_COMMAND(Passwortzeile1Click)
ELEMENT_COMMAND(Memobox1Click)
ELEMENT_COMMAND(SubmitTaste1Click)
ELEMENT_COMMAND(ResetTaste1Click)

#undef ELEMENT_COMMAND

QPoint headingsPopupPosition(const TMainForm& mainForm) {
    const auto* button = namedChild<QToolButton>(mainForm, "SpeedButton9");
    const auto* fileBar = namedChild<QFrame>(mainForm, "SpeedBar");
    if (!button || !fileBar)
        return mainForm.frameGeometry().topLeft();
    const QPoint window = mainForm.frameGeometry().topLeft();
    return {window.x() + button->x() + 10, window.y() + fileBar->height() + 10};
}

// The "Überschrift" button: the headings pop-up, left-aligned at its point;
// the chosen item runs its heading command.
void TMainForm::SpeedButton9Click() {
    PopupMenu1->popup(headingsPopupPosition(*this));
}
