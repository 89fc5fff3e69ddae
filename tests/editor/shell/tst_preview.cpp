// "Dokument&vorschau": saving the document, the browser path test, the
// warning and the start of the browser with the document's file name.

#include "document_form.h"
#include "editor_fixture.h"
#include "memo_edit.h"
#include "settings_dialog.h"
#include "test_files.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

namespace {

const char kWarning[] =
    "Achtung: Sie haben keine gültigen Browser (z.B. Netscape) zum Betrachten gewählt!";

// One start of the stub browser: the path it was started as and its
// arguments.
struct BrowserCall {
    // Holds the script's $0, so a browser given as a bare name shows up here as the file that was
    // really found.
    QString program;
    QStringList arguments;
};

} // namespace

// Checks the preview with real processes. The stub browsers are made once in a temporary directory
// that lasts for the whole run, and each start appends a block to the file record(). That file is
// removed before each row, and calls() turns its blocks back into BrowserCall values. The user's
// part is played by answers queued in editor.questions before the button is clicked.
class TestPreview : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    // A stub browser whose path is 200 characters long.
    QString longBrowser;

    QString record() const { return dir.filePath("aufrufe.txt"); }

    // A browser that records how it was started, one block per start.
    void makeStubBrowser(const QString& path, QFile::Permissions permissions) {
        // arg() replaces only the numbered %1, so the %s markers reach the shell's printf
        // untouched. The braces send all the output of one start through a single append to the
        // record.
        writeFile(path, QString("#!/bin/sh\n"
                                "{ printf 'program %s\\n' \"$0\"\n"
                                "  for a in \"$@\"; do printf 'argument %s\\n' \"$a\"; done\n"
                                "  printf 'end\\n'; } >> '%1'\n")
                            .arg(record())
                            .toUtf8());
        // Set explicitly, because one stub must lack the execute right while the others need it.
        QVERIFY(QFile::setPermissions(path, permissions));
    }

    // Counts a start only once its "end" line is there. The caller can therefore poll while the
    // stub is still writing without seeing half a list of arguments.
    QList<BrowserCall> calls() const {
        QList<BrowserCall> result;
        const QString text = QString::fromUtf8(readFile(record()));
        // The text that stands for an absent file: no browser has been started yet.
        if (text == "<missing>")
            return result;
        BrowserCall call;
        // mid(8) and mid(9) cut off "program " and "argument " with their blank. At "end" the
        // finished call is moved to the result and replaced by an empty one for the next block.
        for (const QString& line : text.split('\n', Qt::SkipEmptyParts)) {
            if (line.startsWith("program "))
                call.program = line.mid(8);
            else if (line.startsWith("argument "))
                call.arguments.append(line.mid(9));
            else if (line == "end")
                result.append(std::exchange(call, BrowserCall()));
        }
        return result;
    }

    // Replaces "@" by the test directory.
    QString inDir(QString path) const { return path.replace('@', dir.path()); }

    static QString status(EditorFixture& editor) {
        return editor.main->findChild<QLabel*>("Panel1")->text();
    }

