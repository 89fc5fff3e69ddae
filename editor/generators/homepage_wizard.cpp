/*
 * Lays out the wizard's pages in a stacked widget and writes a starter page from the four fields.
 * The constructor builds the pages in their showing order, and that index also selects each page's
 * picture and limits the paging. The paging buttons go through turnTo, or through
 * disablePagingButton when there is no further page. The generate button first has a new document
 * opened and then inserts the pieces of homepagePieces into the target.
 */
#include "homepage_wizard.h"

#include "dialog_parts.h"
#include "seams.h"
#include "wizard_pictures.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace generators;

namespace {

// Counted from 0 and bound to the number of pages the constructor builds: three pages, so 2. A
// further page needs this raised, or it cannot be reached.
constexpr int kLastPage = 2;
// Where the texts of a page stand: right of its picture.
constexpr QRect kTextArea(124, 8, 322, 221);

// The column of texts of a page, from top to bottom.
QVBoxLayout* textColumn(QWidget* page) {
    // The column is a widget of its own at a fixed place in the page, so the layout wraps long
    // texts within its 322 pixels and never runs under the picture on the left.
    auto* column = new QWidget(page);
    column->setGeometry(kTextArea);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(5);
    return layout;
}

QLabel* text(const char* name, const QString& words, QVBoxLayout* column) {
    // Made without a parent; adding it to the layout hands it to the column widget, which then
    // owns it.
    auto* line = new QLabel(words);
    line->setObjectName(name);
    line->setWordWrap(true);
    line->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    column->addWidget(line);
    return line;
}

QLabel* heading(const char* name, const QString& words, QVBoxLayout* column) {
    QLabel* line = text(name, words, column);
    line->setFont(formFont(24, true));
    return line;
}

} // namespace

// The target and the help are held by reference and must outlive the wizard.
TForm7::TForm7(QWidget* parent, MarkupTarget& target, HelpCall& help,
               std::function<void()> newDocument)
    : QDialog(parent), target_(target), help_(help), newDocument_(std::move(newDocument)) {
    setUpDialogWindow(this, "Form7", "Pathlark Homepage Assistent", {472, 295});
    Panel1 = new QFrame(this);
    Panel1->setObjectName("Panel1");
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setGeometry(8, 8, 456, 241);
    Notebook1 = new QStackedWidget(Panel1);
    Notebook1->setObjectName("Notebook1");
    // Two pixels inside the panel on each side (456 - 4 = 452, 241 - 4 = 237), so that the raised
    // frame stays visible.
    Notebook1->setGeometry(2, 2, 452, 237);
    // The order of these three calls fixes the page indexes, as addPage appends to the stack.
    buildWelcomePage();
    buildFormPage();
    buildFinishedPage();
    Notebook1->setCurrentIndex(0);
    buildButtons();
}

QWidget* TForm7::addPage(const char* name) {
    auto* page = new QWidget;
    page->setObjectName(name);
    const int index = Notebook1->addWidget(page);
    // addWidget returns 0 for the first page, whose picture is therefore "Image1". The label
    // starts empty and gets its pixmap in showEvent.
    QLabel* picture = label(QString("Image%1").arg(index + 1).toLatin1(), {},
                            {8, 8, kSidePictureWidth, kSidePictureHeight}, page);
    // The picture is stretched to the label, whatever size the pixmap has.
    picture->setScaledContents(true);
    pictures_.append(picture);
    return page;
}

void TForm7::buildWelcomePage() {
    QVBoxLayout* column = textColumn(addPage("Step1"));
    heading("Label1", "Willkommen!", column);
    text("Label2",
         "Dies ist der Homepage Assistent. Er wird Ihnen helfen Ihre persöhnliche Homepage zu "
         "erstellen. - Dabei benötigen Sie nur sehr geringe HTML Kenntnisse.",
         column);
    text("Label3",
         "Folgen Sie einfach den Aufforderungen. Haben Sie eine Seite ausgefüllt klicken Sie "
         "einfach auf \"Weiter >\". - Fällt Ihnen ein, daß Sie auf der letzten Seite doch etwas "
         "anders machen wollten, so klicken Sie auf \"Zurück\".",
         column);
    text("Label4",
         "Nun wollen wir also Ihre Homepage erstellen klicken Sie dazu auf den Button \"Weiter "
         ">\"...",
         column);
    // The stretch takes up the spare height and pushes the last line to the bottom of the page.
    column->addStretch();
    text("Label5", "Pathlark ist ein Warenzeichen.", column)->setFont(formFont(8, false));
}

