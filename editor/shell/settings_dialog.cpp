/*
 * Builds a two-page dialog whose controls work directly on the shared settings object. A click or
 * keystroke goes to a setter, the settings emit their change signal, and the controls are
 * refreshed from the settings, so changes made elsewhere show up too. OK additionally stores the
 * options, while every way of closing passes through done(), which applies them. The controls must
 * exist before they are bound.
 */
#include "settings_dialog.h"

#include "advanced_page.h"
#include "form_controls.h"
#include "seams.h"
#include "modal_questions.h"
#include "settings.h"
#include "window_placement.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

namespace {

QGroupBox* groupBox(const char* name, const char* caption, QRect geometry, QWidget* parent) {
    auto* box = new QGroupBox(caption, parent);
    box->setObjectName(name);
    box->setGeometry(geometry);
    return box;
}

QCheckBox* checkBox(const char* name, const char* caption, QRect geometry, QWidget* parent) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    box->setGeometry(geometry);
    // Only a starting state: showSettings() replaces it before the toggled signal is connected.
    box->setChecked(true);
    return box;
}

QToolButton* speedButton(const char* name, const char* caption, QRect geometry, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(caption);
    button->setGeometry(geometry);
    return button;
}

// The check box that edits each switch.
struct SwitchBox {
    Switch which;
    // A pointer to member, so one static table serves any dialog instance; it is resolved with
    // this->*box once the check boxes exist.
    QCheckBox* TTabbedNotebookDlg::*box;
};

// Switches of the first page only. Highlight and SpellAsYouType have no row here, so switchBox()
// passes them on to the second page.
const SwitchBox kSwitchBoxes[] = {
    {Switch::WordWrap, &TTabbedNotebookDlg::CheckBox1},
    {Switch::Skeleton, &TTabbedNotebookDlg::CheckBox2},
    {Switch::LinkPrompt, &TTabbedNotebookDlg::CheckBox3},
    {Switch::ImagePrompt, &TTabbedNotebookDlg::CheckBox4},
    {Switch::Mascot, &TTabbedNotebookDlg::CheckBox5},
    {Switch::Hints, &TTabbedNotebookDlg::CheckBox6},
};

} // namespace

TTabbedNotebookDlg::TTabbedNotebookDlg(QWidget* parent, Options options, HelpCall& help)
    : QDialog(parent), options_(std::move(options)), help_(help) {
    setObjectName("TabbedNotebookDlg");
    setWindowTitle("Grundeinstellungen");
    setFixedDialogFrame(this, {497, 301});
    setFont(formFont(8, true));

    TabbedNotebook1 = new QTabWidget(this);
    TabbedNotebook1->setObjectName("TabbedNotebook1");
    TabbedNotebook1->setGeometry(8, 8, 481, 249);
    TabbedNotebook1->tabBar()->setFont(formFont());
    auto* page = new QWidget;
    page->setObjectName("Optionen");
    TabbedNotebook1->addTab(page, "&Optionen");
    buildControls(page);
    Erweitert = new AdvancedPage(options_.settings);
    TabbedNotebook1->addTab(Erweitert, "&Erweitert");

    BitBtn1 = bitButton("BitBtn1", "OK", QStyle::SP_DialogOkButton, {16, 264, 81, 26}, this);
    // With auto-default off on both buttons, focusing Help does not make it the default, and Enter
    // keeps meaning OK.
    BitBtn1->setAutoDefault(false);
    BitBtn1->setDefault(true);
    BitBtn3 = bitButton("BitBtn3", "&Hilfe", QStyle::SP_DialogHelpButton, {104, 264, 81, 26}, this);
    BitBtn3->setAutoDefault(false);
    connect(BitBtn1, &QPushButton::clicked, this, &TTabbedNotebookDlg::BitBtn1Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TTabbedNotebookDlg::BitBtn3Click);
    // Comes last because it dereferences Edit1 and all six check boxes, which buildControls() has
    // made by now.
    bindToSettings();
}

void TTabbedNotebookDlg::bindToSettings() {
    Settings& settings = options_.settings;
    // The first fill happens before anything is connected, so it sends nothing back to the
    // settings.
    showSettings();
    for (const SwitchBox& entry : kSwitchBoxes)
        connect(this->*entry.box, &QCheckBox::toggled, this,
                [&settings, which = entry.which](bool on) { settings.setOn(which, on); });
    connect(Edit1, &QLineEdit::textChanged, &settings, &Settings::setBrowserPath);
    // Closes the circle without recursing endlessly: a click calls setOn(), changed() calls
    // showSettings(), and setChecked() with the state already shown emits no further toggled
    // signal.
    connect(&settings, &Settings::changed, this, &TTabbedNotebookDlg::showSettings);
}