private slots:
    // Runs once, before all the rows, and prepares the stubs they share.
    void initTestCase() {
        const QFile::Permissions executable =
            QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
        makeStubBrowser(dir.filePath("bin/stubbrowser"), executable);
        makeStubBrowser(dir.filePath("bin/.versteckt"), executable);
        makeStubBrowser(dir.filePath("bin/ohne-recht"), QFile::ReadOwner | QFile::WriteOwner);
        // A browser path of 200 characters.
        QString longDirectory = dir.path() + "/lang";
        // "/stubbrowser" has 12 characters, so the directory must have 188. The loop adds 12 at a
        // time until that length is reached or passed, and truncate() then cuts it to exactly 188.
        while (longDirectory.size() < 200 - 12)
            longDirectory += "/verzeichnis";
        longDirectory.truncate(200 - 12);
        longBrowser = longDirectory + "/stubbrowser";
        makeStubBrowser(longBrowser, executable);
        QCOMPARE(longBrowser.size(), 200);
        // Put in front of the old PATH, so the bare name "stubbrowser" finds the stub here before
        // any other program of that name.
        qputenv("PATH", dir.filePath("bin").toLocal8Bit() + ":" + qgetenv("PATH"));
    }

    // Otherwise the starts of earlier rows would be counted and the wait for exactly one call
    // would fail.
    void init() { QFile::remove(record()); }

    void preview_data() {
        QTest::addColumn<QString>("browser");
        // The name given in the save dialog; empty: the dialog is cancelled.
        QTest::addColumn<QString>("saveAs");
        QTest::addColumn<bool>("warned");
        // What the user picks with "..." in the settings dialog after the
        // warning; empty: nothing.
        QTest::addColumn<QString>("picked");
        // The program that starts, empty for none.
        QTest::addColumn<QString>("started");

        const QString stub = "@/bin/stubbrowser";
        QTest::newRow("browser set, page saved") << stub << "@/seite.htm" << false << "" << stub;
        // The browser is set without a directory, but the start is expected from its full path.
        QTest::newRow("bare name found in PATH") << "stubbrowser"
                                                 << "@/seite.htm" << false << "" << stub;
        QTest::newRow("empty path, browser picked") << ""
                                                    << "@/seite.htm" << true << stub << stub;
        QTest::newRow("directory, browser picked") << "@/bin"
                                                   << "@/seite.htm" << true << stub << stub;
        QTest::newRow("directory, nothing picked") << "@/bin"
                                                   << "@/seite.htm" << true << ""
                                                   << "";
        QTest::newRow("no execute permission") << "@/bin/ohne-recht"
                                               << "@/seite.htm" << true << ""
                                               << "";
        // This stub may be executed, so its leading dot is the only thing that sets it apart from
        // the one that is accepted.
        QTest::newRow("hidden file") << "@/bin/.versteckt"
                                     << "@/seite.htm" << true << stub << stub;
        QTest::newRow("not found in PATH") << "fehltbrowser"
                                           << "@/seite.htm" << true << ""
                                           << "";
        // Cancelling the save does not stop the preview: the browser still starts and gets the
        // name "unbenannt".
        QTest::newRow("save dialog cancelled") << stub << "" << false << "" << stub;
        // The name must arrive as one argument. If a shell took it apart, the quotes would vanish
        // and the text after the semicolon would run as a command.
        QTest::newRow("blanks, quotes and a semicolon")
            << stub << "@/eine \"Seite\"; touch boese.htm" << false << "" << stub;
        // The directory, a slash, the repeated letter and ".htm" make 100 characters together.
        // With a directory of 30 characters that is 30 + 1 + 65 + 4.
        const QString longCaption =
            dir.filePath(QString("s").repeated(100 - dir.path().size() - 1 - 4) + ".htm");
        QCOMPARE(longCaption.size(), 100);
        QTest::newRow("long browser path and caption")
            << longBrowser << longCaption << false << "" << longBrowser;
    }
    void preview() {
        QFETCH(QString, browser);
        QFETCH(QString, saveAs);
        QFETCH(bool, warned);
        QFETCH(QString, picked);
        QFETCH(QString, started);
        // The "@" is replaced only now, because the table is written with short paths. Empty texts
        // stay empty and keep their meaning of "cancelled" or "nothing".
        browser = inDir(browser);
        saveAs = inDir(saveAs);
        started = inDir(started);
        picked = inDir(picked);

        EditorFixture editor;
        TTabbedNotebookDlg* settings = editor.main->TabbedNotebookDlg;
        settings->Edit1->setText(browser);
        TForm1* document = editor.newDocument();
        document->Memo1->setText("<P>Vorschau</P>");
        // Queued first, because saving comes before the browser is tested. The file for "..." is
        // queued later, from inside the settings dialog.
        editor.questions.fileAnswers.push_back(saveAs.isEmpty() ? std::nullopt
                                                                : std::optional<QString>(saveAs));
        QStringList statusDuringDialog;
        if (warned) {
            editor.questions.boxAnswers.push_back(BoxAnswer::Ok);
            // Capturing by reference works because the dialog opens within the click below, while
            // the local variables still exist.
            editor.questions.dialogAnswers.push_back([&](QDialog* dialog) {
                // The status has to be read here: it is empty again by the time the click returns.
                statusDuringDialog.append(status(editor));
                if (!picked.isEmpty()) {
                    editor.questions.fileAnswers.push_back(picked);
                    settings->SpeedButton1Click();
                }
                // Leaves the settings dialog by OK, even if nothing was picked. In that case the
                // path is still unusable and no browser starts.
                settings->BitBtn1Click();
                return dialog->result();
            });
        }

        editor.click("SpeedButton18");

        QVERIFY2(editor.questions.unexpected.isEmpty(),
                 qPrintable(editor.questions.unexpected.join(", ")));
        // One request for saving, plus one if the user picked a browser in the settings.
        QCOMPARE(editor.questions.fileDialogs.size(), 1 + (picked.isEmpty() ? 0 : 1));
        const QString caption = saveAs.isEmpty() ? QString("unbenannt") : saveAs;
        QCOMPARE(document->caption(), caption);
        if (!saveAs.isEmpty())
            QCOMPARE(readFile(saveAs), QByteArray("<P>Vorschau</P>"));
        QCOMPARE(editor.questions.boxes.size(), warned ? 1 : 0);
        if (warned) {
            const MessageBoxRequest& box = editor.questions.boxes.first();
            QCOMPARE(box.caption, QString("Warnung"));
            QCOMPARE(box.text, QString(kWarning));
            QCOMPARE(box.icon, BoxIcon::Exclamation);
            QCOMPARE(box.buttons, BoxButtons::Ok);
            // The settings are opened exactly once, so a second unusable path does not bring the
            // dialog back.
            QCOMPARE(editor.questions.dialogs, QList<QDialog*>{settings});
            QCOMPARE(statusDuringDialog, QStringList{"Starte Browser..."});
        }
        // Holds for every row, including those in which no browser starts.
        QVERIFY(status(editor).isEmpty());
        if (started.isEmpty())
            return;
        // The browser is a separate process and may not have written its record yet, so the test
        // polls for up to 20 seconds.
        QTRY_COMPARE_WITH_TIMEOUT(calls().size(), 1, 20000);
        QCOMPARE(QFileInfo(calls().first().program).absoluteFilePath(), started);
        // Exactly one argument, the document's caption: the full file name, or "unbenannt" after a
        // cancelled save.
        QCOMPARE(calls().first().arguments, QStringList{caption});
    }

    // Unlike a cancelled save, a failed one ends the preview. A usable browser is set, so only the
    // save can be what stops it.
    void failedSaveEndsThePreview() {
        EditorFixture editor;
        editor.main->TabbedNotebookDlg->Edit1->setText(dir.filePath("bin/stubbrowser"));
        editor.newDocument();
        // The directory "fehlt" is never created, so the file cannot be written.
        const QString unwritable = dir.filePath("fehlt/seite.htm");
        editor.questions.fileAnswers.push_back(unwritable);
        editor.questions.boxAnswers.push_back(BoxAnswer::Ok);
        editor.click("SpeedButton18");
        QCOMPARE(editor.questions.boxes.size(), 1);
        QCOMPARE(editor.questions.boxes.first().icon, BoxIcon::Stop);
        QVERIFY(editor.questions.boxes.first().text.contains(unwritable));
        // The browser test is not reached, so the settings dialog must not open.
        QVERIFY(editor.questions.dialogs.isEmpty());
        // The status keeps the step that failed, and the caption stays "unbenannt" because no file
        // was saved.
        QCOMPARE(status(editor), QString("Speichere Datei..."));
        QCOMPARE(editor.main->CurrentDocument()->caption(), QString("unbenannt"));
    }
};

QTEST_MAIN(TestPreview)
#include "tst_preview.moc"
