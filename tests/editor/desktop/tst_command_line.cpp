// tagwr [--new-instance] [FILE...], --help and --version: the real program
// and the probe (the same start, printing what it shows) on a table of
// command lines.

#include "editor_processes.h"
#include "test_files.h"

#include <QTemporaryDir>
#include <QTest>

class TestCommandLine : public QObject {
    Q_OBJECT
    QTemporaryDir folder;

    QString path(const QString& name) const { return folder.filePath(name); }

private slots:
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

        QTest::newRow("no file") << QStringList{} << QStringList{"Dokumente: "};
        QTest::newRow("one") << QStringList{path("a.htm")}
                             << QStringList{"Dokumente: " + path("a.htm") + "*"};
        QTest::newRow("three, the last one current")
            << QStringList{path("a.htm"), path("sub/b.htm"), path("c.txt")}
            << QStringList{"Dokumente: " + path("a.htm") + " | " + path("sub/b.htm") + " | " +
                           path("c.txt") + "*"};
        QTest::newRow("missing")
            << QStringList{path("fehlt.htm"), path("a.htm")}
            << QStringList{"Meldung: Kann Datei " + path("fehlt.htm") + " nicht öffnen.",
                           "Dokumente: unbenannt | " + path("a.htm") + "*"};
        QTest::newRow("a directory")
            << QStringList{path("ordner")}
            << QStringList{"Meldung: Kann Datei " + path("ordner") + " nicht öffnen.",
                           "Dokumente: unbenannt*"};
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
        lines.removeIf([](const QString& line) { return line.startsWith("Sitzung: "); });
        QCOMPARE(lines, shown + QStringList{"bereit"});
    }

    void endsAtOnce_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitStatus");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("errors");

        const QString usage = "Aufruf: tagwr [--new-instance] [DATEI...]\n";
        const QString help =
            usage +
            "Tagwright, ein HTML-Editor. Jede DATEI öffnet sich in einem Dokumentfenster,\n"
            "wie \"Datei > Öffnen...\" sie öffnet; ein relativer Name gilt im aktuellen\n"
            "Ordner. Läuft Tagwright auf dieser Anzeige schon, öffnet das laufende\n"
            "Programm die Dateien und kommt nach vorn.\n"
            "\n"
            "  --new-instance  startet ein eigenes Programm, auch wenn eines läuft\n"
            "  --help          zeigt diese Hilfe und endet\n"
            "  --version       zeigt die Version und endet\n"
            "  --              alles danach sind Dateinamen, auch wenn sie mit \"-\"\n"
            "                  beginnen\n";
        const QString unknown = "tagwr: unbekannte Option \"%1\"\n" + usage +
                                "\"tagwr --help\" zeigt mehr.\n";
        QTest::newRow("--help") << QStringList{"--help"} << 0 << help << "";
        QTest::newRow("--help after files") << QStringList{"a.htm", "--help"} << 0 << help << "";
        QTest::newRow("--version") << QStringList{"--version"} << 0
                                   << "Tagwright (tagwr) Version V1.02b\n" << "";
        QTest::newRow("unknown option") << QStringList{"a.htm", "--gibtsnicht"} << 2 << ""
                                        << unknown.arg("--gibtsnicht");
        QTest::newRow("one of Qt's own") << QStringList{"-platform", "offscreen"} << 2 << ""
                                         << unknown.arg("-platform");
        QTest::newRow("--help as a file after --")
            << QStringList{"--", "--help", "--version"} << -1 << "" << "";
    }

    // No window opens: both programs print and end, without a display.
    void endsAtOnce() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitStatus);
        QFETCH(QString, output);
        QFETCH(QString, errors);
        for (const QString& program : {QString(TAGWR), QString(PROBE_EDITOR)}) {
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
            QCOMPARE(QString::fromUtf8(run.output), output);
            QCOMPARE(QString::fromUtf8(run.errors), errors);
        }
    }
};

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_command_line.moc"
