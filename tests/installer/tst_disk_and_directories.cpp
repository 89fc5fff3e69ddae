// The free-space check and the making of the directories.

#include "copy_files.h"
#include "dos_drives.h"
#include "installer_fixture.h"
#include "messages.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

// Checks the free-space test and the making of directories through what they leave behind: the
// return value 1 or 0, the message boxes the fixture recorded, the shared installState() and the
// directories on the mapped drive. The tests that call either step build an InstallerFixture
// first, write the INSTALL.INI the step will read, change installState() where the case needs it,
// and only then make the call.
class TestDiskAndDirectories : public QObject {
    Q_OBJECT

private slots:
    // A missing key, a zero, an empty value and a text without digits all count as a need of 0 and
    // must end in the same box.
    void noDeclaredSpaceGives140_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("missing") << QByteArray("Name=X");
        QTest::newRow("0") << QByteArray("PlattenBedarf=0");
        QTest::newRow("empty") << QByteArray("PlattenBedarf=");
        QTest::newRow("no digits") << QByteArray("PlattenBedarf=viel");
    }
    void noDeclaredSpaceGives140() {
        QFETCH(QByteArray, line);
        InstallerFixture fixture;
        fixture.writeIni("[Anwendung]\r\n" + line + "\r\n");
        QCOMPARE(CheckDiskSpace(), 0);
        QCOMPARE(fixture.boxTexts(), QStringList{"Der angegebene Plattenspeicher ist 0."});
        QCOMPARE(fixture.answers.boxes[0].caption, QString("Setzer++ Fehler"));
        QCOMPARE(fixture.answers.boxes[0].icon, BoxIcon::Stop);
        QVERIFY(!fixture.answers.boxes[0].silent);
    }

    void invalidDriveGives150_data() {
        QTest::addColumn<QString>("drive");
        QTest::newRow("unmapped letter") << "Q:";
        QTest::newRow("no drive") << "";
    }
    void invalidDriveGives150() {
        QFETCH(QString, drive);
        InstallerFixture fixture;
        // The declared need is above 0, so the check gets past the refusal of an empty need and
        // only the drive can be the reason for the box.
        fixture.writeIni("[Anwendung]\r\nPlattenBedarf=1000\r\n");
        installState().targetDrive = drive;
        QCOMPARE(CheckDiskSpace(), 0);
        QCOMPARE(fixture.boxTexts(), QStringList{"Plattenspeicher nicht verfügbar"});
    }

    void freeSpaceIsCountedIn64Bits() {
        // Today's disks hold more than 32 bits of bytes; the largest declared
        // need must pass on a drive with more room than that.
        InstallerFixture fixture;
        const std::optional<std::int64_t> free = dos::freeSpace('C');
        QVERIFY(free);
        // The sum is 4294967296 + 2147483647 = 6442450943, one byte short of 6 GiB. The 1 is
        // widened before the shift because 1 << 32 does not fit a 32-bit int.
        if (*free < (std::int64_t(1) << 32) + 2147483647)
            QSKIP("the test disk has less than 6 GiB free");
        fixture.writeIni("[Anwendung]\r\nPlattenBedarf=2147483647\r\n");
        installState().targetDrive = "c:";
        QCOMPARE(CheckDiskSpace(), 1);
        QCOMPARE(installState().bytesNeeded, 2147483647);
        QVERIFY(fixture.answers.boxes.isEmpty());
    }

    void diskFullTextIsExact() {
        QCOMPARE(DiskFullText(900, 'A', 512),
                 QString("\"900 Bytes werden benötigt. Auf Laufwerk A: sind jedoch nur 512 Bytes "
                         "verfügbar.\n\""));
        // The true figure, not its low 32 bits.
        QVERIFY(DiskFullText(900, 'C', 85899345920).contains("nur 85899345920 Bytes"));
    }

    void directoriesStopAtTheFirstGap() {
        InstallerFixture fixture;
        fixture.writeIni("[Verzeichnisse]\r\n1=HTML\r\n2=HTML\\BILDER\r\n4=SPAETER\r\n");
        QCOMPARE(CreateDirectories(), 1);
        QVERIFY(QFileInfo(fixture.drivePath("APP/HTML/BILDER")).isDir());
        QVERIFY(!QFileInfo::exists(fixture.drivePath("APP/SPAETER")));
        const InstallState& state = installState();
        // Key 1 goes to index 0. The stored path starts at the target directory, leaves out the
        // drive and ends in a backslash.
        QCOMPARE(state.subdirectories[0], QString("\\APP\\HTML\\"));
        QCOMPARE(state.subdirectories[1], QString("\\APP\\HTML\\BILDER\\"));
        QCOMPARE(state.subdirectories[2], QString());
        // Key 3 is missing, so the reading ends there and key 4, which would belong at this index,
        // is not taken.
        QCOMPARE(state.subdirectories[3], QString());
        // A second run finds everything there and still succeeds.
        QCOMPARE(CreateDirectories(), 1);
        QVERIFY(fixture.answers.boxes.isEmpty());
    }

    void onlyTheLastLevelIsMade() {
        InstallerFixture fixture;
        fixture.writeIni("[Verzeichnisse]\r\n1=HTML\r\n");
        installState().targetDirectory = "\\FEHLT\\APP\\";
        // The parent FEHLT does not exist, so neither level is made, and the step still reports 1.
        QCOMPARE(CreateDirectories(), 1);
        QVERIFY(!QFileInfo::exists(fixture.drivePath("FEHLT")));
    }

    void namesLeadingOutsideAreRefused_data() {
        QTest::addColumn<QByteArray>("name");
        QTest::newRow("parent") << QByteArray("..\\AUSSEN");
        // This name goes down one level and up two, so it ends beside the target directory
        // although it starts inside it.
        QTest::newRow("parent deeper") << QByteArray("HTML\\..\\..\\AUSSEN");
        QTest::newRow("absolute") << QByteArray("\\AUSSEN");
        QTest::newRow("slash") << QByteArray("/AUSSEN");
        QTest::newRow("drive") << QByteArray("D:AUSSEN");
    }
    void namesLeadingOutsideAreRefused() {
        QFETCH(QByteArray, name);
        InstallerFixture fixture;
        // APP is there beforehand, so the two listings at the end show anything made beside it or
        // inside it.
        QDir().mkpath(fixture.drivePath("APP"));
        fixture.writeIni("[Verzeichnisse]\r\n1=" + name + "\r\n");
        QCOMPARE(CreateDirectories(), 0);
        QCOMPARE(fixture.boxTexts().size(), 1);
        QVERIFY(fixture.boxTexts()[0].contains(QString::fromLatin1(name)));
        QVERIFY(fixture.boxTexts()[0].contains("führt aus dem Zielverzeichnis hinaus"));
        QCOMPARE(QDir(fixture.drivePath("")).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
                 QStringList{"APP"});
        QVERIFY(QDir(fixture.drivePath("APP")).isEmpty());
    }

    void aSubdirectoryTooLongIsRefusedNotCut() {
        InstallerFixture fixture;
        // \APP\ (5) + 74 characters + the closing backslash make 80.
        fixture.writeIni("[Verzeichnisse]\r\n1=" + QByteArray(73, 'K') +
                         "\r\n2=" + QByteArray(74, 'L') + "\r\n");
        QCOMPARE(CreateDirectories(), 0);
        // The 73 letters give 5 + 73 + 1 = 79 characters, which still fit. This directory is made
        // before the second name is refused, and the refusal leaves it in place.
        QVERIFY(QFileInfo(fixture.drivePath("APP/" + QString(73, 'K'))).isDir());
        QVERIFY(!QFileInfo::exists(fixture.drivePath("APP/" + QString(74, 'L'))));
        QCOMPARE(fixture.boxTexts().size(), 1);
        QVERIFY(fixture.boxTexts()[0].contains("ist zu lang"));
    }
};

QTEST_MAIN(TestDiskAndDirectories)
#include "tst_disk_and_directories.moc"
