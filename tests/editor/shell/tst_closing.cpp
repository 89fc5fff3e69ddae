// Unsaved changes are never lost without a question: closing a document
// window, "&Beenden" and closing the main window.

#include "document_form.h"
#include "editor_fixture.h"
#include "memo_edit.h"
#include "test_files.h"

#include <QApplication>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// Runs a complete editor against scripted answers and checks what closing does to documents with
// unsaved text. Each test queues its answers in editor.questions before the closing action,
// because they are used while that action runs, and afterwards compares the recorded boxes, the
// windows that remain and the bytes on disk. changedDocument supplies the modified windows and
// verifyQuestion checks a recorded box. The tests share one temporary directory, so a file name
// used again is rewritten or removed first.
Q_DECLARE_METATYPE(BoxAnswer)

namespace {

// %1 takes the document's caption: the full path for a file, "unbenannt" for a new document.
const QString kQuestion = "Der Text in %1 wurde geändert.\n\nWollen Sie die Änderungen speichern?";

enum class Named { Yes, No };

} // namespace

Q_DECLARE_METATYPE(Named)

class TestClosing : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

    // A document with typed text; named ones come from a file.
    TForm1* changedDocument(EditorFixture& editor, bool named) {
        TForm1* document = nullptr;
        if (named) {
            const QString path = dir.filePath("seite.htm");
            // Written afresh on each call, so an "alt neu" saved by an earlier row does not carry
            // over.
            writeFile(path, "alt");
            // Must be queued before FileOpenItem is chosen, as the open dialog is answered during
            // that call.
            editor.questions.fileAnswers.push_back(path);
            editor.choose("FileOpenItem");
            document = editor.main->CurrentDocument();
        } else {
            document = editor.newDocument();
        }
        // Typing goes in at the caret. From the end, "alt" becomes "alt neu"; from the start it
        // would be " neualt", and the expected file contents would not match.
        document->Memo1->moveCursor(QTextCursor::End);
        QTest::keyClicks(document->Memo1, " neu");
        return document;
    }

    static void verifyQuestion(const EditorFixture& editor, int index, const QString& caption) {
        // Guards the index below. A failed check here returns from this helper only, so the
        // calling test carries on.
        QVERIFY(editor.questions.boxes.size() > index);
        const MessageBoxRequest& box = editor.questions.boxes[index];
        QCOMPARE(box.caption, QString("Bestätigen"));
        QCOMPARE(box.text, kQuestion.arg(caption));
        QCOMPARE(box.buttons, BoxButtons::YesNoCancel);
        QCOMPARE(box.icon, BoxIcon::Question);
    }

