// What the editor's start loads: its main window comes up without Qt's
// network library and without Hunspell; Hunspell's library comes with the
// first page that is checked.

#include "editor_processes.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The shared libraries mapped into the process.
QString mappedLibraries(qint64 pid) {
    QFile maps(QString("/proc/%1/maps").arg(pid));
    return maps.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(maps.readAll()) : QString();
}

} // namespace

class TestStartLibraries : public QObject {
    Q_OBJECT
    QTemporaryDir folder;

private slots:
    void theFirstWindowComesWithoutThem_data() {
        QTest::addColumn<bool>("withPage");
        QTest::newRow("no file") << false;
        QTest::newRow("a page to check") << true;
    }
    void theFirstWindowComesWithoutThem() {
        QFETCH(bool, withPage);
        QStringList arguments{"--new-instance"};
        if (withPage) {
            const QString page = folder.filePath("seite.htm");
            QFile file(page);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("<P>Ein Satz mit einem Fehlerr.</P>\r\n");
            file.close();
            arguments.append(page);
        }
        Probe editor(arguments);
        QVERIFY2(editor.saw("bereit"), qPrintable(editor.lines()));
        const QString shown = mappedLibraries(editor.pid());
        QVERIFY(shown.contains("libQt6Widgets"));
        QVERIFY(!shown.contains("libQt6Network"));
        if (!withPage) {
            QVERIFY(!shown.contains("libhunspell"));
            return;
        }
        QTRY_VERIFY_WITH_TIMEOUT(mappedLibraries(editor.pid()).contains("libhunspell"),
                                 kPatienceMs);
        QVERIFY(!mappedLibraries(editor.pid()).contains("libQt6Network"));
    }
};

QTEST_GUILESS_MAIN(TestStartLibraries)
#include "tst_start_libraries.moc"
