// Copying the files of section [Dateien]: plain and compressed copies, their
// progress messages, destinations, skipped files and every failure.

#include "copy_files.h"
#include "file_size_limit.h"
#include "installer_fixture.h"
#include "messages.h"
#include "szdd.h"
#include "window_system.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The character missing goes into the header and later takes the place of the final underscore in
// the file's name: 'T' turns LIESMICH.TX_ into LIESMICH.TXT.
QByteArray compressedFile(const QByteArray& data, char missing) {
    const auto file = szdd::compress(
        {reinterpret_cast<const std::uint8_t*>(data.constData()), std::size_t(data.size())},
        std::uint8_t(missing));
    return QByteArray(reinterpret_cast<const char*>(file.data()), qsizetype(file.size()));
}

QList<int> percentages(const QList<ProgressMessage>& progress) {
    QList<int> result;
    for (const ProgressMessage& message : progress)
        result.append(message.percentage);
    return result;
}

const DestinationCode target{DestinationCode::Kind::Number, 0};

// Every entry of a directory, hidden ones included.
QStringList entriesOf(const QString& directory) {
    // Hidden entries are listed so that a leftover temporary file cannot go unnoticed, and
    // QDir::System is needed for the pipe in aTargetThatIsNoFileIsLeftAlone to appear at all.
    return QDir(directory).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                     QDir::NoDotAndDotDot);
}

// The program TAGWR on the disk, plain or compressed.
QString putProgramOnDisk(const InstallerFixture& fixture, bool compressed, const QByteArray& disk) {
    const QString name = compressed ? "TAGW_" : "TAGWR";
    fixture.writeDiskFile(name, disk);
    // The execute bit is set on the disk's file because aReinstallReplacesTheFileWhole expects the
    // installed program to be executable.
    QFile(fixture.diskPath(name))
        .setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    installState().bytesNeeded = 1000;
    return name;
}

// Installs it into C:\APP\.
int installProgram(const QString& name) {
    // The trailing underscore alone selects the function. TAGW_ must be compressed with 'R' as its
    // missing character to arrive as TAGWR, the name the plain copy uses.
    return name.endsWith('_') ? CopyCompressedFile(name, "J", target)
                              : CopyPlainFile(name, "J", target);
}

} // namespace

// Each test builds its own InstallerFixture, so no files or copied byte counts carry over from one
// test to the next. The copy functions return 1 for success and 0 for failure; what they told the
// user is read from the message boxes collected in fixture.answers.
class TestCopyFiles : public QObject {
    Q_OBJECT

private slots:
    void plainCopySendsProgressAfterEveryChunk_data() {
        QTest::addColumn<int>("length");
        QTest::addColumn<QList<int>>("expected");
        // With 2 000 000 bytes needed, one percent is 20 000 bytes. The totals after the chunks
        // are 50 000, 100 000 and 120 000, which give 2.5 cut to 2, then 5 and 6.
        QTest::newRow("120 000 bytes") << 120000 << QList<int>{2, 5, 6};
        // 50 000, 50 000 and a last read of 0 bytes.
        QTest::newRow("exactly 100 000 bytes") << 100000 << QList<int>{2, 5, 5};
        // An empty file still sends one message, for the read that returns 0 bytes.
        QTest::newRow("empty file") << 0 << QList<int>{0};
    }
    void plainCopySendsProgressAfterEveryChunk() {
        QFETCH(int, length);
        QFETCH(QList<int>, expected);
        InstallerFixture fixture;
        QDir().mkpath(fixture.drivePath("APP"));
        const QByteArray data = InstallerFixture::sample(length);
        fixture.writeDiskFile("DATEN.BIN", data);
        installState().bytesNeeded = 2000000;
        QCOMPARE(CopyPlainFile("DATEN.BIN", "N", target), 1);
        QCOMPARE(percentages(fixture.progress), expected);
        QCOMPARE(fixture.progress.last().copyLine, QString("Kopiere DATEN.BIN"));
        // A plain copy leaves the second line empty, since the name does not change. A compressed
        // copy fills it with the expanded name, as compressedEntryExpandsUnderTheRecordedName
        // checks.
        QCOMPARE(fixture.progress.last().targetLine, QString());
        QCOMPARE(InstallerFixture::readFile(fixture.drivePath("APP/DATEN.BIN")), data);
        QCOMPARE(installState().bytesCopied, length);
    }

