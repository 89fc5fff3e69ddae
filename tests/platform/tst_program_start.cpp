#include "program_start.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestProgramStart : public QObject {
    Q_OBJECT
private slots:
    void argumentReachesTheProgramAsOne() {
        QTemporaryDir dir;
        const QString previous = QDir::currentPath();
        QDir::setCurrent(dir.path());
        const QString name = "eine Seite; touch boese \"x\".htm";
        QVERIFY(startProgram("/usr/bin/touch", name));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(dir.filePath(name)), 10000);
        QDir::setCurrent(previous);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList({name}));
    }

    void missingProgramFails() { QVERIFY(!startProgram("/nicht/da/browser", "seite.htm")); }
};

QTEST_GUILESS_MAIN(TestProgramStart)
#include "tst_program_start.moc"