QLineEdit* TForm7::addField(const char* name, const char* labelName, const char* caption,
                            int maxLength, QGridLayout* fields, FieldLabel label) {
    auto* title = new QLabel(caption);
    title->setObjectName(labelName);
    auto* field = new QLineEdit;
    field->setObjectName(name);
    field->setMaxLength(maxLength);
    if (label == FieldLabel::Linked)
        title->setBuddy(field);
    // Read once before anything is added: the title would already raise the count, and the field
    // would land one row below its title.
    const int row = fields->rowCount();
    fields->addWidget(title, row, 0);
    fields->addWidget(field, row, 1);
    return field;
}

void TForm7::buildFormPage() {
    QVBoxLayout* column = textColumn(addPage("Step2"));
    text("Label6", "Bitte füllen Sie das folgende Formular vollständig und sinngemäß aus:", column);
    column->addSpacing(8);
    auto* fields = new QGridLayout;
    fields->setVerticalSpacing(10);
    column->addLayout(fields);
    Edit1 = addField("Edit1", "Label7", "&Titel der Homepage:", 30, fields);
    Edit2 = addField("Edit2", "Label8", "&Überschrift:", 30, fields);
    Edit3 = addField("Edit3", "Label9", "&Untertitel:", 35, fields);
    // The greeting's label is linked to no field: its accelerator shows but
    // leads nowhere.
    Edit4 = addField("Edit4", "Label10", "&Begrüßungswort:", 30, fields, FieldLabel::Unlinked);
    column->addStretch();
}

void TForm7::buildFinishedPage() {
    QVBoxLayout* column = textColumn(addPage("Step3"));
    heading("Label11", "...fertig!!!", column);
    text("Label12",
         "So, alle Daten wurden eingegeben. - Klicken Sie nun auf \"Erzeugen\", um den Computer "
         "anzuweisen aus Ihren Daten die Homepage zu komponieren. - Wollen Sie noch Änderungen "
         "hinzufügen, Bilder einfügen oder Listen und Tabellen bereitstellen?",
         column);
    text("Label13",
         "Tun Sie dies nachdem die Generation abgeschlossen ist, indem Sie die Quickbar "
         "verwenden.",
         column);
    column->addStretch();
    auto* frame = new QFrame;
    frame->setObjectName("Bevel1");
    frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    // The button inside is placed by hand, so the frame gets no size from it and needs a fixed
    // one. It leaves 6 pixels all round: 6 + 218 + 6 = 230 and 6 + 40 + 6 = 52.
    frame->setFixedSize(230, 52);
    column->addWidget(frame, 0, Qt::AlignHCenter);
    BitBtn5 = bitButton("BitBtn5", "&Erzeugen!", QIcon(), {6, 6, 218, 40}, frame);
    BitBtn5->setFont(formFont(18, true));
    connect(BitBtn5, &QPushButton::clicked, this, &TForm7::BitBtn5Click);
}

void TForm7::buildButtons() {
    BitBtn4 = bitButton("BitBtn4", "&Hilfe", QStyle::SP_DialogHelpButton, {8, 258, 89, 27}, this);
    BitBtn3 =
        bitButton("BitBtn3", "Abbruch", QStyle::SP_DialogCancelButton, {104, 258, 89, 27}, this);
    BitBtn2 = bitButton("BitBtn2", "&Zurück", drawPagingTriangle(Qt::LeftArrow), {280, 258, 89, 27},
                        this);
    BitBtn1 = bitButton("BitBtn1", "&Weiter", drawPagingTriangle(Qt::RightArrow),
                        {376, 258, 89, 27}, this);
    // The triangle stands after the caption.
    BitBtn1->setLayoutDirection(Qt::RightToLeft);
    BitBtn1->setDefault(true);
    // The wizard opens with the focus on "&Weiter", so that Enter turns the
    // page.
    BitBtn1->setFocus();
    connect(BitBtn1, &QPushButton::clicked, this, &TForm7::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TForm7::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn4, &QPushButton::clicked, this, &TForm7::BitBtn4Click);
}