    void existingTargetFollowsTheOverwriteFlag_data() {
        QTest::addColumn<QString>("flag");
        QTest::addColumn<bool>("replaced");
        // An existing file is replaced only when the flag has a J in it, in either case. "NJ"
        // shows that it need not come first, and a missing field counts as no.
        QTest::newRow("N") << "N" << false;
        QTest::newRow("NEIN") << "NEIN" << false;
        QTest::newRow("missing field") << "" << false;
        QTest::newRow("J") << "J" << true;
        QTest::newRow("ja") << "ja" << true;
        QTest::newRow("NJ") << "NJ" << true;
    }
    void existingTargetFollowsTheOverwriteFlag() {
        QFETCH(QString, flag);
        QFETCH(bool, replaced);
        // The fixture lives inside the loop body, so the first one is destroyed before the second
        // is built. Two at once would share the run-wide state and the recording pointer.
        for (const bool compressed : {false, true}) {
            InstallerFixture fixture;
            QDir().mkpath(fixture.drivePath("APP"));
            InstallerFixture::writeFile(fixture.drivePath("APP/LIESMICH.TXT"), "alt");
            fixture.writeDiskFile("LIESMICH.TXT", "neu");
            fixture.writeDiskFile("LIESMICH.TX_", compressedFile("neu", 'T'));
            installState().bytesNeeded = 1000;
            const int result = compressed ? CopyCompressedFile("LIESMICH.TX_", flag, target)
                                          : CopyPlainFile("LIESMICH.TXT", flag, target);
            // Keeping the old file is a success too: the result is 1 and no box appears. Only the
            // absence of progress messages tells a skipped file from a copied one.
            QCOMPARE(result, 1);
            QCOMPARE(InstallerFixture::readFile(fixture.drivePath("APP/LIESMICH.TXT")),
                     QByteArray(replaced ? "neu" : "alt"));
            QCOMPARE(fixture.progress.isEmpty(), !replaced);
            QVERIFY(fixture.answers.boxes.isEmpty());
        }
    }

    void aFailedReinstallKeepsTheWorkingCopy_data() {
        QTest::addColumn<bool>("compressed");
        QTest::addColumn<bool>("diskFull");
        QTest::addColumn<QString>("message");
        // There is no row for a truncated plain file, because a plain file records no length that
        // could show that its end is missing.
        QTest::newRow("truncated compressed file")
            << true << false << "Fehler beim Entpacken der LZE-Datei TAGW_";
        QTest::newRow("full disk, compressed")
            << true << true << "Fehler beim Entpacken der LZE-Datei TAGW_";
        QTest::newRow("full disk, plain")
            << false << true << "Fehler beim Lesen/Schreiben der Datei TAGWR";
    }
    // Installs a new program over an older one and makes the copy fail partway. The old program
    // must survive byte for byte, so the new data may not be written straight into the existing
    // file.
    void aFailedReinstallKeepsTheWorkingCopy() {
        QFETCH(bool, compressed);
        QFETCH(bool, diskFull);
        QFETCH(QString, message);
        InstallerFixture fixture;
        QDir().mkpath(fixture.drivePath("APP"));
        const QByteArray working = InstallerFixture::sample(3000, 7);
        InstallerFixture::writeFile(fixture.drivePath("APP/TAGWR"), working);
        // The program is 120 000 bytes long, well above the limit of 50 000 used for the full
        // disk, so the failure comes after part of the output has been written and not at the
        // start.
        const QByteArray program = InstallerFixture::sample(120000, 8);
        QByteArray disk = compressed ? compressedFile(program, 'R') : program;
        if (!diskFull)
            disk.chop(disk.size() / 3);
        const QString name = putProgramOnDisk(fixture, compressed, disk);
        int result = 1;
        {
            // The limit is held in an optional so that only the full-disk rows set it. The
            // enclosing block ends its life right after the copy, before the checks below run.
            std::optional<FileSizeLimit> limit;
            if (diskFull)
                limit.emplace(50000);
            result = installProgram(name);
        }
        QCOMPARE(result, 0);
        QCOMPARE(fixture.boxTexts(), QStringList{message});
        QCOMPARE(InstallerFixture::readFile(fixture.drivePath("APP/TAGWR")), working);
        // TAGWR must be the only entry, so a partly written file under another name has to be
        // removed on failure.
        QCOMPARE(entriesOf(fixture.drivePath("APP")), QStringList{"TAGWR"});
    }

