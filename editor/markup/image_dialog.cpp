/*
 * Builds the image dialog and turns its three position choices into the words an image tag uses
 * for alignment. The caller reads the address and alternative text straight from the fields, while
 * the alignment passes through AlignText, which OKBtnClick sets. The address can be typed or
 * fetched from the link dialog, which runs modally from within this one. Fields and AlignText last
 * as long as the dialog object, so a later showing starts from them.
 */
#include "image_dialog.h"

#include "dialog_controls.h"
#include "form_controls.h"
#include "link_dialog.h"
#include "radio_group.h"
#include "seams.h"
#include "window_placement.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace {

// By the radio group's items: "&links", "&mittig", "&rechts".
const char* const kAlignmentWords[] = {"left", "center", "right"};

} // namespace

TBtnBottomDlg1::TBtnBottomDlg1(QWidget* parent, HelpCall& help, TBtnBottomDlg& linkDialog)
    : QDialog(parent), help_(help), linkDialog_(linkDialog) {
    // Bild1Click finds the dialog by this name; under another name it would get no dialog and
    // insert nothing.
    setObjectName("BtnBottomDlg1");
    setWindowTitle("Bild einbinden...");
    setFixedDialogFrame(this, {201, 222});
    setFont(formFont(8, true));

    Bevel1 = framedBevel("Bevel1", {8, 8, 185, 113}, this);
    Edit1 = editField("Edit1", {24, 40, 121, 20}, this);
    Label1 = accessLabel("Label1", "&URL/Datei:", {24, 24}, Edit1, this);
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName("SpeedButton1");
    SpeedButton1->setText("...");
    SpeedButton1->setGeometry(152, 40, 20, 21);
    // Without focus the button stays out of the tab chain, and a click on it leaves the caret in
    // the field being edited.
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    Edit2 = editField("Edit2", {24, 88, 153, 20}, this);
    Label2 = accessLabel("Label2", "&Alternativer Text:", {24, 72}, Edit2, this);

    RadioGroup1 = new TRadioGroup("&Position:", {"&links", "&mittig", "&rechts"}, 3, this);
    RadioGroup1->setObjectName("RadioGroup1");
    RadioGroup1->setGeometry(8, 128, 185, 49);
    RadioGroup1->setItemIndex(0);

    OKBtn = okButton({8, 188, 77, 27}, this);
    HelpBtn = helpButton({116, 188, 77, 27}, this);
    connect(OKBtn, &QPushButton::clicked, this, &TBtnBottomDlg1::OKBtnClick);
    connect(HelpBtn, &QPushButton::clicked, this, &TBtnBottomDlg1::HelpBtnClick);
    connect(SpeedButton1, &QToolButton::clicked, this, &TBtnBottomDlg1::SpeedButton1Click);

    // Tab starts at the buttons, then goes through the fields from the top and ends at the first
    // position.
    setTabOrder(OKBtn, HelpBtn);
    setTabOrder(HelpBtn, Edit1);
    setTabOrder(Edit1, Edit2);
    setTabOrder(Edit2, RadioGroup1->item(0));
    OKBtn->setFocus();
}

// ItemIndex gives -1 while nothing is chosen, so the range is checked before the table is read.
// Index 1 gives "center", index 3 an empty string.
QString TBtnBottomDlg1::alignmentWord(int itemIndex) {
    if (itemIndex < 0 || itemIndex >= int(std::size(kAlignmentWords)))
        return {};
    return kAlignmentWords[itemIndex];
}

// Keeps the alignment of the chosen item, then closes with the OK result.
void TBtnBottomDlg1::OKBtnClick() {
    // An empty word leaves the alignment of an earlier OK in place.
    if (const QString word = alignmentWord(RadioGroup1->ItemIndex()); !word.isEmpty())
        AlignText = word;
    accept();
}

// Fills the address through the link dialog, shown on top of this one.
void TBtnBottomDlg1::SpeedButton1Click() {
    Edit1->setText(linkDialog_.GetLinkStream());
}

void TBtnBottomDlg1::HelpBtnClick() {
    help_.HelpJump("bild");
}

// Every showing starts in the middle of the screen.
void TBtnBottomDlg1::showEvent(QShowEvent* event) {
    centerOnScreen(this);
    QDialog::showEvent(event);
}