void TForm7::showEvent(QShowEvent* event) {
    // The pages' pictures are drawn when the wizard is first shown.
    if (pictures_.first()->pixmap().isNull()) {
        // The pictures are all set together, so the first one being empty stands for all of them,
        // and later showings skip the drawing.
        for (int page = 0; page < pictures_.size(); ++page)
            pictures_[page]->setPixmap(drawWizardPicture(page));
    }
    // Runs at every show event, so a place the user dragged the wizard to is not kept for the next
    // showing.
    centerOnScreen(this);
    QDialog::showEvent(event);
}

// The back button is enabled first, because disablePagingButton may hand it the focus and a
// disabled button cannot take it. From page 1 a click turns to page 2 and leaves both buttons
// enabled; the next click finds no further page and disables "&Weiter".
void TForm7::BitBtn1Click() {
    BitBtn2->setEnabled(true);
    if (Notebook1->currentIndex() < kLastPage)
        turnTo(Notebook1->currentIndex() + 1);
    else
        disablePagingButton(BitBtn1, BitBtn2);
}

// The mirror image of BitBtn1Click: arriving on page 0 leaves the button enabled, and only a
// further click there disables it.
void TForm7::BitBtn2Click() {
    BitBtn1->setEnabled(true);
    if (Notebook1->currentIndex() > 0)
        turnTo(Notebook1->currentIndex() - 1);
    else
        disablePagingButton(BitBtn2, BitBtn1);
}

void TForm7::turnTo(int page) {
    // The focus does not stay behind on a page that is no longer shown (nor
    // jump to the next page's controls), so that Enter keeps turning pages.
    const bool focusOnPage = Notebook1->isAncestorOf(focusWidget());
    // Where the focus stands has to be found out before this call, since hiding the old page makes
    // Qt move the focus away from it.
    Notebook1->setCurrentIndex(page);
    if (focusOnPage)
        BitBtn1->setFocus();
}

void TForm7::disablePagingButton(QPushButton* button, QPushButton* other) {
    // A disabled button hands the focus to the other paging button rather
    // than to whatever comes next, "&Erzeugen!" for instance.
    if (button->hasFocus())
        other->setFocus();
    // Comes after the handover, because Qt itself moves the focus on as soon as the focused button
    // is disabled.
    button->setEnabled(false);
}

void TForm7::BitBtn4Click() {
    help_.HelpJump("assistent");
}

// The pieces form a page only together and in this order: the second opens BODY and the last
// closes it. A title "Hallo" gives "<TITLE>Hallo</TITLE>", and an empty field leaves its element
// empty. The line in braces is literal text that marks the place for the user's own words.
QStringList TForm7::homepagePieces() const {
    return {
        "<HTML>\r\n<HEAD>\r\n<TITLE>" + Edit1->text() + "</TITLE>\r\n" + "</HEAD>\r\n",
        "\r\n<BODY>\r\n<HR><CENTER><H1>" + Edit2->text() + "</H1></CENTER> <BR>\r\n",
        "<CENTER><H3>" + Edit3->text() + "</H3></CENTER><HR> <BR>\r\n",
        "<B>" + Edit4->text() + "</B> <BR>\r\n" + "{hier kommt der Text hin!}\r\n",
        "\r\n\r\n<HR></BODY>\r\n</HTML>",
    };
}

void TForm7::BitBtn5Click() {
    // Must come before the insertions, so that they go into the new document. The function must
    // not be empty, as calling an empty std::function throws.
    newDocument_();
    // Needs a name to live until the end of the method; an unnamed object would be gone before the
    // first piece is inserted.
    const OneUndoStep oneUndoStep(target_);
    for (const QString& piece : homepagePieces())
        target_.InsertTag(piece);
    accept();
}
