// tagwr [--new-instance] [FILE...], --help and --version: the real program
// and the probe (the same start, printing what it shows) on a table of
// command lines.

#include "editor_processes.h"
#include "test_files.h"

#include <QTemporaryDir>
#include <QTest>

// Runs the built programs as child processes and compares what they print and how they end with
// the rows of two tables. One temporary folder, filled once before the tests, serves both as the
// place the expected paths point into and as the folder the runs are given, so relative names in a
// row resolve there. The start table goes to the probe alone and compares its complete list of
// lines. The table of runs that end at once goes to both programs, which have to answer alike.
class TestCommandLine : public QObject {
    Q_OBJECT
    QTemporaryDir folder;

    QString path(const QString& name) const { return folder.filePath(name); }

private slots:
    // Qt Test calls this once, before the data functions. "fehlt.htm" must stay absent here, since
    // the "missing" row needs a name that cannot be opened.
    void initTestCase() {
        writeFile(path("a.htm"), "<P>a</P>\r\n");
        writeFile(path("sub/b.htm"), "<P>b</P>\r\n");
        writeFile(path("c.txt"), "c\r\n");
        writeFile(path("-x.htm"), "x\r\n");
        QVERIFY(QDir().mkpath(path("ordner")));
    }

    void startsWithItsFiles_data() {
        QTest::addColumn<QStringList>("arguments");
        // What the probe prints, in order, before "bereit".
        QTest::addColumn<QStringList>("shown");

        // The line keeps its trailing space when nothing is open, so it is not empty and survives
        // the split in the test.
        QTest::newRow("no file") << QStringList{} << QStringList{"Dokumente: "};
        QTest::newRow("one") << QStringList{path("a.htm")}
                             << QStringList{"Dokumente: " + path("a.htm") + "*"};
        QTest::newRow("three, the last one current")
            << QStringList{path("a.htm"), path("sub/b.htm"), path("c.txt")}
            << QStringList{"Dokumente: " + path("a.htm") + " | " + path("sub/b.htm") + " | " +
                           path("c.txt") + "*"};
        // A file that cannot be opened still leaves an "unbenannt" document in its place, and the
        // files after it are opened as usual.
        QTest::newRow("missing")
            << QStringList{path("fehlt.htm"), path("a.htm")}
            << QStringList{"Meldung: Kann Datei " + path("fehlt.htm") + " nicht öffnen.",
                           "Dokumente: unbenannt | " + path("a.htm") + "*"};
        QTest::newRow("a directory")
            << QStringList{path("ordner")}
            << QStringList{"Meldung: Kann Datei " + path("ordner") + " nicht öffnen.",
                           "Dokumente: unbenannt*"};
        // Names are expected absolute and cleaned: "sub/../c.txt" has to appear as the folder's
        // "c.txt".
        QTest::newRow("relative, from the current folder")
            << QStringList{"sub/b.htm", "./a.htm", "sub/../c.txt"}
            << QStringList{"Dokumente: " + path("sub/b.htm") + " | " + path("a.htm") + " | " +
                           path("c.txt") + "*"};
        QTest::newRow("after --, a name with a dash")
            << QStringList{"--", "-x.htm"} << QStringList{"Dokumente: " + path("-x.htm") + "*"};
        QTest::newRow("--new-instance") << QStringList{"--new-instance", "a.htm"}
                                        << QStringList{"Dokumente: " + path("a.htm") + "*"};
    }

    void startsWithItsFiles() {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, shown);
        const Finished run = runToEnd(PROBE_EDITOR, arguments, folder.path(), {"PROBE_QUIT=1"});
        QCOMPARE(run.exitStatus, 0);
        QStringList lines = QString::fromUtf8(run.output).split('\n', Qt::SkipEmptyParts);
        // The session line names a directory that differs from run to run, so no row could list
        // it.
        lines.removeIf([](const QString& line) { return line.startsWith("Sitzung: "); });
        // The whole list is compared, so an additional message fails the row, and "bereit" has to
        // come last.
        QCOMPARE(lines, shown + QStringList{"bereit"});
    }

    void endsAtOnce_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitStatus");
        // Beginnings of printed lines, in their order; the first line is the
        // first one printed. Empty: nothing is printed.
        QTest::addColumn<QStringList>("output");
        QTest::addColumn<QString>("errors");

        const QString usage = "Aufruf: tagwr [--new-instance] [DATEI...]";
        // The blanks belong to the match: "  --  " fits the line for the bare "--" but not the one
        // starting "  --help".
        const QStringList help{usage, "Tagwright, ein HTML-Editor.", "  --new-instance  ",
                               "  --help  ", "  --version  ", "  --  "};
        const QString unknown =
            "tagwr: unbekannte Option \"%1\"\n" + usage + "\n\"tagwr --help\" zeigt mehr.\n";
        QTest::newRow("--help") << QStringList{"--help"} << 0 << help << "";
        QTest::newRow("--help after files") << QStringList{"a.htm", "--help"} << 0 << help << "";
        QTest::newRow("--version") << QStringList{"--version"} << 0
                                   << QStringList{"Tagwright (tagwr) Version V1.02b"} << "";
        QTest::newRow("unknown option") << QStringList{"a.htm", "--gibtsnicht"} << 2
                                        << QStringList{} << unknown.arg("--gibtsnicht");
        // QApplication would take -platform out of the arguments itself, so this row passes only
        // if the command line is checked before Qt sees it.
        QTest::newRow("one of Qt's own") << QStringList{"-platform", "offscreen"} << 2
                                         << QStringList{} << unknown.arg("-platform");
        // -1 is no real exit status; it marks a row whose arguments are file names, so that the
        // program goes on to start.
        QTest::newRow("--help as a file after --")
            << QStringList{"--", "--help", "--version"} << -1 << QStringList{} << "";
    }

    // No window opens: both programs print and end, without a display.
    void endsAtOnce() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitStatus);
        QFETCH(QStringList, output);
        QFETCH(QString, errors);
        for (const QString& program : {QString(TAGWR), QString(PROBE_EDITOR)}) {
            // Qt aborts when it cannot load the platform plugin, so a run that reaches the
            // creation of its GUI application cannot end with the 0 or 2 of the table.
            const Finished run = runToEnd(program, arguments, folder.path(),
                                          {"QT_QPA_PLATFORM=no-such-platform", "PROBE_QUIT=1"});
            if (exitStatus < 0) {
                // Not an option: the program tries to start, and without a
                // display it cannot.
                QVERIFY2(run.exitStatus != 0, qPrintable(program));
                QVERIFY(!run.output.contains("Aufruf"));
                continue;
            }
            QCOMPARE(run.exitStatus, exitStatus);
            QCOMPARE(QString::fromUtf8(run.errors), errors);
            const QString printed = QString::fromUtf8(run.output);
            QVERIFY(output.isEmpty() ? printed.isEmpty() : printed.endsWith('\n'));
            const QStringList lines = printed.split('\n');
            // The search never goes back, which is what checks the order. Lines between two
            // matches are skipped, and the index stays on a matched line, so neighbouring
            // beginnings in a row must not fit the same line.
            qsizetype at = 0;
            for (const QString& beginning : output) {
                while (at < lines.size() && !lines[at].startsWith(beginning))
                    ++at;
                QVERIFY2(at < lines.size(), qPrintable(beginning + " in:\n" + printed));
            }
            // The loop alone would accept other text ahead of the first beginning; this ties it to
            // the first line.
            if (!output.isEmpty())
                QVERIFY(lines.first().startsWith(output.first()));
        }
    }
};

// Only a QCoreApplication is created here; windows belong to the child processes.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_command_line.moc"
