// The files opened or saved last: their order, the "&Datei" menu's entries,
// and the [Zuletzt] section of tagwr.ini.

#include "document_form.h"
#include "editor_fixture.h"
#include "memo_edit.h"
#include "options.h"
#include "test_files.h"

#include <QAction>
#include <QMdiArea>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

// Most tests here drive a whole editor through its menu commands, answering its file dialogs from
// a prepared queue, and then compare the list held by the main window with the menu entries and
// with the options file on disk. The caption and storage rules are tested on RecentFiles alone,
// without a window. The options file is the state that one test could pass to the next, so it is
// deleted before each of them, while the temporary folder lasts for the whole run. Expected lists
// are written newest first.
class TestRecentFiles : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

    // The file holds its own name as text, so a test can tell from a document's content which file
    // was loaded. One that exists already is left as it is.
    QString file(const QString& name) {
        const QString path = dir.filePath(name);
        if (!QFile::exists(path))
            writeFile(path, name.toUtf8());
        return path;
    }

    static TForm1* open(EditorFixture& editor, const QString& path) {
        // The answer has to be queued before the command runs, because the file dialog is answered
        // from this queue while choose() is at work.
        editor.questions.fileAnswers.push_back(path);
        editor.choose("FileOpenItem");
        return editor.main->CurrentDocument();
    }

    // The "&Datei" menu's items from "&Homepage Assistent" on.
    static QStringList fileMenuTail(EditorFixture& editor) {
        QStringList items;
        bool started = false;
        for (QAction* item : editor.main->findChild<QMenu*>("FileMenu")->actions()) {
            // Once the named item is met the flag stays set, so that item and whatever follows it
            // are collected, with separators standing as "-".
            started = started || item->objectName() == "HomepageAssistent1";
            if (started)
                items.append(item->isSeparator() ? "-" : item->text());
        }
        return items;
    }

    // Numbers start at 1, so the first path becomes "&1 /tmp/...". Nothing is escaped or shortened
    // here; the paths passed in must be short and free of ampersands to match the real captions.
    static QStringList entries(const QStringList& paths) {
        QStringList captions;
        for (int i = 0; i < paths.size(); ++i)
            captions.append(QString("&%1 ").arg(i + 1) + paths[i]);
        return captions;
    }

