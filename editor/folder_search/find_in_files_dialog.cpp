/*
 * Builds the search dialog's controls in code and turns what they hold into a FolderQuery when
 * asked. It searches nothing itself: the buttons emit startRequested and cancelRequested, and
 * whoever handles these reports back through setRunning and showProblem. The running_ flag set
 * that way decides whether the stop button can be used and whether Esc cancels or closes.
 */
#include "find_in_files_dialog.h"

#include "form_controls.h"
#include "modal_questions.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QLineEdit* field(const char* name, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    return edit;
}

QCheckBox* option(const char* name, const char* caption, QWidget* parent) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    return box;
}

// The buddy gives the caption's access key a target: in "Suchen &nach:" Alt+N moves the focus to
// TextEdit.
QLabel* label(const char* caption, QWidget* buddy, QWidget* parent) {
    auto* text = new QLabel(caption, parent);
    text->setBuddy(buddy);
    return text;
}

} // namespace

FindInFilesDialog::FindInFilesDialog(QWidget* parent) : QDialog(parent) {
    setObjectName("FindInFilesDialog");
    setWindowTitle("In Dateien suchen");
    setFont(formFont(8, true));

    TextEdit = field("TextEdit", this);
    RegexBox = option("RegexBox", "&Regulärer Ausdruck", this);
    MatchCaseBox = option("MatchCaseBox", "Groß-/&Kleinschreibung beachten", this);
    FolderEdit = field("FolderEdit", this);
    BrowseButton = new QToolButton(this);
    BrowseButton->setObjectName("BrowseButton");
    BrowseButton->setText("...");
    BrowseButton->setToolTip("Ordner auswählen");
    PatternsEdit = field("PatternsEdit", this);
    // Filled once at construction, so patterns the user changes survive hiding and showing the
    // dialog.
    PatternsEdit->setText(kDefaultFilePatterns);
    SubfoldersBox = option("SubfoldersBox", "&Unterordner einbeziehen", this);
    SubfoldersBox->setChecked(true);
    ProblemLabel = new QLabel(this);
    ProblemLabel->setObjectName("ProblemLabel");
    ProblemLabel->setWordWrap(true);
    ProblemLabel->setStyleSheet("color: #B00020");
    // A hidden label takes no room in the column, so the buttons move down only while showProblem
    // has something to tell.
    ProblemLabel->hide();

    auto* grid = new QGridLayout;
    grid->addWidget(label("Suchen &nach:", TextEdit, this), 0, 0);
    // Spans columns 1 and 2; FolderEdit below takes only column 1, which leaves column 2 to the
    // browse button.
    grid->addWidget(TextEdit, 0, 1, 1, 2);
    grid->addWidget(RegexBox, 1, 1, 1, 2);
    grid->addWidget(MatchCaseBox, 2, 1, 1, 2);
    grid->addWidget(label("&Ordner:", FolderEdit, this), 3, 0);
    grid->addWidget(FolderEdit, 3, 1);
    grid->addWidget(BrowseButton, 3, 2);
    grid->addWidget(label("Datei&muster:", PatternsEdit, this), 4, 0);
    grid->addWidget(PatternsEdit, 4, 1, 1, 2);
    grid->addWidget(SubfoldersBox, 5, 1, 1, 2);
    grid->setColumnStretch(1, 1);

    auto* buttons = new QDialogButtonBox(this);
    // With ActionRole a click neither accepts nor rejects the dialog, so it stays open during the
    // search.
    StartButton = buttons->addButton("&Suchen", QDialogButtonBox::ActionRole);
    StartButton->setObjectName("StartButton");
    StartButton->setDefault(true);
    StopButton = buttons->addButton("&Abbrechen", QDialogButtonBox::ActionRole);
    StopButton->setObjectName("StopButton");
    StopButton->setEnabled(false);
    CloseButton = buttons->addButton("Schl&ießen", QDialogButtonBox::RejectRole);
    CloseButton->setObjectName("CloseButton");

    auto* column = new QVBoxLayout(this);
    column->addLayout(grid);
    column->addWidget(ProblemLabel);
    column->addWidget(buttons);
    setMinimumWidth(440);

    connect(StartButton, &QPushButton::clicked, this, &FindInFilesDialog::startRequested);
    connect(StopButton, &QPushButton::clicked, this, &FindInFilesDialog::cancelRequested);
    // Hides directly instead of going through reject(), so this button closes the dialog without
    // cancelling a running search.
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::hide);
    connect(BrowseButton, &QToolButton::clicked, this, &FindInFilesDialog::browse);
}

FolderQuery FindInFilesDialog::query() const {
    FolderQuery query;
    query.text = TextEdit->text();
    query.regularExpression = RegexBox->isChecked();
    query.matchCase = MatchCaseBox->isChecked();
    // The search text is taken exactly as typed, since blanks may belong to it, but the folder is
    // trimmed and normalized. On Windows " C:\Web\a\.. " becomes "C:/Web".
    query.folder = QDir::cleanPath(QDir::fromNativeSeparators(FolderEdit->text().trimmed()));
    query.patterns = filePatterns(PatternsEdit->text());
    query.subfolders = SubfoldersBox->isChecked();
    return query;
}

void FindInFilesDialog::showProblem(const QString& problem) {
    ProblemLabel->setText(problem);
    ProblemLabel->setVisible(!problem.isEmpty());
}

void FindInFilesDialog::setRunning(bool running) {
    running_ = running;
    StopButton->setEnabled(running);
}

void FindInFilesDialog::reject() {
    // Esc cancels the running search first; the next Esc closes.
    if (running_) {
        // running_ stays set here; only setRunning(false) clears it, and until then further Esc
        // presses ask for the cancel again.
        emit cancelRequested();
        return;
    }
    QDialog::reject();
}

void FindInFilesDialog::browse() {
    FileDialogRequest request;
    request.mode = FileDialogRequest::Mode::Folder;
    request.title = "Ordner auswählen";
    request.initialFile = FolderEdit->text();
    // A cancelled folder dialog returns no value and leaves the field alone. The native separators
    // are for display; query() turns them back.
    if (const std::optional<QString> chosen = questions().fileDialog(this, request))
        FolderEdit->setText(QDir::toNativeSeparators(*chosen));
}
