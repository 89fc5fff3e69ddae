// Document windows, the current document and the file commands.

#include "character_palette_dialog.h"
#include "codepage.h"
#include "document_form.h"
#include "editor_fixture.h"
#include "file_size_limit.h"
#include "memo_edit.h"
#include "settings_dialog.h"
#include "test_files.h"
#include "whole_text.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs the editor's menu commands on real document windows and checks the text, caption, change
// mark, status field and message boxes, along with the bytes left on disk. A test queues the
// dialog answers in editor.questions and then calls editor.choose(), which uses them up; open()
// wraps this for opening a file. Each test builds its own EditorFixture, while the temporary
// folder is shared by the whole class. A test that reuses a file name or lists the folder must
// therefore allow for what others left there.
class TestDocuments : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

    QString status(EditorFixture& editor) {
        return editor.main->findChild<QLabel*>("Panel1")->text();
    }

    // A click into the window's text, as the user makes it.
    static void clickInto(TForm1* document) {
        QTest::mouseClick(document->Memo1->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    }

    // The answer must be queued before the command, which asks for the file at once. What comes
    // back is the current document: after a failed open that is an untitled window with the
    // skeleton, as openFailures() checks.
    TForm1* open(EditorFixture& editor, const QString& path) {
        editor.questions.fileAnswers.push_back(path);
        editor.choose("FileOpenItem");
        return editor.main->CurrentDocument();
    }

private slots:
    void newDocumentGetsSkeletonOpenedOneNot() {
        EditorFixture editor;
        TForm1* document = editor.newDocument();
        QCOMPARE(document->caption(), QString("unbenannt"));
        QCOMPARE(document->Memo1->text(), QString(kHtmlSkeleton));
        QCOMPARE(document->Memo1->document()->blockCount(), 9);
        QCOMPARE(document->Memo1->textCursor().position(), 0);
        QVERIFY(status(editor).isEmpty());

        const QString path = dir.filePath("seite.htm");
        writeFile(path, "<P>Hallo</P>");
        TForm1* opened = open(editor, path);
        QCOMPARE(opened->Memo1->text(), QString("<P>Hallo</P>"));
        QCOMPARE(opened->caption(), path);
        QVERIFY(status(editor).isEmpty());

        // With CheckBox2 off a new document starts empty. The setting counts when the window is
        // made, so it is changed before newDocument().
        editor.main->TabbedNotebookDlg->CheckBox2->setChecked(false);
        QVERIFY(editor.newDocument()->Memo1->text().isEmpty());
    }

    // A document nobody has typed into shows no change mark and closes
    // without a question, whether it is new or opened, empty or not.
    void untouchedDocumentIsNotMarkedChanged_data() {
        QTest::addColumn<bool>("skeleton");
        QTest::addColumn<QByteArray>("file"); // empty: "&Neu"
        QTest::newRow("new with skeleton") << true << QByteArray();
        QTest::newRow("new without skeleton") << false << QByteArray();
        QTest::newRow("opened empty file") << false << QByteArray("leer.htm");
        QTest::newRow("opened empty file, skeleton on") << true << QByteArray("leer.htm");
        QTest::newRow("opened page") << false << QByteArray("seite.htm");
    }
    void untouchedDocumentIsNotMarkedChanged() {
        QFETCH(bool, skeleton);
        QFETCH(QByteArray, file);
        EditorFixture editor;
        editor.main->TabbedNotebookDlg->CheckBox2->setChecked(skeleton);
        TForm1* document;
        if (file.isEmpty()) {
            document = editor.newDocument();
        } else {
            const QString path = dir.filePath(file);
            writeFile(path, file == "leer.htm" ? QByteArray() : QByteArray("<P>Hallo</P>"));
            document = open(editor, path);
        }
        QVERIFY(document);
        QCoreApplication::processEvents();
        QVERIFY(!document->Memo1->document()->isModified());
        QVERIFY(!document->isWindowModified());
        // The window is deleted through a posted event, and processEvents() does not run deferred
        // deletes outside an event loop. sendPostedEvents() forces it, and the QPointer turns null
        // once the window is gone.
        QPointer<TForm1> closed = document;
        document->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(closed.isNull());
        QVERIFY(editor.questions.boxes.isEmpty());
    }

    // An edit that would pass 32758 bytes is refused whole, and the status
    // field says why until the next command.
    void refusedEditSaysWhy_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("typed") << "typed";
        QTest::newRow("pasted") << "pasted";
        QTest::newRow("inserted") << "inserted";
    }
    void refusedEditSaysWhy() {
        QFETCH(QString, how);
        const QString note = "Nicht eingefügt: über 32 KB";
        EditorFixture editor;
        MemoEdit* memo = editor.newDocument()->Memo1;
        // One byte below the limit of 32758: the "y" fills it to the last byte and is accepted, so
        // anything further is too much. "z" would make 32759 bytes, "zz" 32760 and the "<HR>" of
        // Balken1 32762.
        const QString full(MemoEdit::MaxBytes - 1, 'x');
        memo->setText(full);
        memo->moveCursor(QTextCursor::End);
        QTest::keyClicks(memo, "y");
        QVERIFY(status(editor).isEmpty());
        if (how == "typed") {
            QTest::keyClicks(memo, "z");
        } else if (how == "pasted") {
            QApplication::clipboard()->setText("zz");
            QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
        } else {
            editor.choose("Balken1");
        }
        QCOMPARE(memo->text(), full + "y");
        QCOMPARE(status(editor), note);
        QVERIFY(showsWholeText(editor.main->findChild<QLabel*>("Panel1")));
        // Selecting all changes no text, so it is the next command itself that clears the note,
        // not a successful edit.
        editor.choose("Allesauswhlen1");
        QVERIFY(status(editor).isEmpty());
    }

    // The note of a refused edit goes when its window is closed.
    void refusedEditNoteGoesWithItsWindow() {
        EditorFixture editor;
        TForm1* document = editor.newDocument();
        MemoEdit* memo = document->Memo1;
        memo->setText(QString(MemoEdit::MaxBytes, 'x'));
        memo->moveCursor(QTextCursor::End);
        QTest::keyClicks(memo, "z");
        QCOMPARE(status(editor), QString("Nicht eingefügt: über 32 KB"));
        // With the change mark cleared, close() has nothing to ask about and the window really
        // goes.
        memo->document()->setModified(false);
        document->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(editor.main->documents().isEmpty());
        QVERIFY(status(editor).isEmpty());
    }

    void settingsReachOnlyLaterDocuments() {
        EditorFixture editor;
        TForm1* before = editor.newDocument();
        TTabbedNotebookDlg* settings = editor.main->TabbedNotebookDlg;
        // Unchecking CheckBox1 turns wrapping off, and SpeedButton2Click() takes the queued font.
        // Both reach only windows made afterwards: the first keeps WidgetWidth and 13 pixels, the
        // second gets NoWrap and 20.
        settings->CheckBox1->setChecked(false);
        QFont font("Courier");
        font.setPixelSize(20);
        editor.questions.fontAnswers = {font};
        settings->SpeedButton2Click();
        TForm1* after = editor.newDocument();
        QCOMPARE(before->Memo1->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        QCOMPARE(after->Memo1->lineWrapMode(), QPlainTextEdit::NoWrap);
        QCOMPARE(before->Memo1->font().pixelSize(), 13);
        QCOMPARE(after->Memo1->font().pixelSize(), 20);
    }

    // The commands act on the window the user works in: clicked into,
    // chosen, or just made.
    void commandsActOnTheActiveDocument() {
        EditorFixture editor;
        const QString a = dir.filePath("a.htm"), b = dir.filePath("b.htm");
        writeFile(a, "A");
        writeFile(b, "B");
        TForm1* first = open(editor, a);
        TForm1* second = open(editor, b);
        QCOMPARE(editor.main->CurrentDocument(), second);
        // The window opened last is current, so the click has to change the target. It also sets
        // the cursor before the "A", which is why the saved text is "typed A".
        clickInto(first);
        QTest::keyClicks(first->Memo1, "typed ");
        editor.choose("FileSaveItem");
        QCOMPARE(readFile(a), QByteArray("typed A"));
        QCOMPARE(readFile(b), QByteArray("B"));

        clickInto(second);
        second->Memo1->moveCursor(QTextCursor::End);
        editor.choose("Balken1");
        QCOMPARE(second->Memo1->text(), QString("B<HR>"));
        QCOMPARE(first->Memo1->text(), QString("typed A"));

        // A window chosen through the window list counts as well.
        editor.main->mdiArea()->setActiveSubWindow(first);
        editor.choose("Allesauswhlen1");
        QCOMPARE(first->Memo1->selText(), QString("typed A"));
        QCOMPARE(second->Memo1->selLength(), qsizetype(0));
    }

    void toolWindowInFrontKeepsTheTarget() {
        EditorFixture editor;
        TForm1* first = editor.newDocument();
        TForm1* second = editor.newDocument();
        // The older window is made current, so falling back to the newest one would put the tag
        // into the wrong text and be noticed.
        clickInto(first);
        first->Memo1->setText("");
        second->Memo1->setText("");
        QWidget* palette = editor.main->BtnBottomDlg2;
        palette->show();
        palette->activateWindow();
        // Activation goes through the window system and can arrive later, so the test waits for it
        // before asking for the current document.
        QTRY_VERIFY(palette->isActiveWindow());
        QCOMPARE(editor.main->CurrentDocument(), first);
        editor.main->InsertTag("&auml;");
        QCOMPARE(first->Memo1->text(), QString("&auml;"));
        QVERIFY(second->Memo1->text().isEmpty());
        palette->hide();
    }

    // Closing the current window hands over to the one active before it.
    void closingHandsOverToTheWindowActiveBefore() {
        EditorFixture editor;
        TForm1* first = editor.newDocument();
        TForm1* second = editor.newDocument();
        TForm1* third = editor.newDocument();
        // The windows have now been active in the order first, second, third, first, third.
        // Closing third must lead to first, though second was made just before third; closing
        // first then leads to second.
        clickInto(first);
        clickInto(third);
        third->close();
        QCOMPARE(editor.main->CurrentDocument(), first);
        first->close();
        QCOMPARE(editor.main->CurrentDocument(), second);
        editor.choose("Allesauswhlen1");
        QCOMPARE(second->Memo1->selText(), QString(kHtmlSkeleton));
        second->close();
        QCOMPARE(editor.main->CurrentDocument(), nullptr);
        QVERIFY(editor.questions.unexpected.isEmpty());
    }

    void saveUntitledThenSaveAgainWithoutDialog() {
        EditorFixture editor;
        TForm1* document = editor.newDocument();
        const QString path = dir.filePath("neu");
        editor.questions.fileAnswers = {std::nullopt};
        editor.choose("FileSaveItem");
        QCOMPARE(document->caption(), QString("unbenannt"));
        QVERIFY(!QFile::exists(path));
        QVERIFY(status(editor).isEmpty());

        editor.questions.fileAnswers = {path};
        editor.choose("FileSaveItem");
        // The cancelled dialog counts too, hence two. The count must still be two after the next
        // save, which shows that a named document is saved without asking.
        QCOMPARE(editor.questions.fileDialogs.size(), 2);
        QCOMPARE(editor.questions.fileDialogs.last().mode, FileDialogRequest::Mode::Save);
        QCOMPARE(editor.questions.fileDialogs.last().filters.size(), 2);
        QCOMPARE(editor.questions.fileDialogs.last().filters[0].description,
                 QString("HyperText Dateien"));
        QCOMPARE(editor.questions.fileDialogs.last().filters[1].pattern, QString("*.TXT"));
        // Typed without extension, kept as typed.
        QCOMPARE(document->caption(), path);
        QCOMPARE(readFile(path), QByteArray(kHtmlSkeleton));

        document->Memo1->setText("zweiter Stand");
        editor.choose("FileSaveItem");
        QCOMPARE(editor.questions.fileDialogs.size(), 2);
        QCOMPARE(readFile(path), QByteArray("zweiter Stand"));
        QVERIFY(status(editor).isEmpty());
        QVERIFY(editor.questions.unexpected.isEmpty());

        // Save as always asks, and offers the name chosen last.
        const QString other = dir.filePath("anders.htm");
        editor.questions.fileAnswers = {other};
        editor.choose("FileSaveAsItem");
        QCOMPARE(editor.questions.fileDialogs.last().initialFile, path);
        QCOMPARE(document->caption(), other);
        QCOMPARE(readFile(other), QByteArray("zweiter Stand"));
    }

    void lineEndsBecomeCrLfAndBytesSurvive() {
        EditorFixture editor;
        const QString path = dir.filePath("lf.htm");
        // Three kinds of line end in 16 bytes: 5 for "eins" with LF, 5 for "zwei" with CR, 6 for
        // "drei" with CR LF. The 254 byte values other than CR and LF follow in one line, so the
        // text has 4 blocks.
        QByteArray bytes = "eins\nzwei\rdrei\r\n";
        for (int b = 0; b < 256; ++b)
            if (b != '\r' && b != '\n')
                bytes.append(static_cast<char>(b));
        writeFile(path, bytes);
        TForm1* document = open(editor, path);
        QCOMPARE(document->Memo1->document()->blockCount(), 4);
        document->Memo1->moveCursor(QTextCursor::End);
        // 0x142 is 322 in decimal, which is the number in the character reference "&#322;" that
        // the save writes in its place.
        QKeyEvent typed(QEvent::KeyPress, 0, Qt::NoModifier, QString(QChar(0x142)));
        QApplication::sendEvent(document->Memo1, &typed); // not in the code page
        editor.choose("FileSaveItem");
        // mid(16) drops the part with the mixed line ends; the rest must come back byte for byte,
        // NUL and control characters included.
        QByteArray expected = "eins\r\nzwei\r\ndrei\r\n" + bytes.mid(16) + "&#322;";
        QCOMPARE(readFile(path), expected);
    }

    void openFailures_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing") << QByteArray() << false << "Kann Datei %1 nicht öffnen.";
        QTest::newRow("too large")
            << QByteArray(MemoEdit::MaxBytes + 1, 'x') << true << "Text ist größer als 32 KB.";
        QTest::newRow("too large with line ends")
            << QByteArray(MemoEdit::MaxBytes - 1, 'x') + "\n\n"
            << true << "Text ist größer als 32 KB.";
    }
    void openFailures() {
        QFETCH(QByteArray, content);
        QFETCH(bool, exists);
        QFETCH(QString, message);
        EditorFixture editor;
        const QString path = dir.filePath("kaputt.htm");
        // All rows use the same path, so a file left by another row would make the missing one
        // exist.
        QFile::remove(path);
        if (exists)
            writeFile(path, content);
        TForm1* document = open(editor, path);
        QCOMPARE(editor.questions.boxes.size(), 1);
        const MessageBoxRequest box = editor.questions.boxes.first();
        QCOMPARE(box.caption, QString("Tagwright"));
        QCOMPARE(box.icon, BoxIcon::Stop);
        // Only one of the two texts has a place for the path; arg() on a text without "%1" prints
        // a warning.
        QCOMPARE(box.text, message.contains("%1") ? message.arg(path) : message);
        QCOMPARE(document->caption(), QString("unbenannt"));
        QCOMPARE(document->Memo1->text(), QString(kHtmlSkeleton));
        QVERIFY(status(editor).isEmpty());
    }

    // Nothing but a regular file is read: no device, FIFO or directory can
    // hang the editor or make it grow without bound.
    void onlyRegularFilesOpen_data() {
        QTest::addColumn<QString>("path");
        // /dev/zero never reaches an end, and opening a FIFO for reading normally blocks until
        // someone opens it for writing. An editor that read them like files would hang here.
        QTest::newRow("endless device") << "/dev/zero";
        QTest::newRow("fifo") << "fifo";
        QTest::newRow("directory") << ".";
    }
    void onlyRegularFilesOpen() {
        QFETCH(QString, path);
        if (path == "fifo") {
            path = dir.filePath("fifo");
            // mkfifo() fails on a name that exists, so a leftover is cleared first.
            QFile::remove(path);
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else if (path == ".") {
            path = dir.path();
        }
        EditorFixture editor;
        TForm1* document = open(editor, path);
        QCOMPARE(editor.questions.boxes.size(), 1);
        QCOMPARE(editor.questions.boxes.first().text,
                 QString("Kann Datei %1 nicht öffnen.").arg(path));
        QCOMPARE(document->caption(), QString("unbenannt"));
        QVERIFY(!document->document()->isModified());
    }

    // The caption names the file; the mark beside it shows unsaved changes,
    // and goes when the text is undone to the state of the last save.
    void captionAndModifiedMark() {
        EditorFixture editor;
        TForm1* document = editor.newDocument();
        QCOMPARE(document->caption(), QString("unbenannt"));
        QVERIFY(!document->isWindowModified());
        QTest::keyClicks(document->Memo1, "a");
        QVERIFY(document->isWindowModified());
        QVERIFY(document->document()->isModified());
        // Qt shows the change mark where the title has "[*]", so the placeholder stands in
        // windowTitle() whether or not the text is changed; isWindowModified() tells which.
        QCOMPARE(document->windowTitle(), QString("unbenannt[*]"));

        // The name has a "[*]" of its own, which Qt takes literally only when doubled. The title
        // then ends in "marke[*][*].htm[*]"; below, replace() makes that "marke[*].htm[*]", and
        // chopped(3) takes off the placeholder at the end.
        const QString path = dir.filePath("marke[*].htm");
        editor.questions.fileAnswers = {path};
        editor.choose("FileSaveItem");
        QCOMPARE(document->caption(), path);
        QVERIFY(!document->isWindowModified());
        // A "[*]" of the name itself is no mark.
        QCOMPARE(document->windowTitle().replace("[*][*]", "[*]").chopped(3), path);

        QTest::keyClicks(document->Memo1, "b");
        QVERIFY(document->isWindowModified());
        // Undo takes back the "b" alone. Typing before and after the save has to be two undo
        // steps, or this would also remove the "a" that is in the file.
        QTest::keyClick(document->Memo1, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(!document->isWindowModified());
        QCOMPARE(readFile(path), "a" + QByteArray(kHtmlSkeleton));
        // Undone past the save: changed again.
        QTest::keyClick(document->Memo1, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(document->Memo1->text(), QString(kHtmlSkeleton));
        QVERIFY(document->isWindowModified());
    }

    // A file with a second name stays one file with two names.
    void savingKeepsHardLinks() {
        EditorFixture editor;
        const QString path = dir.filePath("zwei-namen.htm");
        const QString other = dir.filePath("anderer-name.htm");
        // link() fails if the new name exists already, so both names are cleared first.
        QFile::remove(path);
        QFile::remove(other);
        writeFile(path, "alt");
        QVERIFY(::link(QFile::encodeName(path).constData(), QFile::encodeName(other).constData()) ==
                0);
        TForm1* document = open(editor, path);
        QTest::keyClicks(document->Memo1, "neu ");
        editor.choose("FileSaveItem");
        // Both names still lead to the same file. A save that wrote a new file and renamed it over
        // path would leave "alt" under the other name.
        QCOMPARE(readFile(other), QByteArray("neu alt"));
        QVERIFY(editor.questions.boxes.isEmpty());
    }

    // A file the user may write, in a folder the user may not write to,
    // saved through "&Speichern". Root may write everywhere, so as root the
    // save runs in a child process as the user "nobody".
    void savingInAFolderWithoutWritePermission() {
        constexpr uid_t nobody = 65534;
        const bool root = ::geteuid() == 0;
        const QString folder = dir.filePath("gesperrt");
        const QString path = folder + "/seite.htm";
        writeFile(path, "alter Inhalt");
        EditorFixture editor;
        TForm1* document = open(editor, path);
        QTest::keyClicks(document->Memo1, "neu: ");
        // The file is given to nobody, who may then write it. QTemporaryDir makes its folder for
        // the owner alone, so that has to be opened up before another user can reach the file
        // below it.
        if (root) {
            QCOMPARE(::chown(QFile::encodeName(path).constData(), nobody, nobody), 0);
            QCOMPARE(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
        }
        // Read and search only: no file can be made, renamed or deleted in the folder, so the save
        // has to write into the existing one. The last chmod() gives the right back so that the
        // temporary folder can be emptied.
        QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0555), 0);
        // Without root there is no fork, and the 0 sends the test itself into the child's branch.
        // With root, the child has its own copy of the editor with the unsaved text.
        const pid_t child = root ? ::fork() : 0;
        QVERIFY(child >= 0);
        if (child == 0) {
            // The group goes first: after setuid() the process no longer has the right to change
            // it.
            const bool dropped = !root || (::setgid(nobody) == 0 && ::setuid(nobody) == 0);
            editor.choose("FileSaveItem");
            const bool saved = editor.questions.boxes.isEmpty() && !document->isWindowModified();
            // The child reports through its exit status. _exit() ends it without running
            // destructors, which could remove the temporary folder while the parent still needs
            // it.
            if (root)
                ::_exit(dropped && saved ? 0 : 1);
            QVERIFY(saved);
        } else {
            int status = 0;
            QCOMPARE(::waitpid(child, &status, 0), child);
            QVERIFY(WIFEXITED(status));
            QCOMPARE(WEXITSTATUS(status), 0);
        }
        QCOMPARE(readFile(path), QByteArray("neu: alter Inhalt"));
        // Hidden files are listed as well, so a temporary file left beside the page would be
        // found.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"seite.htm"});
        ::chmod(QFile::encodeName(folder).constData(), 0755);
    }

    void largestFileOpens() {
        EditorFixture editor;
        const QString path = dir.filePath("gross.htm");
        // Exactly at the limit, the counterpart to the MaxBytes + 1 row in openFailures_data().
        // There are no line ends, so nothing grows when they become CR LF.
        writeFile(path, QByteArray(MemoEdit::MaxBytes, 'x'));
        QCOMPARE(open(editor, path)->Memo1->byteLength(), MemoEdit::MaxBytes);
        QVERIFY(editor.questions.boxes.isEmpty());
    }

    void ctrlF4ClosesTheDocumentWindow() {
        EditorFixture editor;
        TForm1* document = editor.newDocument();
        QPointer<TForm1> watched(document);
        editor.main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(editor.main.get()));
        document->Memo1->setFocus();
        QTest::keyClick(document->Memo1, Qt::Key_F4, Qt::ControlModifier);
        // QTRY_VERIFY runs events while it waits, deferred deletes among them, so no
        // sendPostedEvents() is needed here.
        QTRY_VERIFY(watched.isNull());
        QCOMPARE(editor.main->CurrentDocument(), nullptr);
        QVERIFY(!editor.menuItem("EditMenu")->isEnabled());
    }

    void cancelledOpenMakesNoWindow() {
        EditorFixture editor;
        editor.questions.fileAnswers = {std::nullopt};
        editor.choose("FileOpenItem");
        QCOMPARE(editor.main->documents().size(), 0);
    }

    void failedSaveKeepsOldFileAndCaption() {
        EditorFixture editor;
        const QString path = dir.filePath("alt.htm");
        writeFile(path, "alter Inhalt");
        TForm1* document = open(editor, path);
        document->Memo1->setText("ein neuer, viel längerer Inhalt");
        {
            // The new text has 31 characters, so a limit of 16 breaks the write off partway. A
            // save that just emptied the file and wrote into it would lose the old text. The block
            // ends the limit before the checks and the second save.
            FileSizeLimit fullDisk(16); // the disk fills up halfway through
            editor.choose("FileSaveItem");
        }
        QCOMPARE(readFile(path), QByteArray("alter Inhalt"));
        // The folder is shared, so filter() keeps only names that contain "alt.htm". A partial
        // copy with that in its name would show up as a second entry.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).filter("alt.htm"),
                 QStringList({"alt.htm"}));
        QCOMPARE(editor.questions.boxes.size(), 1);
        QCOMPARE(editor.questions.boxes.first().text,
                 QString("Kann Datei %1 nicht erstellen.").arg(path));
        QCOMPARE(document->caption(), path);
        // A failed save leaves its note in the field, while a successful one leaves the field
        // empty, as saveUntitledThenSaveAgainWithoutDialog() checks.
        QCOMPARE(status(editor), QString("Speichere Datei..."));

        // A name in a directory that does not exist cannot be created either.
        TForm1* untitled = editor.newDocument();
        const QString nowhere = dir.filePath("fehlt/seite.htm");
        editor.questions.fileAnswers = {nowhere};
        editor.choose("FileSaveItem");
        QCOMPARE(editor.questions.boxes.last().text,
                 QString("Kann Datei %1 nicht erstellen.").arg(nowhere));
        QCOMPARE(untitled->caption(), QString("unbenannt"));
    }

    void editCommandsUseTheClipboard() {
        EditorFixture editor;
        TForm1* document = editor.newDocument();
        // Each step builds on the one before: cutting the first five characters leaves " Welt",
        // pasting at the end gives " WeltHallo", and copying the first five then replaces "Hallo"
        // in the clipboard with " Welt".
        document->Memo1->setText("Hallo Welt");
        document->Memo1->setSel(0, 5);
        editor.choose("EditCutItem");
        QCOMPARE(document->Memo1->text(), QString(" Welt"));
        document->Memo1->moveCursor(QTextCursor::End);
        editor.choose("EditPasteItem");
        QCOMPARE(document->Memo1->text(), QString(" WeltHallo"));
        document->Memo1->setSel(0, 5);
        editor.choose("EditCopyItem");
        QCOMPARE(QGuiApplication::clipboard()->text(), QString(" Welt"));
    }
};

QTEST_MAIN(TestDocuments)
#include "tst_documents.moc"