    void aReinstallReplacesTheFileWhole_data() {
        QTest::addColumn<bool>("compressed");
        QTest::addColumn<bool>("linked");
        QTest::newRow("plain over a file") << false << false;
        QTest::newRow("compressed over a file") << true << false;
        QTest::newRow("plain over a link") << false << true;
        QTest::newRow("compressed over a link") << true << true;
    }
    // Covers the successful counterpart of aFailedReinstallKeepsTheWorkingCopy: whatever stood
    // under the program's name, a file or a link, gives way to a new regular file.
    void aReinstallReplacesTheFileWhole() {
        QFETCH(bool, compressed);
        QFETCH(bool, linked);
        InstallerFixture fixture;
        QDir().mkpath(fixture.drivePath("APP"));
        // The old program, or a link to a file elsewhere that must stay as it is.
        const QString elsewhere = fixture.diskPath("../ELSEWHERE");
        InstallerFixture::writeFile(elsewhere, "anderswo");
        if (linked)
            QVERIFY(QFile::link(elsewhere, fixture.drivePath("APP/TAGWR")));
        else
            InstallerFixture::writeFile(fixture.drivePath("APP/TAGWR"), "alt");
        const QByteArray program = InstallerFixture::sample(70000, 3);
        QCOMPARE(installProgram(putProgramOnDisk(
                     fixture, compressed, compressed ? compressedFile(program, 'R') : program)),
                 1);
        const QFileInfo installed(fixture.drivePath("APP/TAGWR"));
        // The link itself has to be replaced. Writing through it would leave a link here and put
        // the program's bytes into the file elsewhere, which the comparison with "anderswo" would
        // catch.
        QVERIFY(!installed.isSymLink());
        QVERIFY(installed.isExecutable());
        QCOMPARE(InstallerFixture::readFile(installed.filePath()), program);
        QCOMPARE(InstallerFixture::readFile(elsewhere), QByteArray("anderswo"));
        QCOMPARE(entriesOf(fixture.drivePath("APP")), QStringList{"TAGWR"});
    }

    void compressedEntryExpandsUnderTheRecordedName() {
        InstallerFixture fixture;
        QDir().mkpath(fixture.drivePath("APP"));
        // Data that hardly compresses is followed by a long run of one byte, so the expansion
        // meets both literal bytes and repeated matches. The two parts make 100 000 bytes
        // together.
        const QByteArray program = InstallerFixture::sample(30000) + QByteArray(70000, 'x');
        fixture.writeDiskFile("PROGRAMM.EX_", compressedFile(program, 'E'));
        installState().bytesNeeded = 200000;
        // An earlier total of 20 000 bytes is set to show that the percentage covers the whole
        // installation. Adding the 100 000 expanded bytes gives 120 000 of 200 000, hence the 60
        // below; the smaller compressed size is not what counts.
        installState().bytesCopied = 20000;
        QCOMPARE(CopyCompressedFile("PROGRAMM.EX_", "J", target), 1);
        QCOMPARE(InstallerFixture::readFile(fixture.drivePath("APP/PROGRAMM.EXE")), program);
        QVERIFY(!QFileInfo::exists(fixture.drivePath("APP/PROGRAMM.EX_")));
        // One progress message, when the file is done.
        QCOMPARE(fixture.progress.size(), 1);
        QCOMPARE(fixture.progress[0].percentage, 60);
        // The first line names the file as it is on the disk, the second as it is installed.
        QCOMPARE(fixture.progress[0].copyLine, QString("Kopiere PROGRAMM.EX_ ..."));
        QCOMPARE(fixture.progress[0].targetLine, QString("nach PROGRAMM.EXE"));
    }

