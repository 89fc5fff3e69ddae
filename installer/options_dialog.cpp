/*
 * Shows the options dialog and turns what the user enters into fields of the run-wide
 * InstallState. The constructor first measures the font, because every control is placed in units
 * derived from it, then creates the controls and lastly fills them from the setup file and the
 * program group service. Button clicks and the Esc key end up in command(), which is the one place
 * that reacts to them; a selection in the list goes straight into the group name. OK closes the
 * dialog even when a check failed, so success is told by the proceed field and not by the dialog's
 * result.
 */
#include "options_dialog.h"

#include "copy_files.h"
#include "install_state.h"
#include "messages.h"
#include "pictures.h"
#include "program_group_service.h"
#include "setup_description.h"
#include "shared_operations.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QValidator>

namespace {

// The target path field holds at most this many characters; of what it
// holds, the path check takes one less.
constexpr int pathFieldLength = 78;
// A group name chosen from the list is cut to the length of the
// installer's names and paths.
constexpr int groupNameLength = maxPathLength;

// Letters typed into the target path become capitals.
class UpperCase : public QValidator {
public:
    using QValidator::QValidator;
    // The text is changed in place and accepted whatever it holds, so no key is refused here;
    // whether the path is usable is decided in CheckTargetPath after OK.
    State validate(QString& input, int&) const override {
        input = input.toUpper();
        return Acceptable;
    }
};

// Frames are created after the path field and lie above it, so their background has to be
// transparent or they would cover it. With a height or width of one unit the same label serves as
// a line.
QLabel* frame(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setStyleSheet(QStringLiteral("border: 1px solid black; background: transparent;"));
    return label;
}

QLabel* icon(QWidget* parent, const QPixmap& pixmap) {
    auto* label = new QLabel(parent);
    label->setPixmap(pixmap);
    return label;
}

// Wrapping needs the label's height to leave room for the wrapped lines. Text shorter than its
// label starts at the top edge.
QLabel* text(QWidget* parent, const QString& content, Qt::Alignment alignment) {
    auto* label = new QLabel(content, parent);
    label->setWordWrap(true);
    label->setAlignment(alignment | Qt::AlignTop);
    return label;
}

// Read again on each change to a new group, so a name picked from the list before does not stay
// behind.
QString groupNameFromIni() {
    return ReadSetupValue(installState().iniPath, sectionApplication, QStringLiteral("GruppenName"),
                          QString(), maxPathLength);
}

} // namespace

int CheckTargetPath(const QString& fieldText) {
    InstallState& state = installState();
    QString path = fieldText.left(pathFieldLength - 1);
    // With a closing backslash the last name counts as a directory. An empty field turns into a
    // lone backslash and is refused below for want of a drive.
    if (!path.endsWith(QLatin1Char('\\')))
        path += QLatin1Char('\\');
    // Blanks in front would push the colon out of second place and hide the drive.
    qsizetype start = 0;
    while (start < path.size() && path[start] == QLatin1Char(' '))
        ++start;
    path = path.mid(start);
    const bool hasDrive = path.size() >= 2 && path[1] == QLatin1Char(':');
    state.targetDrive = hasDrive ? path.left(2) : QString();
    const QString rest = hasDrive ? path.mid(2) : path;
    state.targetDirectory = rest.left(rest.lastIndexOf(QLatin1Char('\\')) + 1);
    // The limit counts the leading and closing backslashes but not the drive. Only the directory
    // is emptied here; the drive stays set.
    if (state.targetDirectory.size() > 65) {
        state.targetDirectory.clear();
        ShowErrorMessage(IDS_PATH_TOO_LONG, path);
        return 0;
    }
    // The directory holds at least the closing backslash by now, so it is a missing drive that
    // leads here, as with TEXT typed alone.
    if (state.targetDrive.isEmpty() || state.targetDirectory.isEmpty()) {
        ShowErrorMessage(IDS_INVALID_PATH);
        return 0;
    }
    return 1;
}

