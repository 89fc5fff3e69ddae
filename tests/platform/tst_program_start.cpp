/*
 * Runs startProgram and findProgram against real files in temporary directories. The start test
 * lets touch create a file with an awkward name and reads from the directory listing which
 * arguments arrived. The search test is driven by a table of path, PATH value and expected file,
 * where "@" stands for the temporary directory, and builds the same small tree for every row.
 * Current directory and PATH belong to the whole process, so the tests put them back before their
 * last comparison.
 */
#include "program_start.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestProgramStart : public QObject {
    Q_OBJECT
private slots:
    // The name holds blanks, a semicolon and quotation marks. Split at the blanks or read by a
    // shell, it would leave several files or none of this name.
    void argumentReachesTheProgramAsOne() {
        QTemporaryDir dir;
        const QString previous = QDir::currentPath();
        QDir::setCurrent(dir.path());
        const QString name = "eine Seite; touch boese \"x\".htm";
        QVERIFY(startProgram("/usr/bin/touch", name));
        // The file may appear only after startProgram has returned, so the test polls for up to 10
        // seconds.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(dir.filePath(name)), 10000);
        QDir::setCurrent(previous);
        // Exactly one entry is expected: a name that arrived in pieces would have left more files.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList({name}));
    }

    void missingProgramFails() { QVERIFY(!startProgram("/nicht/da/browser", "seite.htm")); }

    void findingAProgram_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("pathVariable");
        // The file found, relative to the test's directory; empty for none.
        QTest::addColumn<QString>("found");
        QTest::newRow("absolute program") << "@/bin1/browser"
                                          << ""
                                          << "bin1/browser";
        QTest::newRow("relative with a slash") << "bin1/browser"
                                               << ""
                                               << "bin1/browser";
        // Directories usually carry execute permission too, so that permission alone does not make
        // a program.
        QTest::newRow("directory") << "@/bin1"
                                   << ""
                                   << "";
        QTest::newRow("without execute permission") << "@/bin1/text"
                                                    << "@/bin1"
                                                    << "";
        QTest::newRow("missing") << "@/bin1/fehlt"
                                 << ""
                                 << "";
        // Joined to the PATH entry, an empty name would give the directory bin1 itself, which must
        // not count as found.
        QTest::newRow("empty") << ""
                               << "@/bin1"
                               << "";
        QTest::newRow("bare name in PATH") << "browser"
                                           << "@/leer:@/bin1"
                                           << "bin1/browser";
        QTest::newRow("first match in PATH order") << "browser"
                                                   << "@/bin2:@/bin1"
                                                   << "bin2/browser";
        QTest::newRow("not executable earlier in PATH") << "text"
                                                        << "@/bin2:@/bin1"
                                                        << "bin2/text";
        // bin3/browser is made as a directory below, so the search has to go on to bin1.
        QTest::newRow("a directory of that name is passed over") << "browser"
                                                                 << "@/bin3:@/bin1"
                                                                 << "bin1/browser";
        QTest::newRow("not in PATH") << "browser"
                                     << "@/leer"
                                     << "";
        // "@/leer::" holds the directory leer and then empty entries; with bin1 as the current
        // directory, the bare name is found there.
        QTest::newRow("empty PATH entry is the current directory") << "browser"
                                                                   << "@/leer::"
                                                                   << "bin1/browser";
    }
    void findingAProgram() {
        QFETCH(QString, path);
        QFETCH(QString, pathVariable);
        QFETCH(QString, found);
        QTemporaryDir dir;
        const auto make = [&](const QString& name, QFile::Permissions permissions) {
            QVERIFY(QDir(dir.path()).mkpath(QFileInfo(dir.filePath(name)).path()));
            QFile file(dir.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("#!/bin/sh\n");
            file.close();
            // Set explicitly after writing, so the umask of the test run has no influence on the
            // execute permission.
            QVERIFY(file.setPermissions(permissions));
        };
        const QFile::Permissions executable =
            QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
        make("bin1/browser", executable);
        make("bin1/text", QFile::ReadOwner | QFile::WriteOwner);
        make("bin2/browser", executable);
        make("bin2/text", executable);
        QVERIFY(QDir(dir.path()).mkpath("bin3/browser"));
        QVERIFY(QDir(dir.path()).mkpath("leer"));

        const QByteArray previousPath = qgetenv("PATH");
        const QString previousDirectory = QDir::currentPath();
        // The current directory holds bin1's programs for the empty PATH entry.
        QDir::setCurrent(pathVariable.endsWith("::") ? dir.filePath("bin1") : dir.path());
        // The replacement works in place, hence the copy: "@/leer:@/bin1" becomes two absolute
        // directories below the temporary one.
        qputenv("PATH", QString(pathVariable).replace("@", dir.path()).toLocal8Bit());
        const std::optional<QString> result = findProgram(QString(path).replace("@", dir.path()));
        qputenv("PATH", previousPath);
        // A relative result such as "bin1/browser" is completed from the current directory, so
        // this has to happen before the directory is changed back.
        const QString resolved = result ? QFileInfo(*result).absoluteFilePath() : QString();
        QDir::setCurrent(previousDirectory);
        QCOMPARE(resolved, found.isEmpty() ? QString() : dir.filePath(found));
    }
};

QTEST_GUILESS_MAIN(TestProgramStart)
#include "tst_program_start.moc"