private slots:
    void init() { QFile::remove(optionsFilePath()); }

    void newestFirstAtMostFour() {
        EditorFixture editor;
        QCOMPARE(fileMenuTail(editor), QStringList({"&Homepage Assistent", "-", "&Beenden"}));
        const QString a = file("a.htm"), b = file("b.htm"), c = file("c.htm");
        // d is only a path, with no file behind it until Save As writes one.
        const QString d = dir.filePath("d.htm"), e = file("e.htm");
        open(editor, a);
        open(editor, b);
        open(editor, c);
        QCOMPARE(editor.main->recentFiles().names(), QStringList({c, b, a}));
        // The document of c is current, so saving it as d gives d, c, b, a. Opening e then pushes
        // a, the fifth, off the end.
        editor.questions.fileAnswers = {d};
        editor.choose("FileSaveAsItem");
        open(editor, e);
        QCOMPARE(editor.main->recentFiles().names(), QStringList({e, d, c, b}));
        // Opened again, a file moves to the front; saved, too.
        open(editor, c);
        QCOMPARE(editor.main->recentFiles().names(), QStringList({c, e, d, b}));
        // Saving works on the active document, so b's window must be activated first. b stood last
        // in the list, which makes its move to the front visible.
        editor.main->mdiArea()->setActiveSubWindow(editor.main->documents()[1]); // b
        editor.choose("FileSaveItem");
        QCOMPARE(editor.main->recentFiles().names(), QStringList({b, c, e, d}));
        QCOMPARE(fileMenuTail(editor), QStringList({"&Homepage Assistent", "-"}) +
                                           entries({b, c, e, d}) + QStringList({"-", "&Beenden"}));
        QVERIFY(editor.questions.unexpected.isEmpty());

        // The next start shows the same list.
        EditorFixture next;
        // The first editor is still alive here, so its list must be available to the next one
        // before it closes.
        QCOMPARE(next.main->recentFiles().names(), QStringList({b, c, e, d}));
        QCOMPARE(next.menuItem("RecentFile4")->text(), "&4 " + d);
    }

    void choosingAnEntryOpensIt() {
        EditorFixture editor;
        const QString a = file("erste.htm"), b = file("zweite.htm");
        open(editor, a);
        open(editor, b);
        editor.choose("RecentFile2");
        TForm1* document = editor.main->CurrentDocument();
        // Choosing an entry whose file is open already makes a third document, yet the list keeps
        // one entry for that file.
        QCOMPARE(editor.main->documents().size(), 3);
        QCOMPARE(document->caption(), a);
        QCOMPARE(document->Memo1->text(), QString("erste.htm"));
        QCOMPARE(editor.main->recentFiles().names(), QStringList({a, b}));
    }

    void missingFileLeavesTheList() {
        EditorFixture editor;
        const QString a = file("bleibt.htm"), gone = file("weg.htm");
        // Opened first, this file ends up second in the list, which is why RecentFile2 is chosen
        // below.
        open(editor, gone);
        open(editor, a);
        QVERIFY(QFile::remove(gone));
        editor.choose("RecentFile2");
        QCOMPARE(editor.questions.boxes.size(), 1);
        QCOMPARE(editor.questions.boxes.first().text,
                 QString("Kann Datei %1 nicht öffnen.").arg(gone));
        QCOMPARE(editor.main->CurrentDocument()->caption(), QString("unbenannt"));
        QCOMPARE(editor.main->recentFiles().names(), QStringList({a}));
        QVERIFY(!editor.menuItem("RecentFile2"));
        QVERIFY(!readFile(optionsFilePath()).contains("weg.htm"));
    }

    void captionsShortenAndEscape_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::newRow("short") << "/tmp/a.htm"
                               << "&1 /tmp/a.htm";
        QTest::newRow("ampersand") << "/tmp/A&B.htm"
                                   << "&1 /tmp/A&&B.htm";
        // This path has 67 characters. The caption keeps the first 20 and the last 37 around three
        // dots, 60 in all, so the ten characters "ente/Homep" drop out.
        const QString longName =
            "/home/benutzer/Dokumente/Homepage/Unterseiten/Archiv/2024/seite.htm";
        QTest::newRow("long, shortened in the middle")
            << longName << "&1 " + longName.left(20) + "..." + longName.right(37);
    }
    void captionsShortenAndEscape() {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QCOMPARE(RecentFiles::menuCaption(0, name), caption);
    }

    // The section is written into the options file as the other options
    // are: everything else stays as it was.
    void sectionKeepsTheRestOfTheFile() {
        // The comment line and the unknown key are there because rewriting the file from known
        // options alone would lose them.
        const QByteArray before = "; eigene Notiz\r\n[Optionen]\r\nSichern=1\r\nUnbekannt=x\r\n"
                                  "[Browser]\r\nPfad=/usr/bin/firefox\r\n";
        writeFile(optionsFilePath(), before);
        const QString a = file("ini-a.htm"), b = file("ini-b.htm");
        {
            EditorFixture editor;
            open(editor, a);
            open(editor, b);
        }
        // The file is read after the editor of the inner block is gone, so anything written on
        // closing is covered too. Unused places are expected as empty keys.
        const QByteArray after = readFile(optionsFilePath());
        QVERIFY(after.startsWith(before));
        // A new section follows a blank line, as the profile functions write it.
        QCOMPARE(after.mid(before.size()), "\r\n[Zuletzt]\r\nDatei1=" + b.toUtf8() + "\r\nDatei2=" +
                                               a.toUtf8() + "\r\nDatei3=\r\nDatei4=\r\n");
    }

    // Names the file would not give back as they are stay out of the list.
    void unstorableNamesStayOut() {
        // add() returns false for a refused name and leaves the list unchanged. Blanks at both
        // ends are no reason to refuse: they must survive exactly.
        RecentFiles files;
        QVERIFY(!files.add(QString::fromUtf8("/tmp/łódź.htm")));
        QVERIFY(!files.add("/tmp/zwei\nZeilen.htm"));
        QVERIFY(files.add(" /tmp/mit Leerzeichen "));
        QCOMPARE(files.names(), QStringList({" /tmp/mit Leerzeichen "}));
    }
};

QTEST_MAIN(TestRecentFiles)
#include "tst_recent_files.moc"