// The window hints ask for a title bar without a close button.
InstallOptionsDialog::InstallOptionsDialog(QWidget* owner,
                                           const ProgramGroupService& programManager)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("InstallOptions"));
    QFont system = font();
    system.setPointSize(10);
    setFont(system);
    const QFontMetrics metrics(system);
    // The average width of the 52 letters, rounded down to whole pixels. It has to come from the
    // font the dialog uses, or texts would not fit their controls.
    baseX_ = metrics.horizontalAdvance(
                 QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) /
             52;
    baseY_ = metrics.height();
    // Needs both base values; before they are set every rectangle would come out empty.
    setFixedSize(dialogUnits(0, 0, 226, 152).size());
    // Dialog and texts on light grey; edit field and list keep their colours.
    // Disabled texts in the grey of greyed text, which stays readable on it.
    setStyleSheet(QStringLiteral("InstallOptionsDialog, QLabel, QRadioButton, QPushButton "
                                 "{ background-color: rgb(192, 192, 192); } "
                                 "QLabel:disabled, QRadioButton:disabled, QPushButton:disabled "
                                 "{ color: rgb(128, 128, 128); }"));
    createControls();
    initialise(programManager);
}

// A unit is a quarter of the average letter width across and an eighth of the font height down.
// With base values 8 and 16, the field at 53, 28 sized 163 by 12 lands at 106, 56 with 326 by 24
// pixels. Multiplying before dividing keeps the rounding loss below one pixel.
QRect InstallOptionsDialog::dialogUnits(int x, int y, int width, int height) const {
    return QRect(x * baseX_ / 4, y * baseY_ / 8, width * baseX_ / 4, height * baseY_ / 8);
}

// An id of 0 marks a control no one needs to find; others carry their id as object name, such as
// 101. The control comes back so that creation and placing fit in one expression.
template <class Control>
Control* InstallOptionsDialog::place(Control* control, int id, QRect units) {
    if (id)
        control->setObjectName(QString::number(id));
    control->setGeometry(dialogUnits(units.x(), units.y(), units.width(), units.height()));
    return control;
}

// Qt's tab order follows the order of creation, so the path field is reached first and the list
// last.
void InstallOptionsDialog::createControls() {
    path_ = place(new QLineEdit(this), IDC_TARGET_PATH, {53, 28, 163, 12});
    path_->setValidator(new UpperCase(path_));
    place(frame(this), 0, {3, 3, 220, 68});
    place(frame(this), 0, {3, 76, 220, 46});
    place(icon(this, YesIcon()), 0, {42, 128, 16, 16});
    auto* ok = place(new QPushButton(QStringLiteral("&OK"), this), IDC_OK, {61, 128, 43, 16});
    ok->setDefault(true);
    place(icon(this, NoIcon()), 0, {128, 128, 16, 16});
    auto* cancel =
        place(new QPushButton(QStringLiteral("&Abbrechen"), this), IDC_CANCEL, {148, 128, 43, 16});
    place(icon(this, DiskIcon()), 0, {12, 12, 16, 16});
    place(text(this,
               QStringLiteral("Willkommen, SETZER++ kopiert diese Anwendung in folgendes "
                              "Verzeichnis:"),
               Qt::AlignLeft),
          0, {53, 8, 163, 16});
    place(text(this,
               QStringLiteral("Für den Fall, daß Sie ein anderes Verzeichnis wählen möchten, "
                              "geben Sie bitte den vollständigen Pfad ein. "),
               Qt::AlignHCenter),
          0, {7, 47, 213, 20});
    newGroup_ = place(new QRadioButton(QStringLiteral("&neue Gruppe"), this), IDC_NEW_GROUP,
                      {8, 104, 60, 12});
    existingGroup_ = place(new QRadioButton(QStringLiteral("&bestehende Gruppe:"), this),
                           IDC_EXISTING_GROUP, {8, 90, 80, 12});
    groups_ = place(new QComboBox(this), IDC_GROUP_LIST, {87, 90, 130, 12});
    groups_->setEditable(false);
    place(frame(this), 0, {55, 40, 162, 1});
    place(frame(this), 0, {216, 30, 1, 10});
    place(text(this, QStringLiteral("Installieren in eine"), Qt::AlignLeft), 0, {7, 78, 64, 8});

    // The clicked signal comes from the user and not from setChecked, so command() can set the
    // radio buttons without calling itself.
    connect(ok, &QPushButton::clicked, this, [this] { command(IDC_OK); });
    connect(cancel, &QPushButton::clicked, this, [this] { command(IDC_CANCEL); });
    connect(newGroup_, &QRadioButton::clicked, this, [this] { command(IDC_NEW_GROUP); });
    connect(existingGroup_, &QRadioButton::clicked, this, [this] { command(IDC_EXISTING_GROUP); });
}

