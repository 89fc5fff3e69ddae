#include "page_check_run.h"

#include "check_results.h"
#include "command_registry.h"
#include "memo_edit.h"

#include <QPromise>
#include <QTextDocument>

PageCheckRun::PageCheckRun(CommandContext& context, CommandRegistry& registry)
    : QObject(&context.window), context_(context) {
    setObjectName("PageCheckRun");
    // One check at a time: one that was ended stops reading before the next
    // starts.
    workers_.setMaxThreadCount(1);
    connect(&registry, &CommandRegistry::commandStarting, this, &PageCheckRun::cancel);
}

PageCheckRun::~PageCheckRun() {
    // The window that shows the status is going, too.
    drop();
    workers_.waitForDone();
}

void PageCheckRun::start(MemoEdit* document, const QString& caption) {
    cancel();
    // The findings of the check before may still be going into the list.
    disconnect(listed_);
    memo_ = document;
    caption_ = caption;
    text_ = document->text();
    revision_ = document->document()->revision();
    stop_ = std::make_shared<std::atomic<bool>>(false);

    auto promise = std::make_shared<QPromise<PageCheck>>();
    watcher_ = new QFutureWatcher<PageCheck>(this);
    connect(watcher_, &QFutureWatcherBase::finished, this, &PageCheckRun::finish);
    watcher_->setFuture(promise->future());
    workers_.start([promise, text = text_, stop = stop_] {
        promise->start();
        promise->addResult(checkPage(text, stop.get()));
        promise->finish();
    });

    edited_ = connect(memo_->document(), &QTextDocument::contentsChange, this,
                      &PageCheckRun::textChanged);
    // The text control goes with its window.
    closed_ = connect(memo_, &QObject::destroyed, this, &PageCheckRun::documentClosed);
    context_.status.setStatus(kWorking);
}

void PageCheckRun::cancel() {
    if (drop())
        context_.status.setStatus("");
}

// A document also goes when the main window is destroyed, which takes this
// run with it before the status field is cleared later.
void PageCheckRun::documentClosed() {
    if (drop())
        QMetaObject::invokeMethod(
            this, [this] { context_.status.setStatus(""); }, Qt::QueuedConnection);
}

bool PageCheckRun::drop() {
    if (!watcher_)
        return false;
    stop_->store(true, std::memory_order_relaxed);
    disconnect(edited_);
    disconnect(closed_);
    // It may be the watcher whose signal runs this.
    watcher_->disconnect(this);
    watcher_->deleteLater();
    watcher_ = nullptr;
    text_.clear();
    return true;
}

// Colouring changes the text's formats, not the text: only an edit (which
// the undo history counts) ends the check.
void PageCheckRun::textChanged() {
    if (memo_ && memo_->document()->revision() != revision_)
        cancel();
}

void PageCheckRun::finish() {
    const QFuture<PageCheck> future = watcher_->future();
    const QPointer<MemoEdit> memo = memo_;
    const bool sameText = memo && memo->text() == text_;
    const QString caption = caption_;
    cancel();
    if (!sameText || future.resultCount() == 0)
        return;
    CheckResults* results = CheckResults::of(&context_.window);
    listed_ = connect(results, &CheckResults::checkListed, this, &PageCheckRun::shown,
                      Qt::SingleShotConnection);
    results->showCheck(memo, caption, future.result());
}
