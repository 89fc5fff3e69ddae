// The element catalogue: the simple markup commands of the "&Elemente" menu,
// the element tool bar and the headings pop-up.
//
// Every command is one row of kCatalogue. A fixed-text command inserts its
// text in place of the selection; a wrapping command puts the selection
// between its opening and closing text. The closing text of every wrapping
// command begins with exactly one blank.

#include "document_form.h"
#include "headings_popup.h"
#include "main_form.h"
#include "markup_insertion.h"

#include <QFrame>
#include <QMenu>
#include <QToolButton>
#include <algorithm>
#include <iterator>

namespace {

using M = TMainForm;

enum class Kind { Fixed, Wraps };

struct Element {
    TMainForm::Handler handler;
    Kind kind;
    const char* text;              // the fixed text, or the opening text
    const char* closing = nullptr; // wrapping commands only
};

// In the order of the "&Elemente" menu.
const Element kCatalogue[] = {
    {&M::H11Click, Kind::Wraps, "<H1>", " </H1>"},
    {&M::H21Click, Kind::Wraps, "<H2>", " </H2>"},
    {&M::H31Click, Kind::Wraps, "<H3>", " </H3>"},
    {&M::H41Click, Kind::Wraps, "<H4>", " </H4>"},
    {&M::H51Click, Kind::Wraps, "<H5>", " </H5>"},
    {&M::H61Click, Kind::Wraps, "<H6>", " </H6>"},
    {&M::Balken1Click, Kind::Fixed, "<HR>"},
    {&M::Zeilenumbruch1Click, Kind::Fixed, "<BR>"},
    {&M::Paragraph1Click, Kind::Fixed, "<P>"},
    {&M::zentrieren1Click, Kind::Wraps, "<CENTER>", " </CENTER>"},
    {&M::eckigesBullet1Click, Kind::Fixed, "<UL type=square>\r\n\r\n</UL>"},
    {&M::rundesBullet1Click, Kind::Fixed, "<UL type=circle>\r\n\r\n</UL>"},
    {&M::Dateibullet1Click, Kind::Fixed, "<UL type=disc>\r\n\r\n</UL>"},
    {&M::ABC1Click, Kind::Fixed, "<OL type=A>\r\n\r\n</OL>"},
    {&M::abc2Click, Kind::Fixed, "<OL type=a>\r\n\r\n</OL>"},
    {&M::IIIIII1Click, Kind::Fixed, "<OL type=I>\r\n\r\n</OL>"},
    {&M::iiiiii2Click, Kind::Fixed, "<OL type=i>\r\n\r\n</OL>"},
    {&M::N1231Click, Kind::Fixed, "<OL>\r\n\r\n</OL>"},
    {&M::Listeneintrag1Click, Kind::Fixed, "<LI>"},
    {&M::Titel1Click, Kind::Wraps, "<TITLE>", " </TITLE>"},
    // The skeleton a new document receives.
    {&M::HTMLGrundgerst1Click, Kind::Fixed, kHtmlSkeleton},
    {&M::HTMLMarkierung1Click, Kind::Fixed, "<HTML>\r\n\r\n</HTML>"},
    {&M::HEADMarkierung1Click, Kind::Fixed, "<HEAD>\r\n\r\n</HEAD>"},
    {&M::BODYMarkierung1Click, Kind::Fixed, "<BODY>\r\n\r\n</BODY>"},
    {&M::fett1Click, Kind::Wraps, "<B>", " </B>"},
    {&M::kursiv1Click, Kind::Wraps, "<I>", " </I>"},
    {&M::unterstrichen1Click, Kind::Wraps, "<U>", " </U>"},
    {&M::vorformatiert1Click, Kind::Wraps, "<PRE>", " </PRE>"},
    {&M::blinkend1Click, Kind::Wraps, "<BLINK>", " </BLINK>"},
    {&M::Videosequenz1Click, Kind::Fixed, "<IMG dynsrc=\"\">"},
    {&M::Sound1Click, Kind::Fixed, "<SOUND src=\"\">"},
    {&M::JavaScript1Click, Kind::Fixed, "<SCRIPT language=\"JavaScript\">\r\n\r\n</SCRIPT>"},
    {&M::JavaApplet1Click, Kind::Fixed,
     "<APPLET code=Objektklasse.class width= height= src=\"\">\r\n\r\n</APPLET>"},
    {&M::CGIScript1Click, Kind::Fixed, "<SCRIPT language=\"CGI\">\r\n\r\n</SCRIPT>"},
    {&M::OLEObjek1Click, Kind::Fixed, "<EMBED src=\"\">"},
    {&M::Zitat1Click, Kind::Wraps, "<BLOCKQUOTE>", " </BLOCKQUOTE>"},
    {&M::Kommentar1Click, Kind::Wraps, "<!--", " -->"},
    {&M::Adresse1Click, Kind::Wraps, "<ADDRESS>", " </ADDRESS>"},
    {&M::FormularBogen1Click, Kind::Fixed, "<FORM action=\"URL\" method=id>\r\n\r\n\r\n</FORM>"},
    {&M::Eingabezeile1Click, Kind::Fixed, "<INPUT name=\"inbox\" size=40 maxlength=60>"},
    {&M::Passwortzeile1Click, Kind::Fixed,
     "<INPUT name=\"keybox\" type=password size=40 maxlength=60>"},
    {&M::Memobox1Click, Kind::Fixed,
     "<TEXTAREA name=\"memo\" rows=10 cols=50 wrap=virtual> </TEXTAREA>"},
    {&M::SubmitTaste1Click, Kind::Fixed, "<input type=submit value=\"Abschicken\">"},
    {&M::ResetTaste1Click, Kind::Fixed, "<input type=reset value=\"Löschen\">"},
};

const Element& elementOf(TMainForm::Handler handler) {
    const auto* row = std::find_if(std::begin(kCatalogue), std::end(kCatalogue),
                                   [handler](const Element& e) { return e.handler == handler; });
    Q_ASSERT(row != std::end(kCatalogue));
    return *row;
}

void insertElement(TMainForm& mainForm, TMainForm::Handler handler) {
    const Element& element = elementOf(handler);
    if (element.kind == Kind::Wraps)
        wrapSelection(mainForm, QString::fromUtf8(element.text),
                      QString::fromUtf8(element.closing));
    else
        mainForm.InsertTag(QString::fromUtf8(element.text));
}

} // namespace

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
    const auto* button = mainForm.findChild<QToolButton*>("SpeedButton9");
    const auto* fileBar = mainForm.findChild<QFrame*>("SpeedBar");
    const QPoint window = mainForm.frameGeometry().topLeft();
    return {window.x() + button->x() + 10, window.y() + fileBar->height() + 10};
}

// The "Überschrift" button: the headings pop-up, left-aligned at its point;
// the chosen item runs its heading command.
void TMainForm::SpeedButton9Click() {
    PopupMenu1->popup(headingsPopupPosition(*this));
}