// Leaves one of three starting states: no service running, a service without groups, or a list
// with its first group chosen.
void InstallOptionsDialog::initialise(const ProgramGroupService& programManager) {
    InstallState& state = installState();
    setWindowTitle(state.windowTitle);
    CenterWindow(this);
    path_->setMaxLength(pathFieldLength);
    path_->setText(ReadSetupValue(state.iniPath, sectionApplication, QStringLiteral("Pfad"),
                                  QString(), maxPathLength));
    connect(groups_, &QComboBox::currentIndexChanged, this,
            [this](int) { installState().groupName = chosenGroupName(); });
    // Without a service the list and its button are out of reach, and createGroup is switched off
    // for the run.
    if (!programManager.running()) {
        groups_->hide();
        existingGroup_->setEnabled(false);
        newGroup_->setChecked(true);
        state.createGroup = false;
        return;
    }
    {
        // The first item put into an empty list becomes the current one; without the blocker that
        // would already store a group name.
        const QSignalBlocker quiet(groups_);
        for (const QString& title : programManager.groups())
            AddGroupToList(title);
        // Back to no selection, so that choosing index 0 at the end is a real change and is
        // reported.
        groups_->setCurrentIndex(-1);
    }
    if (groups_->count() == 0) {
        // With no group to choose from, the dialog starts with a new one.
        command(IDC_NEW_GROUP);
        return;
    }
    existingGroup_->setChecked(true);
    newGroup_->setChecked(false);
    // The space bar pressed on the closed list selects its first group, which
    // the list reports as a change of selection.
    groups_->setCurrentIndex(0);
}

// Keeps the list sorted by the user's locale: with Alpha and Zeta present, Mitte goes in at index
// 1. An equal name is not dropped but inserted before its twin.
void InstallOptionsDialog::AddGroupToList(const QString& title) {
    const QString name = title.left(254);
    int at = 0;
    while (at < groups_->count() && QString::localeAwareCompare(groups_->itemText(at), name) < 0)
        ++at;
    groups_->insertItem(at, name);
}

// Empty when nothing is selected.
QString InstallOptionsDialog::chosenGroupName() const {
    return groups_->currentText().left(groupNameLength);
}

void InstallOptionsDialog::command(int id) {
    InstallState& state = installState();
    switch (id) {
    case IDC_OK: {
        // All three steps run, whatever the earlier ones returned.
        const int path = CheckTargetPath(path_->text());
        const int space = CheckDiskSpace();
        const int directories = CreateDirectories();
        // Any step that returned 0 clears the flag, yet the dialog still closes as accepted.
        state.proceed = path && space && directories;
        accept();
        return;
    }
    case IDC_CANCEL:
        state.proceed = false;
        // The base class is named because this class's own reject() calls back into this case and
        // would never end.
        QDialog::reject();
        return;
    case IDC_NEW_GROUP:
        // The order matters: Qt does not uncheck the checked button of an exclusive pair, so the
        // new one is checked first.
        newGroup_->setChecked(true);
        existingGroup_->setChecked(false);
        groups_->hide();
        state.groupName = groupNameFromIni();
        return;
    case IDC_EXISTING_GROUP:
        existingGroup_->setChecked(true);
        newGroup_->setChecked(false);
        // The list keeps its selection while hidden, so its name is taken over again at once.
        groups_->show();
        state.groupName = chosenGroupName();
        return;
    default:
        return;
    }
}

// QDialog calls this for the Esc key, which thereby clears the proceed flag just as the Cancel
// button does.
void InstallOptionsDialog::reject() {
    command(IDC_CANCEL);
}