private slots:
    void closingAChangedDocument_data() {
        QTest::addColumn<bool>("named");
        QTest::addColumn<BoxAnswer>("answer");
        // The save dialog's answer for an untitled document: a name or none.
        QTest::addColumn<QString>("saveAs");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<QByteArray>("file");
        QTest::newRow("Ja saves") << true << BoxAnswer::Yes << "" << true << QByteArray("alt neu");
        QTest::newRow("Nein discards") << true << BoxAnswer::No << "" << true << QByteArray("alt");
        QTest::newRow("Abbrechen keeps")
            << true << BoxAnswer::Cancel << "" << false << QByteArray("alt");
        QTest::newRow("box closed keeps")
            << true << BoxAnswer::Closed << "" << false << QByteArray("alt");
        // A new document starts with the skeleton, so the saved file is that text followed by the
        // typed " neu".
        QTest::newRow("untitled, Ja through the dialog")
            << false << BoxAnswer::Yes << "neu.htm" << true << QByteArray(kHtmlSkeleton) + " neu";
        // Cancelling the save dialog counts as cancelling the close: the window stays and no file
        // appears, which is compared as "<missing>".
        QTest::newRow("untitled, Ja, dialog cancelled")
            << false << BoxAnswer::Yes << "" << false << QByteArray("<missing>");
        QTest::newRow("untitled, Nein")
            << false << BoxAnswer::No << "" << true << QByteArray("<missing>");
    }
    void closingAChangedDocument() {
        QFETCH(bool, named);
        QFETCH(BoxAnswer, answer);
        QFETCH(QString, saveAs);
        QFETCH(bool, closes);
        QFETCH(QByteArray, file);
        EditorFixture editor;
        // The QPointer turns null once the window is deleted, which is how the test tells a closed
        // window from one that stayed.
        QPointer<TForm1> document = changedDocument(editor, named);
        // Read before close(), since the document may be gone afterwards.
        const QString caption = document->caption();
        const QString path = named ? caption : dir.filePath("neu.htm");
        // The row that saves through the dialog leaves neu.htm behind, and the later untitled rows
        // expect it to be missing.
        QFile::remove(dir.filePath("neu.htm"));
        editor.questions.boxAnswers = {answer};
        // Only an untitled document answered with Ja reaches the save dialog. An empty saveAs
        // becomes nullopt, the cancelled dialog, instead of a path.
        if (!named && answer == BoxAnswer::Yes)
            editor.questions.fileAnswers = {saveAs.isEmpty() ? std::nullopt
                                                             : std::optional(dir.filePath(saveAs))};
        document->close();
        QCOMPARE(editor.questions.boxes.size(), 1);
        verifyQuestion(editor, 0, caption);
        // A window that deletes itself later does so through a posted event, and no event loop
        // runs here to deliver it. Without this call the pointer would still be set for rows that
        // close.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(document.isNull(), closes);
        QCOMPARE(readFile(path), file);
        QVERIFY(editor.questions.unexpected.isEmpty());
        // A window that stayed must still count as changed, or the next close would drop the text
        // silently. The isNull comparison above returns on failure, so document is not null here.
        if (!closes)
            QVERIFY(document->document()->isModified());
    }

    void failedSaveKeepsTheWindow() {
        EditorFixture editor;
        QPointer<TForm1> document = editor.newDocument();
        QTest::keyClicks(document->Memo1, "x");
        editor.questions.boxAnswers = {BoxAnswer::Yes};
        // The folder "fehlt" is not created by any test, so writing there fails.
        editor.questions.fileAnswers = {dir.filePath("fehlt/seite.htm")};
        document->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!document.isNull());
        // First the question about the changes, then the message about the failed save.
        QCOMPARE(editor.questions.boxes.size(), 2);
        QCOMPARE(editor.questions.boxes[1].text,
                 QString("Kann Datei %1 nicht erstellen.").arg(dir.filePath("fehlt/seite.htm")));
        // The failed path must not become the document's name.
        QCOMPARE(document->caption(), QString("unbenannt"));
    }

    // Unchanged ones close silently: new, opened, saved, or undone to the
    // state of the last save.
    void unchangedDocumentClosesWithoutQuestion() {
        EditorFixture editor;
        QPointer<TForm1> fresh = editor.newDocument();
        QPointer<TForm1> undone = changedDocument(editor, true);
        // Saves the document opened last, so "alt neu" becomes the unchanged state, not the "alt"
        // it was opened with.
        editor.choose("FileSaveItem");
        QTest::keyClicks(undone->Memo1, "!");
        // Must take back only the "!". If the undo step also held " neu", the text would return to
        // "alt", which differs from the saved state, and closing would ask.
        QTest::keyClick(undone->Memo1, Qt::Key_Z, Qt::ControlModifier);
        fresh->close();
        undone->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(fresh.isNull());
        QVERIFY(undone.isNull());
        QVERIFY(editor.questions.boxes.isEmpty());
    }

    // "&Beenden" confirms first, then asks for each changed document.
    void exitAsksForEveryChangedDocument_data() {
        QTest::addColumn<QList<BoxAnswer>>("answers");
        QTest::addColumn<int>("questions");
        QTest::addColumn<bool>("ends");
        QTest::addColumn<QByteArray>("file");
        using A = BoxAnswer;
        // The first answer goes to the confirmation, the rest to the changed documents in the
        // order they were opened: the named one, then the untitled one.
        QTest::newRow("confirmation Nein") << QList<A>{A::No} << 1 << false << QByteArray("alt");
        QTest::newRow("Ja, then Abbrechen")
            << QList<A>{A::Yes, A::Cancel} << 2 << false << QByteArray("alt");
        QTest::newRow("Ja, Ja saves, then Nein")
            << QList<A>{A::Yes, A::Yes, A::No} << 3 << true << QByteArray("alt neu");
        // Abbrechen at the second document stops the whole exit, although the first was already
        // answered with Nein.
        QTest::newRow("Ja, Nein, then Abbrechen")
            << QList<A>{A::Yes, A::No, A::Cancel} << 3 << false << QByteArray("alt");
    }
    void exitAsksForEveryChangedDocument() {
        QFETCH(QList<BoxAnswer>, answers);
        QFETCH(int, questions);
        QFETCH(bool, ends);
        QFETCH(QByteArray, file);
        EditorFixture editor;
        TForm1* named = changedDocument(editor, true);
        const QString path = named->caption();
        editor.newDocument(); // unchanged: no question
        changedDocument(editor, false);
        editor.questions.boxAnswers.assign(answers.begin(), answers.end());
        // Delayed so that the command runs inside exec(); quitting before the loop has started
        // would have no effect.
        QTimer::singleShot(0, [&] { editor.choose("FileExitItem"); });
        // Still running when the loop has not ended by then.
        QTimer::singleShot(500, [] { QApplication::exit(1); });
        // A normal quit returns 0 and the 500 ms timer returns 1, so the exit code shows which of
        // them ended the loop.
        QCOMPARE(QApplication::exec() == 0, ends);
        QCOMPARE(editor.questions.boxes.size(), questions);
        QCOMPARE(editor.questions.boxes[0].text, QString("Tagwright wirklich beenden?"));
        // Box 0 is the confirmation. With three questions, box 1 names the file and box 2 the
        // untitled document; the unchanged one gets none.
        for (int i = 1; i < questions; ++i)
            verifyQuestion(editor, i, i == 1 ? path : QString("unbenannt"));
        QCOMPARE(readFile(path), file);
        // Holds for each row: a document answered with Ja or Nein is not removed while a later
        // Abbrechen can still stop the exit.
        QCOMPARE(editor.main->documents().size(), 3);
    }

    void closingTheMainWindowAsks_data() {
        QTest::addColumn<BoxAnswer>("answer");
        QTest::addColumn<QString>("saveAs");
        QTest::addColumn<bool>("closes");
        QTest::newRow("Ja through the dialog") << BoxAnswer::Yes << "haupt.htm" << true;
        QTest::newRow("Ja, dialog cancelled") << BoxAnswer::Yes << "" << false;
        QTest::newRow("Nein") << BoxAnswer::No << "" << true;
        QTest::newRow("Abbrechen") << BoxAnswer::Cancel << "" << false;
        QTest::newRow("box closed") << BoxAnswer::Closed << "" << false;
    }
    void closingTheMainWindowAsks() {
        QFETCH(BoxAnswer, answer);
        QFETCH(QString, saveAs);
        QFETCH(bool, closes);
        EditorFixture editor;
        TForm1* document = changedDocument(editor, false);
        const QString path = dir.filePath("haupt.htm");
        // The first row creates this file, and the later rows check that it does not exist.
        QFile::remove(path);
        editor.questions.boxAnswers = {answer};
        if (answer == BoxAnswer::Yes)
            editor.questions.fileAnswers = {saveAs.isEmpty() ? std::nullopt
                                                             : std::optional(dir.filePath(saveAs))};
        // close() returns whether the window accepted closing, so a kept document has to make the
        // main window refuse.
        QCOMPARE(editor.main->close(), closes);
        QCOMPARE(editor.main->isVisible(), !closes);
        QCOMPARE(editor.questions.boxes.size(), 1);
        verifyQuestion(editor, 0, "unbenannt");
        QCOMPARE(QFile::exists(path), !saveAs.isEmpty());
        // The raw pointer is used only when the main window stayed open and its document with it.
        if (!closes)
            QVERIFY(document->document()->isModified());
        QVERIFY(editor.questions.unexpected.isEmpty());
    }
};

QTEST_MAIN(TestClosing)
#include "tst_closing.moc"
