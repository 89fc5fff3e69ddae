/*
 * Composes a link target from one of two sources, picked by a pair of radio buttons: an ID for an
 * internal link, or an address in four parts. GetLinkStream runs the dialog modally and then reads
 * the fields through linkTarget, so nothing is stored besides the controls themselves. Both the
 * link command and the address button of the image dialog come in this way, and they share one set
 * of fields when they share the dialog.
 */
#include "link_dialog.h"

#include "dialog_controls.h"
#include "form_controls.h"
#include "modal_questions.h"
#include "seams.h"
#include "window_placement.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

const char* const kProtocols[] = {"http://", "ftp://", "mailto:", "gopher://", "wais:",  "telnet:",
                                  "file://", "afs://", "news://", "newsrc://", "nntp://"};
const char* const kTypes[] = {".com", ".de", ".edu", ".gov", ".net"};

// The array's length is deduced from its type, so a table can grow without a count to keep in
// step.
template <size_t N> QStringList listOf(const char* const (&items)[N]) {
    QStringList list;
    for (const char* item : items)
        list.append(QString::fromUtf8(item));
    return list;
}

QRadioButton* radioButton(const char* name, const char* caption, QRect geometry, QWidget* parent) {
    auto* button = new QRadioButton(QString::fromUtf8(caption), parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    return button;
}

} // namespace

TBtnBottomDlg::TBtnBottomDlg(QWidget* parent, HelpCall& help) : QDialog(parent), help_(help) {
    // Link1Click looks the dialog up by this name.
    setObjectName("BtnBottomDlg");
    setWindowTitle("Link legen");
    setFixedDialogFrame(this, {317, 214});
    setFont(formFont(8, true));

    Bevel1 = framedBevel("Bevel1", {8, 8, 300, 161}, this);
    buildInternalLink();
    buildAddress();
    OKBtn = okButton({144, 180, 77, 27}, this);
    HelpBtn = helpButton({232, 180, 77, 27}, this);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(HelpBtn, &QPushButton::clicked, this, &TBtnBottomDlg::HelpBtnClick);

    // The chain can only be set once both build methods and the buttons have created their
    // controls. It runs from the buttons to the address parts and leaves the ID field for last.
    QWidget* const tabOrder[] = {OKBtn, HelpBtn,   RadioButton1, RadioButton2, ComboBox1,
                                 Edit1, ComboBox2, Edit2,        Edit3};
    // Each control is linked to its successor, so the nine entries make eight pairs and the loop
    // stops one short of the end.
    for (size_t i = 0; i + 1 < std::size(tabOrder); ++i)
        setTabOrder(tabOrder[i], tabOrder[i + 1]);
    OKBtn->setFocus();
}

void TBtnBottomDlg::buildInternalLink() {
    RadioButton1 = radioButton("RadioButton1", "&internes Link", {16, 16, 113, 17}, this);
    Edit3 = editField("Edit3", {208, 16, 89, 20}, this);
    Label5 = accessLabel("Label5", "&ID:", {184, 20}, Edit3, this);
}

void TBtnBottomDlg::buildAddress() {
    RadioButton2 = radioButton("RadioButton2", "&weltweites Link, URL:", {16, 40, 153, 17}, this);
    // The two radio buttons share this dialog as parent, so Qt keeps them exclusive: checking one
    // clears the other. The address is the choice at the start.
    RadioButton2->setChecked(true);

    ComboBox1 = editableList("ComboBox1", {40, 88}, 73, this);
    ComboBox1->addItems(listOf(kProtocols));
    Edit1 = editField("Edit1", {120, 88, 89, 20}, this);
    Edit1->setText("www.");
    ComboBox2 = editableList("ComboBox2", {216, 88}, 65, this);
    ComboBox2->addItems(listOf(kTypes));
    Edit2 = editField("Edit2", {40, 136, 241, 20}, this);

    // Labels follow the fields because each is handed the control it belongs to.
    Label1 = accessLabel("Label1", "&Protokoll:", {40, 72}, ComboBox1, this);
    Label2 = accessLabel("Label2", "&Servername:", {120, 72}, Edit1, this);
    Label3 = accessLabel("Label3", "&Typ:", {216, 72}, ComboBox2, this);
    Label4 = accessLabel("Label4", "evtl. P&fad auf dem Server:", {40, 120}, Edit2, this);
}

// The parts not chosen are ignored but keep their text. A path has to bring its own slash: type
// ".de" and path "/bild.gif" give ".de/bild.gif", while "bild.gif" would give ".debild.gif".
QString TBtnBottomDlg::linkTarget() const {
    if (RadioButton1->isChecked())
        return Edit3->text();
    return ComboBox1->currentText() + Edit1->text() + ComboBox2->currentText() + Edit2->text();
}

void TBtnBottomDlg::HelpBtnClick() {
    help_.HelpJump("makelink");
}

// Every showing starts in the middle of the screen.
void TBtnBottomDlg::showEvent(QShowEvent* event) {
    centerOnScreen(this);
    QDialog::showEvent(event);
}

// The result of the modal run is not looked at, so a caller can't tell OK from the close box.
QString TBtnBottomDlg::GetLinkStream() {
    questions().execDialog(this);
    return linkTarget();
}
