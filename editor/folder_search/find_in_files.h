#pragma once
// "In Dateien suchen..." in "&Suchen": the dialog, the search on its own
// thread with its progress in the status field, and the hits in the result
// list under the documents, where a double click opens the file (or brings
// its window to the front) and selects the hit.

#include "folder_search.h"

#include <QObject>

class CommandRegistry;
class DocumentArea;
class FindInFilesDialog;
class FolderSearchRun;
class QShortcut;
class QWidget;
class ResultList;
class StatusLine;
struct CommandContext;

class FindInFiles : public QObject {
    Q_OBJECT
public:
    // Belongs to the window; its dialog is made when first needed.
    FindInFiles(QWidget& window, DocumentArea& documents, StatusLine& status, ResultList& results);
    // The window's.
    static FindInFiles* of(QWidget* window);

    // The command: shows the dialog, with the current document's folder.
    void execute();
    FindInFilesDialog* dialog();
    bool isRunning() const;
    // The hits of the search shown last.
    const QList<FolderHit>& hits() const { return hits_; }
    // What a double click on the hit does.
    void openHit(int index);

signals:
    // A search came to its end (finished or cancelled) and its hits are shown.
    void shown();

private:
    void makeDialog();
    void start();
    void cancel();
    void showProgress(int done, int total);
    void showResult(const FolderSearchResult& result, const FolderQuery& query);
    void setRunning(bool running);

    QWidget& window_;
    DocumentArea& documents_;
    StatusLine& status_;
    ResultList& results_;
    FolderSearchRun* run_;
    FindInFilesDialog* dialog_ = nullptr;
    QShortcut* escape_ = nullptr;
    QList<FolderHit> hits_;
};

// The list of hits goes into the results.
void registerFindInFilesCommands(CommandRegistry& registry, CommandContext& context,
                                 ResultList& results);
