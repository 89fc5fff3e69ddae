#pragma once
// A folder search running on a thread of its own, so that the window stays
// usable: progress and the end are reported as signals on the owner's
// thread. A new start cancels the search before it, whose end is then not
// reported.

#include "folder_search.h"

#include <QObject>
#include <memory>

class QThread;

class FolderSearchRun : public QObject {
    Q_OBJECT
public:
    explicit FolderSearchRun(QObject* parent = nullptr);
    // Cancels what runs and waits for it.
    ~FolderSearchRun() override;

    void start(const FolderQuery& query);
    // The running search stops soon and reports its end with what it found.
    void cancel();
    bool isRunning() const { return running_ != nullptr; }

signals:
    void progress(int done, int total);
    void finished(const FolderSearchResult& result, const FolderQuery& query);

private:
    struct Search;
    void ended(Search* search, const FolderSearchResult& result);

    std::shared_ptr<Search> running_;
    QList<QThread*> threads_;
    std::vector<std::shared_ptr<Search>> searches_;
};
