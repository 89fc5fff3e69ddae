// "Seite prüfen" of a large page: Tidy checks a copy of the text in a worker
// while the window goes on, "Prüfe Seite..." in the status field; another
// command, typing or closing ends the check and its findings are dropped.

#include "check_results.h"
#include "document_form.h"
#include "editor_fixture.h"
#include "generated_page.h"
#include "memo_edit.h"
#include "page_check.h"
#include "page_check_run.h"
#include "whole_text.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>
#include <functional>

namespace {

// "line column kind text" of each finding, as the list shows them.
QStringList rowsOf(const PageCheck& check) {
    QStringList rows;
    for (const Finding& finding : check.findings)
        rows.append(QString("%1 %2 %3 %4")
                        .arg(finding.line)
                        .arg(finding.column)
                        .arg(kindName(finding.kind), finding.text));
    return rows;
}

QStringList rowsOf(const QTreeWidget* list) {
    QStringList rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = list->topLevelItem(i);
        rows.append(
            QString("%1 %2 %3 %4").arg(item->text(0), item->text(1), item->text(2), item->text(3)));
    }
    return rows;
}

// An editor with one large document; large documents allowed.
struct LargeDocument {
    explicit LargeDocument(qsizetype bytes) {
        editor.main->settings().setOn(Switch::LargeDocuments, true);
        document = editor.newDocument();
        text = generated_page::page(bytes);
        document->Memo1->setText(text);
        run = editor.main->findChild<PageCheckRun*>("PageCheckRun");
    }

    QLabel* panel() const { return editor.main->findChild<QLabel*>("Panel1"); }
    CheckResults* results() const { return editor.main->findChild<CheckResults*>("CheckResults"); }
    bool resultsShown() const { return results() && results()->isVisible(); }
    // Waits until the worker has stopped, then lets every signal it left
    // arrive.
    void waitForWorker() const {
        QTRY_VERIFY_WITH_TIMEOUT(!run->isWorkerBusy(), 120000);
        QCoreApplication::processEvents();
    }

    EditorFixture editor;
    TForm1* document = nullptr;
    QString text;
    PageCheckRun* run = nullptr;
};

} // namespace

Q_DECLARE_METATYPE(std::function<void(LargeDocument&)>)

class TestPageCheckWorker : public QObject {
    Q_OBJECT
private slots:
    // Tidy stops reading when it is asked to: a check that nobody waits for
    // any longer does not hold the program.
    void stoppedCheckEndsEarly() {
        const QString text = generated_page::page(256 * 1024);
        const std::atomic<bool> stop{true};
        const PageCheck whole = checkPage(text);
        const PageCheck stopped = checkPage(text, &stop);
        QVERIFY(whole.findings.size() > 100);
        QVERIFY(stopped.findings.size() < whole.findings.size() / 10);
        const std::atomic<bool> going{false};
        QCOMPARE(rowsOf(checkPage(text, &going)), rowsOf(whole));
    }

    // Pages up to 256 K characters are checked at once, as they always were;
    // larger ones in the worker, with the same findings.
    void findingsOfTheWorker_data() {
        QTest::addColumn<qsizetype>("bytes");
        QTest::addColumn<bool>("inWorker");
        QTest::newRow("30 KB, at once") << qsizetype(30 * 1024) << false;
        QTest::newRow("250 KB, at once") << qsizetype(250 * 1024) << false;
        QTest::newRow("1 MB, in the worker") << qsizetype(1024 * 1024) << true;
    }
    void findingsOfTheWorker() {
        QFETCH(qsizetype, bytes);
        QFETCH(bool, inWorker);
        LargeDocument large(bytes);
        QVERIFY(large.run);
        QSignalSpy shown(large.run, &PageCheckRun::shown);
        large.editor.choose("Seiteprfen1");
        QCOMPARE(large.run->isRunning(), inWorker);
        QCOMPARE(large.resultsShown(), !inWorker);
        QCOMPARE(large.panel()->text(), inWorker ? QString("Prüfe Seite...") : QString());
        QVERIFY(showsWholeText(large.panel()));
        if (inWorker) {
            QVERIFY(shown.wait(120000));
            QVERIFY(large.resultsShown());
            QVERIFY(!large.run->isRunning());
            QCOMPARE(large.panel()->text(), QString());
        }
        QCOMPARE(large.results()->heading()->text(),
                 "Prüfergebnis: unbenannt – geprüft nach <!DOCTYPE HTML PUBLIC \"-//W3C//DTD "
                 "HTML 4.01 Transitional//EN\">");
        QCOMPARE(rowsOf(large.results()->list()), rowsOf(checkPage(large.text)));
    }

