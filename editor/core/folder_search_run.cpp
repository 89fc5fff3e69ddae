/*
 * Runs searchFolder on a thread per start and posts its reports to the owner's thread as queued
 * calls. running_ names the one search whose reports count; replaced searches may still be winding
 * down, and their reports are dropped on arrival. The lists of threads and searches are touched on
 * the owner's thread only.
 */
#include "folder_search_run.h"

#include <QPointer>
#include <QThread>

struct FolderSearchRun::Search {
    FolderQuery query;
    std::atomic<bool> cancel = false;
};

FolderSearchRun::FolderSearchRun(QObject* parent) : QObject(parent) {
    qRegisterMetaType<FolderSearchResult>();
    qRegisterMetaType<FolderQuery>();
}

FolderSearchRun::~FolderSearchRun() {
    // All are told to stop before the first wait, so they wind down together.
    for (const std::shared_ptr<Search>& search : searches_)
        search->cancel = true;
    for (QThread* thread : threads_) {
        thread->wait();
        delete thread;
    }
}

void FolderSearchRun::start(const FolderQuery& query) {
    cancel();
    auto search = std::make_shared<Search>();
    search->query = query;
    running_ = search;
    searches_.push_back(search);
    Search* raw = search.get();
    QThread* thread = QThread::create([this, search] {
        const FolderSearchResult result =
            searchFolder(search->query, search->cancel, [this, search](int done, int total) {
                QMetaObject::invokeMethod(
                    this,
                    [this, search, done, total] {
                        // Checked on delivery, as a newer start may have come while the call was
                        // queued.
                        if (running_ == search)
                            emit progress(done, total);
                    },
                    Qt::QueuedConnection);
            });
        QMetaObject::invokeMethod(
            this, [this, search, result] { ended(search.get(), result); }, Qt::QueuedConnection);
    });
    threads_.append(thread);
    connect(thread, &QThread::finished, this, [this, thread, raw] {
        threads_.removeOne(thread);
        thread->deleteLater();
        std::erase_if(searches_,
                      [raw](const std::shared_ptr<Search>& s) { return s.get() == raw; });
    });
    thread->start();
}

// running_ stays set, so ended still reports the partial result.
void FolderSearchRun::cancel() {
    if (running_)
        running_->cancel = true;
}

void FolderSearchRun::ended(Search* search, const FolderSearchResult& result) {
    if (!running_ || running_.get() != search)
        return; // replaced by a newer start
    const FolderQuery query = running_->query;
    // Cleared before the signal, so a slot may call start without its new search being wiped here;
    // hence the query is copied first.
    running_.reset();
    emit finished(result, query);
}