    void destinationsResolveToTheirDirectories_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("directory");
        // Only the capital letters S and W stand for the system and Windows directories. A
        // lower-case letter is read as a number, which comes out as 0 and so leads to the target
        // directory.
        QTest::newRow("S") << "S"
                           << "WIN/SYSTEM";
        QTest::newRow("W") << "W"
                           << "WIN";
        QTest::newRow("lower-case s is 0") << "s"
                                           << "APP";
        QTest::newRow("lower-case w is 0") << "w"
                                           << "APP";
        QTest::newRow("0") << "0"
                           << "APP";
        QTest::newRow("2") << "2"
                           << "APP/HTML/BILDER";
    }
    void destinationsResolveToTheirDirectories() {
        QFETCH(QString, code);
        QFETCH(QString, directory);
        InstallerFixture fixture;
        InstallState& state = installState();
        state.windowsDirectory = "C:\\WIN\\";
        state.systemDirectory = "C:\\WIN\\SYSTEM\\";
        // The Windows directories are made here by the test, while APP and its subdirectories are
        // left to CreateDirectories.
        QDir().mkpath(fixture.drivePath("WIN/SYSTEM"));
        fixture.writeIni("[Verzeichnisse]\r\n1=HTML\r\n2=HTML\\BILDER\r\n");
        // This has to run before the copy: it reads the numbered subdirectories that a code such
        // as 2 refers to, and creates them. HTML is listed before HTML\BILDER, so the parent
        // exists when the child is made.
        QCOMPARE(CreateDirectories(), 1);
        fixture.writeDiskFile("A.TXT", "a");
        state.bytesNeeded = 100;
        QCOMPARE(CopyPlainFile("A.TXT", "J", DestinationCode::parse(code)), 1);
        QCOMPARE(InstallerFixture::readFile(fixture.drivePath(directory + "/A.TXT")),
                 QByteArray("a"));
    }

    void missingParentDirectoryFails_data() {
        QTest::addColumn<bool>("compressed");
        QTest::addColumn<QString>("message");
        QTest::newRow("plain") << false << "Fehler beim Anlegen der Ausgabedatei";
        QTest::newRow("compressed") << true << "Fehler beim Anlegen der LZE-Datei";
    }
    void missingParentDirectoryFails() {
        QFETCH(bool, compressed);
        QFETCH(QString, message);
        InstallerFixture fixture;
        installState().targetDirectory = "\\FEHLT\\APP\\";
        // CreateDirectories reports success although FEHLT, the parent of the target directory,
        // does not exist. The error surfaces only when the copy cannot create its output file.
        QCOMPARE(CreateDirectories(), 1);
        fixture.writeDiskFile("A.TXT", "a");
        fixture.writeDiskFile("A.TX_", compressedFile("a", 'T'));
        installState().bytesNeeded = 100;
        const int result = compressed ? CopyCompressedFile("A.TX_", "J", target)
                                      : CopyPlainFile("A.TXT", "J", target);
        QCOMPARE(result, 0);
        QCOMPARE(fixture.boxTexts(), QStringList{message});
        QCOMPARE(fixture.answers.boxes[0].caption, QString("Setzer++ Fehler"));
    }

    void missingSourceFails() {
        InstallerFixture fixture;
        QDir().mkpath(fixture.drivePath("APP"));
        QCOMPARE(CopyPlainFile("FEHLT.TXT", "J", target), 0);
        // A plain source that cannot be opened is reported with the text about the INI file. The
        // same text is expected for a pipe, a device or a directory in
        // sourcesThatAreNoRegularFileAreRefused.
        QCOMPARE(fixture.boxTexts(), QStringList{"Fehler beim Öffnen/Lesen der INI-Datei!"});

        QCOMPARE(CopyCompressedFile("FEHLT.TX_", "J", target), 0);
        QCOMPARE(fixture.answers.boxes.size(), 2);
        // Boxes add up over the life of the fixture, so the one from the compressed copy is the
        // second, at index 1.
        const MessageBoxRequest& box = fixture.answers.boxes[1];
        QCOMPARE(box.caption, QString("Fehler"));
        QCOMPARE(box.icon, BoxIcon::Stop);
        QVERIFY(box.silent);
        QCOMPARE(box.text, "Das Entpacken der Datei " + fixture.diskPath("FEHLT.TX_") +
                               " ist fehlgeschlagen.\nFehlt die Datei?");
    }

    void aFailedReadIsReportedAndLeavesNoFile() {
        InstallerFixture fixture;
        QDir().mkpath(fixture.drivePath("APP"));
        // A regular file that opens, but whose first read fails: the memory
        // of this process at address 0.
        QVERIFY(QFile::link("/proc/self/mem", fixture.diskPath("DATEN.TXT")));
        installState().bytesNeeded = 100;
        QCOMPARE(CopyPlainFile("DATEN.TXT", "J", target), 0);
        QCOMPARE(fixture.boxTexts(),
                 QStringList{"Fehler beim Lesen/Schreiben der Datei DATEN.TXT"});
        // The failed copy must leave nothing under the target name, not even an empty file.
        QVERIFY(!QFileInfo::exists(fixture.drivePath("APP/DATEN.TXT")));
    }

    // A source that is no regular file is refused before anything is made:
    // a pipe without a writer would hang the installer, and a device without
    // an end would fill the target disk.
    void sourcesThatAreNoRegularFileAreRefused_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("compressed");
        QTest::addColumn<QString>("message");
        const QString plain = "Fehler beim Öffnen/Lesen der INI-Datei!";
        // A compressed source that exists but is no regular file gets this text, while a missing
        // one gets the longer message checked in missingSourceFails.
        const QString compressed = "Fehler beim Öffnen der LZE-Datei";
        for (const char* kind : {"pipe", "link to /dev/zero", "directory"}) {
            QTest::addRow("%s, plain", kind) << kind << false << plain;
            QTest::addRow("%s, compressed", kind) << kind << true << compressed;
        }
    }
    void sourcesThatAreNoRegularFileAreRefused() {
        QFETCH(QString, kind);
        QFETCH(bool, compressed);
        QFETCH(QString, message);
        InstallerFixture fixture;
        QDir().mkpath(fixture.drivePath("APP"));
        const QString name = compressed ? "DATEN.BI_" : "DATEN.BIN";
        const QByteArray source = QFile::encodeName(fixture.diskPath(name));
        if (kind == "pipe")
            QCOMPARE(::mkfifo(source.constData(), 0644), 0);
        else if (kind == "directory")
            QVERIFY(QDir().mkpath(fixture.diskPath(name)));
        else
            QCOMPARE(::symlink("/dev/zero", source.constData()), 0);
        installState().bytesNeeded = 100;
        const int result =
            compressed ? CopyCompressedFile(name, "J", target) : CopyPlainFile(name, "J", target);
        QCOMPARE(result, 0);
        QCOMPARE(fixture.boxTexts(), QStringList{message});
        // The target directory must stay empty, and neither a progress message nor a copied byte
        // may be counted for a refused source.
        QCOMPARE(entriesOf(fixture.drivePath("APP")), QStringList());
        QVERIFY(fixture.progress.isEmpty());
        QCOMPARE(installState().bytesCopied, 0);
    }

    void aTargetThatIsNoFileIsLeftAlone_data() {
        QTest::addColumn<bool>("compressed");
        QTest::addColumn<QString>("message");
        QTest::newRow("plain") << false << "Fehler beim Anlegen der Ausgabedatei";
        QTest::newRow("compressed") << true << "Fehler beim Anlegen der LZE-Datei";
    }
    void aTargetThatIsNoFileIsLeftAlone() {
        QFETCH(bool, compressed);
        QFETCH(QString, message);
        InstallerFixture fixture;
        QDir().mkpath(fixture.drivePath("APP"));
        // A pipe under the program's name: opening it to write would wait forever.
        QCOMPARE(::mkfifo(QFile::encodeName(fixture.drivePath("APP/TAGWR")).constData(), 0644), 0);
        const QByteArray program = InstallerFixture::sample(1000);
        const QString name = compressed ? "TAGW_" : "TAGWR";
        fixture.writeDiskFile(name, compressed ? compressedFile(program, 'R') : program);
        QCOMPARE(compressed ? CopyCompressedFile(name, "J", target)
                            : CopyPlainFile(name, "J", target),
                 0);
        QCOMPARE(fixture.boxTexts(), QStringList{message});
        struct stat info {};
        // The pipe is examined with lstat because opening it would block. lstat also does not
        // follow links, so a link put in its place would be noticed.
        QCOMPARE(::lstat(QFile::encodeName(fixture.drivePath("APP/TAGWR")).constData(), &info), 0);
        QVERIFY(S_ISFIFO(info.st_mode));
        QCOMPARE(entriesOf(fixture.drivePath("APP")), QStringList{"TAGWR"});
    }

    void brokenCompressedFilesAreReported_data() {
        QTest::addColumn<QByteArray>("file");
        const QByteArray good = compressedFile(InstallerFixture::sample(5000), 'T');
        // Cut to half its size, the file ends before it has delivered the 5000 bytes its header
        // promises.
        QTest::newRow("truncated") << good.left(good.size() / 2);
        QByteArray longer = good;
        // The expanded size is stored from offset 10 on, lowest byte first. 5000 is 0x1388, so its
        // lowest byte is 0x88; 0x89 makes it 5001 and 0x87 makes it 4999.
        longer[10] = char(0x89); // records 5001 bytes
        QTest::newRow("header records more") << longer;
        QByteArray shorter = good;
        shorter[10] = char(0x87);
        QTest::newRow("header records less") << shorter;
        // The header is intact and promises 5000 bytes, but no data follows.
        QTest::newRow("header only") << good.left(szdd::headerSize);
    }
    void brokenCompressedFilesAreReported() {
        QFETCH(QByteArray, file);
        InstallerFixture fixture;
        QDir().mkpath(fixture.drivePath("APP"));
        fixture.writeDiskFile("DATEN.BI_", file);
        installState().bytesNeeded = 100;
        QCOMPARE(CopyCompressedFile("DATEN.BI_", "J", target), 0);
        QCOMPARE(fixture.boxTexts(), QStringList{"Fehler beim Entpacken der LZE-Datei DATEN.BI_"});
        // The sample was compressed with 'T' as the missing character, so DATEN.BIT is the name
        // the file would have been installed under.
        QVERIFY(!QFileInfo::exists(fixture.drivePath("APP/DATEN.BIT")));
        QVERIFY(fixture.progress.isEmpty());
        QCOMPARE(installState().bytesCopied, 0);
    }

    // Without a valid header there is no recorded character to complete the name with, so the copy
    // fails with the box captioned "Fehler", as it does for a missing compressed file.
    void notCompressedIsAnUnreadableName() {
        InstallerFixture fixture;
        fixture.writeDiskFile("LIESMICH.TX_", "kein SZDD");
        QCOMPARE(CopyCompressedFile("LIESMICH.TX_", "J", target), 0);
        QCOMPARE(fixture.answers.boxes.size(), 1);
        QCOMPARE(fixture.answers.boxes[0].caption, QString("Fehler"));
    }

    void namesLeadingOutsideAreRefused_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("compressed");
        // Names use the backslash as separator, as in the INI file. The rows leave the target
        // directory in three ways: through the parent, from the root of the drive, and by naming a
        // drive.
        QTest::newRow("parent, plain") << "..\\AUSSEN.TXT" << false;
        QTest::newRow("parent, compressed") << "..\\AUSSEN.TX_" << true;
        QTest::newRow("absolute") << "\\AUSSEN.TXT" << false;
        QTest::newRow("drive") << "C:AUSSEN.TXT" << false;
    }
    void namesLeadingOutsideAreRefused() {
        QFETCH(QString, name);
        QFETCH(bool, compressed);
        InstallerFixture fixture;
        QDir().mkpath(fixture.drivePath("APP"));
        // A file of that name beside the disk would be found by "..".
        InstallerFixture::writeFile(fixture.diskPath("../AUSSEN.TXT"), "aussen");
        InstallerFixture::writeFile(fixture.diskPath("../AUSSEN.TX_"), compressedFile("x", 'T'));
        const int result =
            compressed ? CopyCompressedFile(name, "J", target) : CopyPlainFile(name, "J", target);
        QCOMPARE(result, 0);
        QCOMPARE(fixture.boxTexts().size(), 1);
        // The text is checked as well as the result, because a file that was merely not found
        // would also return 0.
        QVERIFY(fixture.boxTexts()[0].contains("führt aus dem Zielverzeichnis hinaus"));
        QCOMPARE(QDir(fixture.drivePath("")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{"APP"});
        QVERIFY(QDir(fixture.drivePath("APP")).isEmpty());
    }

    void longPathsAreRefusedNotCut_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("compressed");
        // C:\APP\ (7) and 73 characters make 80.
        QTest::newRow("plain path of 80") << QString(69, 'N') + ".TXT" << false;
        // The underscore is replaced and nothing is added, so the expanded path has the same 80
        // characters as the compressed one.
        QTest::newRow("expanded path of 80") << QString(69, 'N') + ".TX_" << true;
    }
    void longPathsAreRefusedNotCut() {
        QFETCH(QString, name);
        QFETCH(bool, compressed);
        InstallerFixture fixture;
        QDir().mkpath(fixture.drivePath("APP"));
        fixture.writeDiskFile(name, compressed ? compressedFile("x", 'L') : "x");
        const int result =
            compressed ? CopyCompressedFile(name, "J", target) : CopyPlainFile(name, "J", target);
        QCOMPARE(result, 0);
        QCOMPARE(fixture.boxTexts().size(), 1);
        // A shortened name would install the file where nothing looks for it, so the copy has to
        // stop with a message and write nothing.
        QVERIFY(fixture.boxTexts()[0].contains("ist zu lang"));
        QVERIFY(QDir(fixture.drivePath("APP")).isEmpty());
    }

    // A compressed file installs under any name its plain copy could have,
    // longer than eight and three characters too.
    void longNamesExpandAsTheyWouldCopy_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<char>("missing");
        QTest::addColumn<QString>("expanded");
        // The recorded character is used as it stands: a lower-case 'm' gives .htm, not .htM.
        QTest::newRow("long name, lower case") << "Beispielseite.ht_" << 'm' << "Beispielseite.htm";
        QTest::newRow("name of 9 characters") << "NEUNZEICH.TX_" << 'T' << "NEUNZEICH.TXT";
        QTest::newRow("extension of 4 characters") << "DATEI.HTM_" << 'L' << "DATEI.HTML";
        QTest::newRow("path of 79") << QString(68, 'N') + ".TX_" << 'T' << QString(68, 'N') + ".TXT";
    }
    void longNamesExpandAsTheyWouldCopy() {
        QFETCH(QString, name);
        QFETCH(char, missing);
        QFETCH(QString, expanded);
        InstallerFixture fixture;
        QDir().mkpath(fixture.drivePath("APP"));
        const QByteArray page = "<HTML>" + InstallerFixture::sample(2000) + "</HTML>";
        fixture.writeDiskFile(name, compressedFile(page, missing));
        installState().bytesNeeded = 100000;
        QCOMPARE(CopyCompressedFile(name, "J", target), 1);
        QVERIFY(fixture.answers.boxes.isEmpty());
        QCOMPARE(entriesOf(fixture.drivePath("APP")), QStringList{expanded});
        QCOMPARE(InstallerFixture::readFile(fixture.drivePath("APP/" + expanded)), page);
        QCOMPARE(fixture.progress.last().targetLine, "nach " + expanded);
    }

    void destinationWithoutSubdirectoryIsRefused_data() {
        QTest::addColumn<int>("number");
        // This test never calls CreateDirectories, so no subdirectory has been read and even a
        // number in the valid range has no directory behind it.
        QTest::newRow("not read") << 3;
        QTest::newRow("above 20") << 21;
        QTest::newRow("negative") << -1;
    }
    void destinationWithoutSubdirectoryIsRefused() {
        QFETCH(int, number);
        InstallerFixture fixture;
        fixture.writeDiskFile("A.TXT", "a");
        QCOMPARE(CopyPlainFile("A.TXT", "J", {DestinationCode::Kind::Number, number}), 0);
        QCOMPARE(fixture.boxTexts().size(), 1);
        QVERIFY(fixture.boxTexts()[0].contains("kein Zielverzeichnis"));
        // The drive must stay empty: an unknown number may not fall back to the target directory.
        QVERIFY(QDir(fixture.drivePath("")).isEmpty());
    }

    void percentage_data() {
        QTest::addColumn<qint64>("copied");
        QTest::addColumn<int>("needed");
        QTest::addColumn<int>("percentage");
        QTest::newRow("running total") << qint64(120000) << 2000000 << 6;
        QTest::newRow("passes 100") << qint64(3000000) << 2000000 << 150;
        // The total is divided by 100 first and the fraction dropped: 199 / 100 is 1, so 1000
        // bytes give 1000 percent and not 502.
        QTest::newRow("truncating divisor") << qint64(1000) << 199 << 1000;
        // The divisor is 1, so the quotient is 65537, or 0x10001, of which the low 16 bits are 1.
        QTest::newRow("low 16 bits") << qint64(65537) << 100 << 1;
        // Fewer than 100 bytes declared: no division by zero.
        QTest::newRow("1 byte declared") << qint64(1) << 1 << 100;
        // 50 / 100 would be a divisor of 0. Multiplying first avoids that: 25 * 100 / 50 is 50.
        QTest::newRow("50 bytes declared") << qint64(25) << 50 << 50;
    }
    void percentage() {
        QFETCH(qint64, copied);
        QFETCH(int, needed);
        QFETCH(int, percentage);
        QCOMPARE(int(ProgressPercentage(copied, needed)), percentage);
    }

    void copyFilesRunsTheListInOrder() {
        InstallerFixture fixture;
        // The fields after the name are the destination, the description, whether the file is
        // compressed and whether it may be overwritten. An empty field is skipped and the later
        // ones move up, as the last entry shows.
        fixture.writeIni("[Verzeichnisse]\r\n1=HILFE\r\n"
                         "[Dateien]\r\n"
                         "LIESMICH.TXT=0,Informationen,N,J\r\n"
                         "PROGRAMM.EX_=0,Programm,J,J\r\n"
                         "HILFE.HL_=1,,J,N\r\n");
        fixture.writeDiskFile("LIESMICH.TXT", "Lies mich");
        fixture.writeDiskFile("PROGRAMM.EX_", compressedFile(QByteArray(60000, 'p'), 'E'));
        fixture.writeDiskFile("HILFE.HL_", compressedFile("Hilfe", 'P'));
        installState().bytesNeeded = 100000;
        QCOMPARE(CreateDirectories(), 1);
        QCOMPARE(CopyFiles(), 1);
        QVERIFY(fixture.answers.boxes.isEmpty());
        QCOMPARE(InstallerFixture::readFile(fixture.drivePath("APP/LIESMICH.TXT")), "Lies mich");
        QCOMPARE(InstallerFixture::readFile(fixture.drivePath("APP/PROGRAMM.EXE")),
                 QByteArray(60000, 'p'));
        // "1,,J,N" has the fields 1, J and N: description J, copied byte for byte.
        QCOMPARE(InstallerFixture::readFile(fixture.drivePath("APP/HILFE/HILFE.HL_")),
                 compressedFile("Hilfe", 'P'));
        // One percent is 1000 bytes. The 9 bytes of the first file give 0, the 60 000 expanded
        // bytes of the program bring 60, and the small help file adds too little to reach 61.
        QCOMPARE(percentages(fixture.progress), (QList<int>{0, 60, 60}));
        // The description and window title of the last entry remain after the run.
        QCOMPARE(installState().fileDescription, QString("J"));
        QCOMPARE(fixture.status()->windowTitle(), QString("J"));
    }

    void copyFilesStopsAtTheFirstFailure() {
        InstallerFixture fixture;
        QDir().mkpath(fixture.drivePath("APP"));
        fixture.writeIni("[Dateien]\r\nA.TXT=0,A,N,J\r\nFEHLT.TXT=0,B,N,J\r\nC.TXT=0,C,N,J\r\n");
        fixture.writeDiskFile("A.TXT", "a");
        fixture.writeDiskFile("C.TXT", "c");
        installState().bytesNeeded = 100;
        QCOMPARE(CopyFiles(), 0);
        QCOMPARE(fixture.boxTexts(), QStringList{"Fehler beim Öffnen/Lesen der INI-Datei!"});
        // Files copied before the failure stay in place; the run is not rolled back. C.TXT is on
        // the disk, so its absence shows that the list was not continued.
        QVERIFY(QFileInfo::exists(fixture.drivePath("APP/A.TXT")));
        QVERIFY(!QFileInfo::exists(fixture.drivePath("APP/C.TXT")));
    }

    void copyFilesRefusesAFileListItCannotHoldWhole() {
        InstallerFixture fixture;
        QDir().mkpath(fixture.drivePath("APP"));
        // A.TXT comes first and exists on the disk, so a list cut at its end would still install
        // it. The thousand names that follow have 14 characters each, more than 14 000 in all.
        QByteArray names = "[Dateien]\r\nA.TXT=0,A,N,J\r\n";
        for (int i = 0; i < 1000; ++i)
            names += "NAME" + QByteArray::number(100000 + i) + ".TXT=0,X,N,J\r\n";
        fixture.writeIni(names);
        fixture.writeDiskFile("A.TXT", "a");
        QCOMPARE(CopyFiles(), 0);
        QCOMPARE(fixture.boxTexts().size(), 1);
        QVERIFY(fixture.boxTexts()[0].contains("[Dateien]"));
        QVERIFY(!QFileInfo::exists(fixture.drivePath("APP/A.TXT")));
    }
};

// Supplies main and runs each private slot, once for every row of the slot of the same name ending
// in _data, if there is one.
QTEST_MAIN(TestCopyFiles)
#include "tst_copy_files.moc"
