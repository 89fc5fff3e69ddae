// A file-size limit (ulimit -f): both programs take a write past it as a
// failed write, with a message and no partial file, instead of being ended
// by the signal the limit raises.

#include "copy_files.h"
#include "file_size_signal.h"
#include "installer_fixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <csignal>
#include <sys/resource.h>

namespace {

// Whether the running process ignores SIGXFSZ, from its status in /proc.
bool ignoresFileSizeSignal(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("SigIgn:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (SIGXFSZ - 1)) & 1;
    return false;
}

} // namespace

class TestFileSizeLimit : public QObject {
    Q_OBJECT

private slots:
    void theProgramsIgnoreTheSignal_data() {
        QTest::addColumn<QString>("program");
        QTest::newRow("installer") << INSTALL_PROGRAM;
        QTest::newRow("editor") << EDITOR_PROGRAM;
    }
    void theProgramsIgnoreTheSignal() {
        QFETCH(QString, program);
        // The programs must not inherit the setting from here.
        std::signal(SIGXFSZ, SIG_DFL);
        QProcess process;
        process.start(program, {});
        QVERIFY(process.waitForStarted());
        const bool ignored = QTest::qWaitFor(
            [&] {
                return process.state() != QProcess::Running ||
                       ignoresFileSizeSignal(process.processId());
            },
            30000);
        const bool stillRunning = process.state() == QProcess::Running;
        const bool result = stillRunning && ignoresFileSizeSignal(process.processId());
        process.kill();
        process.waitForFinished();
        QVERIFY(ignored && stillRunning);
        QVERIFY(result);
    }

    void aCopyPastTheLimitIsAFailedWrite() {
        ignoreFileSizeSignal();
        InstallerFixture fixture;
        QDir().mkpath(fixture.drivePath("APP"));
        fixture.writeDiskFile("TAGWR", InstallerFixture::sample(120000));
        installState().bytesNeeded = 1000;
        rlimit old{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &old), 0);
        rlimit limit = old;
        limit.rlim_cur = 50000;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &limit), 0);
        const int result = CopyPlainFile("TAGWR", "J", {DestinationCode::Kind::Number, 0});
        setrlimit(RLIMIT_FSIZE, &old);
        QCOMPARE(result, 0);
        QCOMPARE(fixture.boxTexts(), QStringList{"Fehler beim Lesen/Schreiben der Datei TAGWR"});
        QCOMPARE(QDir(fixture.drivePath("APP"))
                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());
    }
};

QTEST_MAIN(TestFileSizeLimit)
#include "tst_file_size_limit.moc"
