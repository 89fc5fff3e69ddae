// "In Dateien suchen...": the search over a fixture folder, the dialog,
// cancelling, and the result list opening the files at their hits.

#include "check_results.h"
#include "document.h"
#include "document_form.h"
#include "editor_fixture.h"
#include "find_in_files.h"
#include "find_in_files_dialog.h"
#include "folder_search.h"
#include "folder_search_run.h"
#include "memo_edit.h"
#include "test_files.h"
#include "whole_text.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// The fixture: pages in code page 1252 and in UTF-8, upper-case names, a
// subfolder two deep, a binary file and a file no pattern takes.
struct FixtureFile {
    const char* path;
    // Content with zero bytes is built with an explicit length, as a plain C string would end at
    // the first one. Literals are split, or the next letter is written as \x65, where a hex escape
    // would otherwise swallow a following hex digit.
    QByteArray bytes;
};

// Eight of the nine names fit the default patterns, stil.css does not; bild.htm is skipped as
// binary, which leaves the seven searched files the result heading counts. A new file here shifts
// the expected hits and counts of several tests.
const FixtureFile kFixture[] = {
    {"a.htm", QByteArray("<P>Gr\xFC\xDF\x65 aus K\xF6ln</P>\r\n\tZeile mit Wort\r\n")},
    {"B.HTM", QByteArray("Wort am Anfang\r\n")},
    {"c.html", QByteArray("<p>Gr\xC3\xBC\xC3\x9F\x65 \xF0\x9F\x98\x80 Wort</p>\nwort klein\n")},
    {"sub/d.txt", QByteArray("WORT gro\xDF\r\n")},
    {"sub/deeper/e.htm", QByteArray("kein Treffer\r\nnoch ein Wort")},
    {"bild.htm", QByteArray("GIF89a\0\0\0Wort\0", 15)},
    {"stil.css", QByteArray("/* Wort */")},
    {"mac.txt", QByteArray("eins\rzwei Wort\r")},
    {"utf16.txt", QByteArray("\xFF\xFE"
                             "a\0\n\0W\0o\0r\0t\0",
                             14)},
};

// Creates the parent folders on the way and stops with false at the first file that cannot be
// opened or is written short.
bool writeFixture(const QString& root) {
    for (const FixtureFile& file : kFixture) {
        const QString path = root + '/' + file.path;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly) || out.write(file.bytes) != file.bytes.size())
            return false;
    }
    return true;
}

// Gives each hit as path:line:column, the line, and the matched part in brackets. The part is cut
// out by offset, which counts UTF-16 units from 0, while column counts characters from 1 and runs
// a tab up to its stop. In c.html the Wort after the emoji has offset 12 and column 12, because
// the emoji is two units but one column.
QStringList described(const QList<FolderHit>& hits, const QString& root) {
    QStringList lines;
    for (const FolderHit& hit : hits)
        lines.append(QString("%1:%2:%3 %4 [%5]")
                         .arg(QDir(root).relativeFilePath(hit.file))
                         .arg(hit.line)
                         .arg(hit.column)
                         .arg(hit.lineText)
                         .arg(hit.lineText.mid(hit.offset, hit.length)));
    return lines;
}

// The dialog filled in for the fixture.
FindInFilesDialog* filledDialog(FindInFiles* command, const QString& root, const QString& text,
                                bool regex = false, bool matchCase = true) {
    // Runs first, so that the values set below replace whatever opening the dialog put into its
    // fields; the folder, for one, follows the current document. Patterns and the subfolder box
    // keep what they have.
    command->execute();
    FindInFilesDialog* dialog = command->dialog();
    dialog->TextEdit->setText(text);
    dialog->RegexBox->setChecked(regex);
    dialog->MatchCaseBox->setChecked(matchCase);
    dialog->FolderEdit->setText(root);
    return dialog;
}

FindInFiles* command(EditorFixture& editor) {
    return FindInFiles::of(editor.main.get());
}

// Shares its name with a test slot below, so the tests must call it as ::resultList; the plain
// name would find the member.
QTreeWidget* resultList(EditorFixture& editor) {
    return CheckResults::of(editor.main.get())->list();
}

