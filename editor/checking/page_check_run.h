#pragma once
// The page check of a large page, run by HTML Tidy on a copy of its text in
// a worker thread while the window goes on ("Prüfe Seite..." in the status
// field). Its findings are shown only for the document and the text they
// were made for: another command, an edit of the text or closing the
// document ends the check, and what Tidy still finds is dropped.

#include "page_check.h"
#include "seams.h"

#include <QFutureWatcher>
#include <QMetaObject>
#include <QPointer>
#include <QThreadPool>
#include <atomic>
#include <memory>

class CommandRegistry;
class MemoEdit;

class PageCheckRun : public QObject {
    Q_OBJECT
public:
    // The status field shows this while the worker checks.
    static constexpr char kWorking[] = "Prüfe Seite...";

    // Every command the registry starts ends a check still running.
    PageCheckRun(CommandContext& context, CommandRegistry& registry);
    // Ends a check still running and waits for Tidy to stop reading.
    ~PageCheckRun() override;

    // Checks the document's text in the worker; its findings go into the
    // result list under the caption when it is done.
    void start(MemoEdit* document, const QString& caption);
    // Ends the check running, if any: its findings are never shown.
    void cancel();
    // Whether a check runs that will show its findings.
    bool isRunning() const { return watcher_ != nullptr; }
    // Whether the worker is still busy, with a check running or one that
    // was ended and has not stopped yet.
    bool isWorkerBusy() const { return workers_.activeThreadCount() > 0; }

signals:
    // Every finding of a check is in the result list.
    void shown();

private:
    // Ends the check running without a word in the status field; false when
    // none was running.
    bool drop();
    void finish();
    void textChanged();
    void documentClosed();

    CommandContext& context_;
    QThreadPool workers_;
    QFutureWatcher<PageCheck>* watcher_ = nullptr;
    std::shared_ptr<std::atomic<bool>> stop_;
    QPointer<MemoEdit> memo_;
    QString caption_;
    QString text_;
    int revision_ = 0;
    QMetaObject::Connection edited_;
    QMetaObject::Connection closed_;
    QMetaObject::Connection listed_;
};
