#pragma once
// "In Dateien suchen": the text or regular expression, match case, the
// folder (with a browse button), the file patterns and whether subfolders
// count. The dialog is modeless; its "Suchen" asks for a search, Esc or
// "Abbrechen" cancels the running one, and a query that cannot run shows
// why below the fields.

#include "folder_search.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

class FindInFilesDialog : public QDialog {
    Q_OBJECT
public:
    explicit FindInFilesDialog(QWidget* parent);

    QLineEdit* TextEdit = nullptr;
    QCheckBox* RegexBox = nullptr;
    QCheckBox* MatchCaseBox = nullptr;
    QLineEdit* FolderEdit = nullptr;
    QToolButton* BrowseButton = nullptr;
    QLineEdit* PatternsEdit = nullptr;
    QCheckBox* SubfoldersBox = nullptr;
    QLabel* ProblemLabel = nullptr;
    QPushButton* StartButton = nullptr;
    QPushButton* StopButton = nullptr;
    QPushButton* CloseButton = nullptr;

    FolderQuery query() const;
    // Shows why the query cannot run; an empty text hides the message.
    void showProblem(const QString& problem);
    // While a search runs "Abbrechen" is usable.
    void setRunning(bool running);
    bool isRunning() const { return running_; }

    void reject() override;

signals:
    void startRequested();
    void cancelRequested();

private:
    void browse();

    bool running_ = false;
};