void TTabbedNotebookDlg::showSettings() {
    const Settings& settings = options_.settings;
    for (const SwitchBox& entry : kSwitchBoxes)
        (this->*entry.box)->setChecked(settings.isOn(entry.which));
    // setText() moves the cursor to the end. While the user types in the middle of the path, the
    // settings already hold the same text, so this test leaves the cursor where it is.
    if (Edit1->text() != settings.browserPath())
        Edit1->setText(settings.browserPath());
}

void TTabbedNotebookDlg::buildControls(QWidget* page) {
    // Geometries are relative to the parent: Edit1 at (16, 48) inside this box at (8, 16) stands
    // at (24, 64) on the page.
    GroupBox1 = groupBox("GroupBox1", "Externer &Browser:", {8, 16, 289, 81}, page);
    Label1 = new QLabel("&Pfad:", GroupBox1);
    Label1->setObjectName("Label1");
    Label1->move(16, 32);
    Edit1 = new QLineEdit(GroupBox1);
    Edit1->setObjectName("Edit1");
    Edit1->setGeometry(16, 48, 233, 20);
    // The buddy makes the label's mnemonic, Alt+P, move the focus to the path field.
    Label1->setBuddy(Edit1);
    SpeedButton1 = speedButton("SpeedButton1", "...", {256, 48, 21, 21}, GroupBox1);
    connect(SpeedButton1, &QToolButton::clicked, this, &TTabbedNotebookDlg::SpeedButton1Click);

    GroupBox2 = groupBox("GroupBox2", "&Editoroptionen:", {264, 104, 201, 105}, page);
    CheckBox1 = checkBox("CheckBox1", "&Zeilenumbruch", {8, 24, 137, 17}, GroupBox2);
    CheckBox2 = checkBox("CheckBox2", "immer HTML &Grundgerüst", {8, 48, 177, 17}, GroupBox2);
    SpeedButton2 = speedButton("SpeedButton2", "&Schrifttyp", {8, 72, 185, 21}, GroupBox2);
    connect(SpeedButton2, &QToolButton::clicked, this, &TTabbedNotebookDlg::SpeedButton2Click);

    GroupBox3 = groupBox("GroupBox3", "&URL Optionen:", {8, 104, 249, 105}, page);
    CheckBox3 =
        checkBox("CheckBox3", "bei neuen &Links nach URL fragen", {16, 32, 217, 17}, GroupBox3);
    CheckBox4 =
        checkBox("CheckBox4", "bei neuen &Bildern nach URL fragen", {16, 56, 225, 17}, GroupBox3);

    // The doubled ampersand shows as one character and the single one marks the mnemonic, so the
    // title reads "Look & Feel" with F as its key.
    GroupBox4 = groupBox("GroupBox4", "Look && &Feel:", {304, 16, 161, 81}, page);
    CheckBox5 = checkBox("CheckBox5", "\"&Flitz\" animieren", {16, 24, 129, 17}, GroupBox4);
    CheckBox6 = checkBox("CheckBox6", "&BuppleHint zeigen", {16, 48, 137, 17}, GroupBox4);
}

QCheckBox* TTabbedNotebookDlg::switchBox(Switch which) const {
    for (const SwitchBox& entry : kSwitchBoxes)
        if (entry.which == which)
            return this->*entry.box;
    return Erweitert->switchBox(which);
}

void TTabbedNotebookDlg::BitBtn1Click() {
    // Stores first; accept() then leads through done() to apply. Closing without OK skips the
    // storing but does not take back changes already made in the settings object.
    options_.store();
    accept();
}

void TTabbedNotebookDlg::BitBtn3Click() {
    help_.HelpJump("optionen");
}

void TTabbedNotebookDlg::SpeedButton1Click() {
    FileDialogRequest request;
    request.title = "Browser auswählen";
    request.filters = parseFileFilter("Windowsprogramme|*.EXE");
    // Programs on this system have no extension: any file can be chosen.
    request.filters.append(FileFilter{"Alle Programme", "*"});
    request.defaultExtension = "EXE";
    // A cancelled choice changes nothing. Otherwise setText() is enough, as its textChanged signal
    // carries the absolute path into the settings.
    if (const std::optional<QString> chosen = questions().fileDialog(this, request))
        Edit1->setText(QFileInfo(*chosen).absoluteFilePath());
}

void TTabbedNotebookDlg::SpeedButton2Click() {
    Settings& settings = options_.settings;
    if (const std::optional<QFont> chosen = questions().fontDialog(this, settings.documentFont()))
        settings.setDocumentFont(*chosen);
}

void TTabbedNotebookDlg::done(int result) {
    // Options are applied before the base class hides the dialog and reports its result, so code
    // waiting for that result finds them in effect.
    FormClose();
    QDialog::done(result);
}

void TTabbedNotebookDlg::FormClose() {
    options_.apply();
}

void TTabbedNotebookDlg::showEvent(QShowEvent* event) {
    // Runs at every showing, so a dialog that was moved and closed opens centred again.
    centerOnScreen(this);
    QDialog::showEvent(event);
}