void doubleClickRow(QTreeWidget* list, int row) {
    QTreeWidgetItem* item = list->topLevelItem(row);
    list->scrollToItem(item);
    // Lets the scrolling take effect before the row's rectangle is asked for, as the clicks go to
    // its centre in viewport coordinates.
    QCoreApplication::processEvents();
    const QRect place = list->visualItemRect(item);
    // What the window system delivers: press, release, double click, release.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, place.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, place.center());
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, place.center());
}

} // namespace

// Tests the search at three levels: searchFolder() and queryProblem() called directly,
// FolderSearchRun on its own, and the dialog with its result list in a whole editor. folder_ holds
// the shared fixture and is written once, so no test may change its files; those that need other
// content make a folder of their own. A slot with a _data partner runs once for each row.
class TestFindInFiles : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;

private slots:
    void initTestCase() { QVERIFY(writeFixture(folder_.path())); }

    // Hits are compared as an ordered list: files by relative path with capitals before small
    // letters, so B.HTM precedes a.htm and sub/ falls between mac.txt and utf16.txt, then by place
    // in the file. Columns start at 1 and a tab runs to the next stop of eight: in a.htm the tab
    // fills 1 to 8, "Zeile mit " 9 to 18, and Wort starts at 19.
    void search_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("regex");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<bool>("subfolders");
        QTest::addColumn<QString>("patterns");
        QTest::addColumn<QStringList>("hits");
        const QString patterns = kDefaultFilePatterns;
        QTest::newRow("text, any case, subfolders")
            << "wort" << false << false << true << patterns
            << QStringList({"B.HTM:1:1 Wort am Anfang [Wort]", "a.htm:2:19 \tZeile mit Wort [Wort]",
                            "c.html:1:12 <p>Grüße \U0001F600 Wort</p> [Wort]",
                            "c.html:2:1 wort klein [wort]", "mac.txt:2:6 zwei Wort [Wort]",
                            "sub/d.txt:1:1 WORT groß [WORT]",
                            "sub/deeper/e.htm:2:10 noch ein Wort [Wort]",
                            "utf16.txt:2:1 Wort [Wort]"});
        QTest::newRow("text, match case, no subfolders")
            << "Wort" << false << true << false << patterns
            << QStringList({"B.HTM:1:1 Wort am Anfang [Wort]", "a.htm:2:19 \tZeile mit Wort [Wort]",
                            "c.html:1:12 <p>Grüße \U0001F600 Wort</p> [Wort]",
                            "mac.txt:2:6 zwei Wort [Wort]", "utf16.txt:2:1 Wort [Wort]"});
        // Ignoring case does not make ß equal to SS, so neither Grüße is found.
        QTest::newRow("umlauts in both encodings")
            << "GRÜSSE" << false << false << true << patterns << QStringList();
        QTest::newRow("umlaut, code page 1252")
            << "köln" << false << false << true << patterns
            << QStringList({"a.htm:1:14 <P>Grüße aus Köln</P> [Köln]"});
        // One expression matches the bytes FC DF in a.htm and C3 BC C3 9F in c.html, so the files
        // must be decoded before matching.
        QTest::newRow("regular expression over both encodings")
            << "Gr(ü|ue)(ß|ss)e" << true << true << true << patterns
            << QStringList({"a.htm:1:4 <P>Grüße aus Köln</P> [Grüße]",
                            "c.html:1:4 <p>Grüße \U0001F600 Wort</p> [Grüße]"});
        // The anchor holds at each line, not just at the start of the file, and the matched tab
        // belongs to the hit, which therefore begins at column 1.
        QTest::newRow("regular expression at line starts")
            << "^\\s*(Zeile|noch)" << true << false << true << patterns
            << QStringList({"a.htm:2:1 \tZeile mit Wort [\tZeile]",
                            "sub/deeper/e.htm:2:1 noch ein Wort [noch]"});
        QTest::newRow("regular expression after a lone CR")
            << "^zwei|Wort$" << true << true << true << "*.txt"
            << QStringList({"mac.txt:2:1 zwei Wort [zwei]", "mac.txt:2:6 zwei Wort [Wort]",
                            "utf16.txt:2:1 Wort [Wort]"});
        QTest::newRow("regular expression, match case")
            << "[Ww]ORT" << true << true << true << patterns
            << QStringList({"sub/d.txt:1:1 WORT groß [WORT]"});
        QTest::newRow("a pattern of its own") << "Wort" << false << true << true << "*.css"
                                              << QStringList({"stil.css:1:4 /* Wort */ [Wort]"});
        QTest::newRow("special characters searched as text")
            << "*/" << false << true << true << " *.css ; *.htm"
            << QStringList({"stil.css:1:9 /* Wort */ [*/]"});
    }
    void search() {
        QFETCH(QString, text);
        QFETCH(bool, regex);
        QFETCH(bool, matchCase);
        QFETCH(bool, subfolders);
        QFETCH(QString, patterns);
        QFETCH(QStringList, hits);
        const FolderQuery query{text,      regex, matchCase, folder_.path(), filePatterns(patterns),
                                subfolders};
        QVERIFY(!queryProblem(query));
        const std::atomic<bool> cancel = false;
        const FolderSearchResult result = searchFolder(query, cancel);
        QCOMPARE(described(result.hits, folder_.path()), hits);
        QVERIFY(!result.cancelled);
        // The binary page is never searched, whatever the query.
        QCOMPARE(result.binarySkipped, patterns.contains("*.htm") ? 1 : 0);
    }

    // An empty problem stands for a query that is accepted. Positions count from 1 and point
    // behind the text when something is missing at its end: (Wort has five characters, so the
    // parenthesis is missed at 6.
    void problems_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("regex");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("patterns");
        QTest::addColumn<QString>("problem");
        const QString here = folder_.path();
        QTest::newRow("bad expression")
            << "(Wort" << true << here << "*.htm"
            << "Der reguläre Ausdruck ist fehlerhaft: missing closing parenthesis (an Stelle 6).";
        QTest::newRow("bad expression, a bracket")
            << "[a-" << true << here << "*.htm"
            << "Der reguläre Ausdruck ist fehlerhaft: missing terminating ] for character class "
               "(an Stelle 4).";
        QTest::newRow("parenthesis as text is fine") << "(Wort" << false << here << "*.htm"
                                                     << "";
        QTest::newRow("expression matching nothing")
            << "x*" << true << here << "*.htm"
            << "Der reguläre Ausdruck passt auf einen leeren Text; er fände überall etwas.";
        QTest::newRow("no text") << "" << false << here << "*.htm"
                                 << "Bitte einen Suchtext eingeben.";
        QTest::newRow("no folder") << "Wort" << false << here + "/fehlt"
                                   << "*.htm"
                                   << "Den Ordner " + here + "/fehlt gibt es nicht.";
        // Both sides of the semicolon are blank, and blank parts do not count as patterns.
        QTest::newRow("no pattern") << "Wort" << false << here << " ; "
                                    << "Bitte mindestens ein Dateimuster angeben.";
    }
    void problems() {
        QFETCH(QString, text);
        QFETCH(bool, regex);
        QFETCH(QString, folder);
        QFETCH(QString, patterns);
        QFETCH(QString, problem);
        const FolderQuery query{text, regex, false, folder, filePatterns(patterns), true};
        QCOMPARE(queryProblem(query).value_or(QString()), problem);
    }

    // A bad expression is shown in the dialog, and nothing is searched.
    void badExpressionInTheDialog() {
        EditorFixture editor;
        FindInFilesDialog* dialog = filledDialog(command(editor), folder_.path(), "a(b", true);
        QVERIFY(dialog->isVisible());
        QSignalSpy shown(command(editor), &FindInFiles::shown);
        QTest::mouseClick(dialog->StartButton, Qt::LeftButton);
        QVERIFY(!dialog->ProblemLabel->isHidden());
        QCOMPARE(dialog->ProblemLabel->text(),
                 QString("Der reguläre Ausdruck ist fehlerhaft: missing closing parenthesis "
                         "(an Stelle 4)."));
        QVERIFY(!command(editor)->isRunning());
        // Gives a search that was started after all the time to report; without running the event
        // loop the count of 0 would prove nothing.
        QTest::qWait(50);
        QCOMPARE(shown.count(), 0);
        // Mended, the search runs and the message goes.
        dialog->TextEdit->setText("a(b)?");
        QTest::mouseClick(dialog->StartButton, Qt::LeftButton);
        QVERIFY(dialog->ProblemLabel->isHidden());
        // wait() runs the event loop and succeeds only for a signal that comes after the call, so
        // nothing that processes events may stand between the click and this line.
        QVERIFY(shown.wait());
    }

    void commandAndDialog() {
        EditorFixture editor;
        QAction* item = editor.menuItem("FindInFiles1");
        QVERIFY(item);
        QCOMPARE(item->text(), QString("In Dateien suchen..."));
        FindInFilesDialog* dialog = command(editor)->dialog();
        QCOMPARE(dialog->windowTitle(), QString("In Dateien suchen"));
        QCOMPARE(dialog->PatternsEdit->text(), QString("*.htm;*.html;*.txt"));
        QVERIFY(dialog->SubfoldersBox->isChecked());
        QVERIFY(!dialog->RegexBox->isChecked());
        QCOMPARE(dialog->RegexBox->text(), QString("&Regulärer Ausdruck"));
        QCOMPARE(dialog->SubfoldersBox->text(), QString("&Unterordner einbeziehen"));
        // The folder of the current document comes first.
        editor.questions.boxAnswers.clear();
        QVERIFY(editor.main->openFile(folder_.path() + "/sub/d.txt"));
        editor.choose("FindInFiles1");
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->FolderEdit->text(), folder_.path() + "/sub");
        // The browse button offers that folder and takes the chosen one.
        editor.questions.fileAnswers.push_back(folder_.path() + "/sub/deeper");
        // The answer has to be queued beforehand, because the click asks for the folder and goes
        // on with it before returning.
        QTest::mouseClick(dialog->BrowseButton, Qt::LeftButton);
        QCOMPARE(editor.questions.fileDialogs.size(), 1);
        QCOMPARE(editor.questions.fileDialogs[0].mode, FileDialogRequest::Mode::Folder);
        QCOMPARE(editor.questions.fileDialogs[0].initialFile, folder_.path() + "/sub");
        QCOMPARE(dialog->FolderEdit->text(), folder_.path() + "/sub/deeper");
        editor.questions.fileAnswers.push_back(std::nullopt);
        QTest::mouseClick(dialog->BrowseButton, Qt::LeftButton);
        QCOMPARE(dialog->FolderEdit->text(), folder_.path() + "/sub/deeper");
    }

    // The progress in the status field, whole even for a large folder.
    void progressInTheStatusField() {
        EditorFixture editor;
        auto* run = command(editor)->findChild<FolderSearchRun*>();
        QVERIFY(run);
        // Emitted by hand: the status field is driven by this signal alone here, with no search
        // running and no folder of 20000 files needed.
        emit run->progress(19999, 20000);
        auto* field = editor.main->findChild<QLabel*>("Panel1");
        QCOMPARE(field->text(), QString("Durchsuche 19999 von 20000"));
        QVERIFY(showsWholeText(field));
    }

    // The hits in the list under the documents, with their own heading and
    // columns; the page check's list shows its own again afterwards.
    void resultList() {
        EditorFixture editor;
        FindInFilesDialog* dialog = filledDialog(command(editor), folder_.path(), "Wort");
        QSignalSpy shown(command(editor), &FindInFiles::shown);
        QTest::mouseClick(dialog->StartButton, Qt::LeftButton);
        QCOMPARE(editor.main->findChild<QLabel*>("Panel1")->text().left(18),
                 QString("Durchsuche Dateien"));
        QVERIFY(shown.wait());
        QCOMPARE(editor.main->findChild<QLabel*>("Panel1")->text(), QString());
        CheckResults* results = CheckResults::of(editor.main.get());
        QVERIFY(results->isVisible());
        // Eight files fit the patterns; without bild.htm seven are searched, and all but
        // sub/d.txt, which has only WORT, hold a hit. The small wort in c.html does not count
        // either, hence six hits in six files.
        QCOMPARE(results->heading()->text(),
                 QString("Suchergebnis: \u201EWort\u201C in %1 \u2013 6 Treffer in 6 von 7 "
                         "Dateien, 1 Binärdateien übersprungen")
                     .arg(folder_.path()));
        QTreeWidget* list = ::resultList(editor);
        QCOMPARE(list->headerItem()->text(0), QString("Datei"));
        QCOMPARE(list->headerItem()->text(3), QString("Text"));
        QStringList rows;
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = list->topLevelItem(i);
            rows.append(
                QStringList{item->text(0), item->text(1), item->text(2), item->text(3)}.join('|'));
        }
        QCOMPARE(rows,
                 QStringList({"B.HTM|1|1|Wort am Anfang", "a.htm|2|19|        Zeile mit Wort",
                              "c.html|1|12|<p>Grüße \U0001F600 Wort</p>", "mac.txt|2|6|zwei Wort",
                              "sub/deeper/e.htm|2|10|noch ein Wort", "utf16.txt|2|1|Wort"}));

        // Nothing found says so.
        dialog->TextEdit->setText("Zebra");
        QTest::mouseClick(dialog->StartButton, Qt::LeftButton);
        QVERIFY(shown.wait());
        QCOMPARE(list->topLevelItemCount(), 1);
        QCOMPARE(list->topLevelItem(0)->text(0), QString("Nichts gefunden."));
    }

    // A line in the list: its tabs as blanks up to the column of the next
    // tab stop, counted as the column of the hit counts (a character outside
    // the basic plane is one column); a long line cut before its 401st unit
    // of text, never inside a character.
    void listedLine_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("shown");
        const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
        QTest::newRow("tab at the start") << "\tWort" << "9" << "        Wort";
        QTest::newRow("tab after an umlaut") << "ä\tWort" << "9" << "ä       Wort";
        // The emoji takes two units but one column, so the tab covers columns 2 to 8, seven blanks
        // as after ä.
        QTest::newRow("tab after a character outside the basic plane")
            << emoji + "\tWort" << "9" << emoji + "       Wort";
        // The emoji would fill units 400 and 401; keeping the first 400 would split it, so it goes
        // entirely. Wort still has its column, 399 + 1 + 1 = 401, though the list no longer shows
        // it.
        QTest::newRow("long line cut before a character outside the basic plane")
            << QString(399, 'x') + emoji + "Wort" << "401" << QString(399, 'x');
        QTest::newRow("long line cut after one") << QString(398, 'x') + emoji + "Wort" << "400"
                                                 << QString(398, 'x') + emoji;
    }
    void listedLine() {
        QFETCH(QString, line);
        QFETCH(QString, column);
        QFETCH(QString, shown);
        QTemporaryDir folder;
        writeFile(folder.filePath("zeile.htm"), ("<P>\r\n" + line + "\r\n").toUtf8());
        EditorFixture editor;
        FindInFilesDialog* dialog = filledDialog(command(editor), folder.path(), "Wort");
        QSignalSpy ended(command(editor), &FindInFiles::shown);
        QTest::mouseClick(dialog->StartButton, Qt::LeftButton);
        QVERIFY(ended.wait());
        QTreeWidget* list = ::resultList(editor);
        QCOMPARE(list->topLevelItemCount(), 1);
        QCOMPARE(list->topLevelItem(0)->text(1), QString("2"));
        QCOMPARE(list->topLevelItem(0)->text(2), column);
        QCOMPARE(list->topLevelItem(0)->text(3), shown);
    }

    // A double click opens the file at its hit, or brings its window to the
    // front when it is open.
    void doubleClickOpensAtTheHit() {
        EditorFixture editor;
        FindInFilesDialog* dialog =
            filledDialog(command(editor), folder_.path(), "(Köln|Wort)", true);
        QSignalSpy shown(command(editor), &FindInFiles::shown);
        QTest::mouseClick(dialog->StartButton, Qt::LeftButton);
        QVERIFY(shown.wait());
        dialog->hide();
        QTreeWidget* list = ::resultList(editor);
        // Rows: B.HTM, a.htm Köln, a.htm Wort, c.html, mac.txt, e.htm, utf16.txt.
        QCOMPARE(list->topLevelItemCount(), 7);
        const struct {
            int row;
            const char* file;
            int line;
            const char* selected;
            int documents;
        } clicks[] = {
            {5, "sub/deeper/e.htm", 1, "Wort", 1},
            {1, "a.htm", 0, "Köln", 2},
            {2, "a.htm", 1, "Wort", 2},
            {3, "c.html", 0, "Wort", 3},
            {4, "mac.txt", 1, "Wort", 4},
            {5, "sub/deeper/e.htm", 1, "Wort", 4},
        };
        for (const auto& click : clicks) {
            doubleClickRow(list, click.row);
            TForm1* document = editor.main->CurrentDocument();
            QVERIFY(document);
            QCOMPARE(document->document()->fileName(), folder_.path() + '/' + click.file);
            QCOMPARE(editor.main->mdiArea()->activeSubWindow(), document);
            QCOMPARE(document->Memo1->selText(), QString::fromUtf8(click.selected));
            QCOMPARE(document->Memo1->textCursor().blockNumber(), click.line);
            QCOMPARE(editor.main->documents().size(), click.documents);
        }
    }

    // Esc in the dialog cancels the running search, whose hits so far are
    // shown; the next Esc closes the dialog.
    void cancelling() {
        QTemporaryDir many;
        // 3000 files of 200 hits each make 600000 hits, work enough that the search should still
        // be running when the key arrives.
        for (int i = 0; i < 3000; ++i) {
            QFile page(many.filePath(QString("seite%1.htm").arg(i, 4, 10, QChar('0'))));
            QVERIFY(page.open(QIODevice::WriteOnly));
            page.write(QByteArray("<P>Wort</P>\r\n").repeated(200));
        }
        EditorFixture editor;
        FindInFilesDialog* dialog = filledDialog(command(editor), many.path(), "Wort");
        QSignalSpy shown(command(editor), &FindInFiles::shown);
        QTest::mouseClick(dialog->StartButton, Qt::LeftButton);
        QVERIFY(command(editor)->isRunning());
        QVERIFY(dialog->StopButton->isEnabled());
        QTest::keyClick(dialog, Qt::Key_Escape);
        QVERIFY(dialog->isVisible());
        // A cancelled search reports through the same signal as a finished one, so the button and
        // the heading are checked only afterwards.
        QVERIFY(shown.wait());
        QVERIFY(!command(editor)->isRunning());
        QVERIFY(!dialog->StopButton->isEnabled());
        const QString heading = CheckResults::of(editor.main.get())->heading()->text();
        QVERIFY2(heading.endsWith("(abgebrochen)"), qPrintable(heading));
        QVERIFY(command(editor)->hits().size() < 3000 * 200);
        QTest::keyClick(dialog, Qt::Key_Escape);
        QVERIFY(!dialog->isVisible());
    }

    // A search that stops when cancelled from its progress, and a new
    // start that replaces the running search.
    void cancelledFromProgress() {
        QTemporaryDir many;
        for (int i = 0; i < 400; ++i) {
            QFile page(many.filePath(QString("s%1.txt").arg(i)));
            QVERIFY(page.open(QIODevice::WriteOnly));
            page.write("Wort\n");
        }
        std::atomic<bool> cancel = false;
        const FolderQuery query{"Wort", false, true, many.path(), {"*.txt"}, true};
        // The callback raises the flag at the first report that counts a finished file, so the
        // search is stopped from inside its own run and the test needs no waiting.
        const FolderSearchResult result =
            searchFolder(query, cancel, [&cancel](int done, int) { cancel = done > 0; });
        QVERIFY(result.cancelled);
        QVERIFY(result.filesSearched < 400);
        // Each file holds one hit, so equal numbers show that the hits of the files searched
        // before the stop are kept.
        QCOMPARE(result.hits.size(), result.filesSearched);
    }

    void newStartReplacesTheRunningSearch() {
        FolderSearchRun run;
        QSignalSpy finished(&run, &FolderSearchRun::finished);
        FolderQuery first{"Wort", false, true, folder_.path(), filePatterns(kDefaultFilePatterns),
                          true};
        FolderQuery second = first;
        second.text = "Köln";
        run.start(first);
        // Follows at once, with no wait for the first search; from here on only the second may
        // emit finished.
        run.start(second);
        QVERIFY(finished.wait());
        // Leaves time for a late signal of the replaced search, which would raise the count to 2.
        QTest::qWait(100);
        QCOMPARE(finished.count(), 1);
        const auto result = finished[0][0].value<FolderSearchResult>();
        QCOMPARE(finished[0][1].value<FolderQuery>().text, QString("Köln"));
        QCOMPARE(described(result.hits, folder_.path()),
                 QStringList({"a.htm:1:14 <P>Grüße aus Köln</P> [Köln]"}));
    }
};

// The tests build windows, so they need the full application object that QTEST_MAIN creates.
QTEST_MAIN(TestFindInFiles)
#include "tst_find_in_files.moc"
