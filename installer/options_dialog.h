#pragma once
// The installation options dialog InstallOptions: the target directory and
// the program group. OK runs the target path check, the disk check and the
// directory creation and leaves the outcome in the run-wide state.

#include <QDialog>

class ProgramGroupService;
class QComboBox;
class QLineEdit;
class QRadioButton;

enum : int {
    IDC_TARGET_PATH = 101,
    IDC_NEW_GROUP = 102,
    IDC_GROUP_LIST = 103,
    IDC_EXISTING_GROUP = 104,
    IDC_OK = 1,
    IDC_CANCEL = 2,
};

// Takes the target path from field 101: 1 with target drive and directory
// set, 0 after message 130 (or 270 when the directory does not fit).
int CheckTargetPath(const QString& fieldText);

class InstallOptionsDialog : public QDialog {
    Q_OBJECT
public:
    InstallOptionsDialog(QWidget* owner, const ProgramGroupService& programManager);

    // The dialog's commands, by control id.
    void command(int id);
    // Called for every group window Program Manager shows.
    void AddGroupToList(const QString& title);

    void reject() override;

private:
    void createControls();
    void initialise(const ProgramGroupService& programManager);
    // The group chosen in the list, cut to the length of a name.
    QString chosenGroupName() const;
    QRect dialogUnits(int x, int y, int width, int height) const;
    template <class Control> Control* place(Control* control, int id, QRect units);

    QLineEdit* path_ = nullptr;
    QRadioButton* newGroup_ = nullptr;
    QRadioButton* existingGroup_ = nullptr;
    QComboBox* groups_ = nullptr;
    int baseX_ = 0;
    int baseY_ = 0;
};
