#pragma once
// "In Dateien suchen..." in "&Suchen": the dialog, the search on its own
// thread with its progress in the status field, and the hits in the result
// list under the documents, where a double click opens the file (or brings
// its window to the front) and selects the hit.

#include "folder_search.h"

#include <QObject>

class FindInFilesDialog;
class FolderSearchRun;
class QShortcut;
class TMainForm;

class CommandRegistry;

class FindInFiles : public QObject {
    Q_OBJECT
public:
    explicit FindInFiles(TMainForm* mainForm);
    // The main window's, made when first needed.
    static FindInFiles* of(TMainForm* mainForm);

    // The command: shows the dialog, with the current document's folder.
    void execute();
    FindInFilesDialog* dialog() const { return dialog_; }
    bool isRunning() const;
    // The hits of the search shown last.
    const QList<FolderHit>& hits() const { return hits_; }
    // What a double click on the hit does.
    void openHit(int index);

signals:
    // A search came to its end (finished or cancelled) and its hits are shown.
    void shown();

private:
    void start();
    void cancel();
    void showProgress(int done, int total);
    void showResult(const FolderSearchResult& result, const FolderQuery& query);
    void setRunning(bool running);

    TMainForm* mainForm_;
    FindInFilesDialog* dialog_;
    FolderSearchRun* run_;
    QShortcut* escape_;
    QList<FolderHit> hits_;
};

void registerFindInFilesCommands(CommandRegistry& registry, TMainForm& mainForm);