    // What ends a check that runs: its findings never show, the status
    // field is cleared.
    void endedBeforeItIsDone_data() {
        QTest::addColumn<std::function<void(LargeDocument&)>>("end");
        QTest::newRow("another command") << std::function<void(LargeDocument&)>(
            [](LargeDocument& large) { large.editor.choose("Allesauswhlen1"); });
        QTest::newRow("typing") << std::function<void(LargeDocument&)>(
            [](LargeDocument& large) { QTest::keyClick(large.document->Memo1, Qt::Key_X); });
        QTest::newRow("closing the document")
            << std::function<void(LargeDocument&)>([](LargeDocument& large) {
                   large.document->Memo1->document()->setModified(false);
                   QVERIFY(large.document->close());
               });
    }
    void endedBeforeItIsDone() {
        QFETCH(std::function<void(LargeDocument&)>, end);
        LargeDocument large(1024 * 1024);
        QSignalSpy shown(large.run, &PageCheckRun::shown);
        large.editor.choose("Seiteprfen1");
        QVERIFY(large.run->isRunning());
        end(large);
        // A closed window goes as soon as the window thread is free.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!large.run->isRunning());
        large.waitForWorker();
        QCOMPARE(large.panel()->text(), QString());
        QCOMPARE(shown.count(), 0);
        QVERIFY(!large.resultsShown());
        QVERIFY(large.editor.questions.unexpected.isEmpty());
    }

    // The check chosen again while it runs starts afresh on the text as it
    // is now; only the second check's findings show.
    void checkedAgainWhileItRuns() {
        LargeDocument large(1024 * 1024);
        QSignalSpy shown(large.run, &PageCheckRun::shown);
        large.editor.choose("Seiteprfen1");
        large.document->Memo1->moveCursor(QTextCursor::End);
        QTest::keyClicks(large.document->Memo1, "<P>offen<B>");
        large.editor.choose("Seiteprfen1");
        QVERIFY(large.run->isRunning());
        QVERIFY(shown.wait(120000));
        large.waitForWorker();
        QCOMPARE(shown.count(), 1);
        const QString edited = large.document->Memo1->text();
        QVERIFY(edited.endsWith("<P>offen<B>"));
        QCOMPARE(rowsOf(large.results()->list()), rowsOf(checkPage(edited)));
    }

    // Tens of thousands of findings go into the list in slices while the
    // window goes on; a list shown before the last slice takes their place
    // whole, and nothing of the earlier one comes after it.
    void largeListsGoInSlices() {
        EditorFixture editor;
        TForm1* document = editor.newDocument();
        const auto checkOf = [](int findings, FindingKind kind) {
            PageCheck check{"HTML 4.01 Transitional", {}};
            for (int i = 0; i < findings; ++i)
                check.findings.append(
                    {i + 1, 1 + i % 7, kind, "CODE", QString("Meldung %1").arg(i)});
            return check;
        };
        const PageCheck many = checkOf(12000, FindingKind::Fehler);
        const PageCheck few = checkOf(3, FindingKind::Warnung);
        CheckResults* results = CheckResults::of(editor.main.get());
        QSignalSpy listed(results, &CheckResults::checkListed);

        results->showCheck(document->Memo1, "seite.htm", many);
        QVERIFY(results->list()->topLevelItemCount() < many.findings.size());
        QVERIFY(listed.wait(60000));
        QCOMPARE(rowsOf(results->list()), rowsOf(many));

        results->showCheck(document->Memo1, "seite.htm", many);
        QCOMPARE(listed.count(), 1);
        results->showCheck(document->Memo1, "seite.htm", few);
        QCOMPARE(listed.count(), 2);
        for (int round = 0; round < 5; ++round)
            QCoreApplication::processEvents();
        QCOMPARE(rowsOf(results->list()), rowsOf(few));
        QCOMPARE(listed.count(), 2);
    }

    // The main window closed while Tidy still reads: the window goes at
    // once, the worker stops, nothing is shown into a window that is gone.
    void mainWindowClosedWhileItRuns() {
        LargeDocument large(10 * 1024 * 1024);
        large.editor.choose("Seiteprfen1");
        QPointer<PageCheckRun> run = large.run;
        QVERIFY(run->isRunning());
        large.document->Memo1->document()->setModified(false);
        large.editor.main.reset();
        QVERIFY(run.isNull());
        QCoreApplication::processEvents();
    }
};

QTEST_MAIN(TestPageCheckWorker)
#include "tst_page_check_worker.moc"
