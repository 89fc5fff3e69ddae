// Reading only regular files, and saving that keeps the file what it was.

#include "file_access.h"
#include "file_size_limit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr uid_t kNobody = 65534;

// The marker keeps a file that cannot be opened apart from an empty one, so a comparison with
// expected bytes fails visibly.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// WriteOnly empties a file that is already there, so rows that use the same name again start from
// their own bytes alone.
void write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// lstat does not follow a symbolic link: the answer is about the name itself. If the call fails,
// the zeroed fields are returned.
struct stat statOf(const QString& path) {
    struct stat status {};
    ::lstat(QFile::encodeName(path).constData(), &status);
    return status;
}

} // namespace

// All tests work in the one temporary directory, so each uses file names of its own; a new test
// must not take a name whose links, owner or permissions another one depends on.
class TestFileAccess : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

private slots:
    void readingTakesOnlyRegularFiles_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("device") << "device";
        QTest::newRow("fifo without writer") << "fifo";
        QTest::newRow("socket") << "socket";
        QTest::newRow("directory") << "directory";
        QTest::newRow("missing") << "missing";
    }
    void readingTakesOnlyRegularFiles() {
        QFETCH(QString, kind);
        QString path = dir.filePath(kind);
        if (kind == "device") {
            // This device delivers zeros without end. Judged by its bytes it would pass the limit
            // and be TooLarge; CannotOpen shows that its type was looked at.
            path = "/dev/zero";
        } else if (kind == "fifo") {
            // Opening a fifo for reading normally waits until a writer comes. None ever does here,
            // so a reading that waited would hang the test.
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else if (kind == "socket") {
            // bind makes the socket file, and closing the descriptor does not remove it, so the
            // file is still there for the reading.
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            qstrncpy(address.sun_path, QFile::encodeName(path).constData(),
                     sizeof address.sun_path);
            QCOMPARE(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
            ::close(fd);
        } else if (kind == "directory") {
            QVERIFY(QDir().mkpath(path));
        }
        const FileReading reading = readRegularFile(path, 100);
        QCOMPARE(reading.outcome, FileReading::Outcome::CannotOpen);
        QVERIFY(reading.bytes.isEmpty());
    }

    void readingStopsBehindTheLimit_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<FileReading::Outcome>("outcome");
        QTest::newRow("empty") << 0 << FileReading::Outcome::Read;
        QTest::newRow("below the limit") << 99 << FileReading::Outcome::Read;
        // The limit itself is still allowed: with 100 given, 100 bytes are Read and 101 are
        // TooLarge.
        QTest::newRow("at the limit") << 100 << FileReading::Outcome::Read;
        QTest::newRow("one byte more") << 101 << FileReading::Outcome::TooLarge;
        QTest::newRow("much more") << 1000000 << FileReading::Outcome::TooLarge;
    }
    void readingStopsBehindTheLimit() {
        QFETCH(int, size);
        QFETCH(FileReading::Outcome, outcome);
        const QString path = dir.filePath("groesse");
        QByteArray bytes(size, 'x');
        // Up to the limit each byte equals its own index, so a lost, doubled or shifted byte shows
        // in the comparison.
        for (int i = 0; i < size; ++i)
            bytes[i] = char(i % 251);
        write(path, bytes);
        const FileReading reading = readRegularFile(path, 100);
        QCOMPARE(reading.outcome, outcome);
        // A file that is too large gives no bytes at all, not its first 100.
        QCOMPARE(reading.bytes, outcome == FileReading::Outcome::Read ? bytes : QByteArray());
    }

    // The room for a reading follows the file, not the limit: a limit far
    // beyond what memory can hold still reads a small file, and a file that
    // tells no size (those of /proc) is read whole, its limit kept exactly.
    void readingNeedsNoRoomForTheLimit_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<qsizetype>("limit");
        QTest::addColumn<FileReading::Outcome>("outcome");
        // The cast comes before the shift, since shifting a plain int by 40 would be undefined.
        const qsizetype terabyte = qsizetype(1) << 40;
        QTest::newRow("small file, limit of a terabyte")
            << "klein" << terabyte << FileReading::Outcome::Read;
        // The length of this process's own command line is known only at run time, so the limits
        // of the last two rows are taken from it. More than one byte is needed for the limit of
        // one less to stay above zero.
        const QByteArray cmdline = readAll("/proc/self/cmdline");
        QVERIFY(cmdline.size() > 1);
        QTest::newRow("no size told, limit of a terabyte")
            << "/proc/self/cmdline" << terabyte << FileReading::Outcome::Read;
        QTest::newRow("no size told, at the limit")
            << "/proc/self/cmdline" << cmdline.size() << FileReading::Outcome::Read;
        QTest::newRow("no size told, one byte more than the limit")
            << "/proc/self/cmdline" << cmdline.size() - 1 << FileReading::Outcome::TooLarge;
    }
    void readingNeedsNoRoomForTheLimit() {
        QFETCH(QString, path);
        QFETCH(qsizetype, limit);
        QFETCH(FileReading::Outcome, outcome);
        // Only the relative name is a file to be made here; the path in /proc is read as it is.
        if (QDir::isRelativePath(path)) {
            path = dir.filePath(path);
            write(path, "<P>klein</P>");
        }
        const FileReading reading = readRegularFile(path, limit);
        QCOMPARE(reading.outcome, outcome);
        QCOMPARE(reading.bytes, outcome == FileReading::Outcome::Read ? readAll(path) : QByteArray());
    }

    // A plain file of the user's is replaced whole: a new inode, the same
    // permissions.
    void plainFileIsReplacedWithItsPermissions() {
        const QString path = dir.filePath("plain.htm");
        write(path, "alt und lang");
        // With the common umask of 022 a new file would get 0644, so 0640 afterwards can only have
        // been carried over from the old file.
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0640), 0);
        const struct stat before = statOf(path);
        QCOMPARE(saveRouteFor(path), SaveRoute::Replace);
        QVERIFY(saveFileKeepingIdentity(path, "neu"));
        const struct stat after = statOf(path);
        QCOMPARE(readAll(path), QByteArray("neu"));
        QCOMPARE(after.st_mode & 07777, mode_t(0640));
        // Another inode number shows that a new file took the name, where writing over the old one
        // would have kept it.
        QVERIFY(after.st_ino != before.st_ino);
    }

    // Both names lead to one inode. Putting a new file under one name would leave the other with
    // the old text, so the save has to write into the existing file.
    void hardLinkedFileIsWrittenInPlace() {
        const QString path = dir.filePath("linked.htm");
        const QString other = dir.filePath("other-name.htm");
        // Longer than the new text on purpose: if the file were not cut to its new length, the
        // rest of this would follow "kurz".
        write(path, "alter, längerer Inhalt");
        QCOMPARE(::link(QFile::encodeName(path).constData(), QFile::encodeName(other).constData()),
                 0);
        const struct stat before = statOf(path);
        QCOMPARE(saveRouteFor(path), SaveRoute::InPlace);
        QVERIFY(saveFileKeepingIdentity(path, "kurz"));
        QCOMPARE(readAll(path), QByteArray("kurz"));
        QCOMPARE(readAll(other), QByteArray("kurz"));
        QCOMPARE(statOf(path).st_ino, before.st_ino);
    }

    // Written in place, a short write is still a failure.
    void failedWriteInPlaceIsReported() {
        const QString path = dir.filePath("voll.htm");
        const QString other = dir.filePath("voll-2.htm");
        write(path, "alt");
        // The second name is what sends the save in place, as in the test before.
        QCOMPARE(::link(QFile::encodeName(path).constData(), QFile::encodeName(other).constData()),
                 0);
        // Set only after the file and its link are made, so that the save alone meets it: 25
        // characters against a limit of 8.
        FileSizeLimit fullDisk(8);
        QVERIFY(!saveFileKeepingIdentity(path, "ein viel zu langer Inhalt"));
    }

    void symbolicLinkKeepsPointingAtItsTarget() {
        QVERIFY(QDir(dir.path()).mkpath("ziel"));
        const QString target = dir.filePath("ziel/seite.htm");
        const QString link = dir.filePath("verweis.htm");
        write(target, "alt");
        // The link holds a relative path, which counts from the folder the link is in;
        // symLinkTarget below gives it back as an absolute one.
        QVERIFY(QFile::link("ziel/seite.htm", link));
        QVERIFY(saveFileKeepingIdentity(link, "neu"));
        // A save that put its new file under the link's own name would leave a plain file here and
        // the target unchanged.
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(QFile::symLinkTarget(link), target);
        QCOMPARE(readAll(target), QByteArray("neu"));

        // A link to nothing yet makes its target.
        const QString dangling = dir.filePath("leer.htm");
        QVERIFY(QFile::link("ziel/neu.htm", dangling));
        QVERIFY(saveFileKeepingIdentity(dangling, "erstellt"));
        QVERIFY(QFileInfo(dangling).isSymLink());
        QCOMPARE(readAll(dir.filePath("ziel/neu.htm")), QByteArray("erstellt"));
    }

    void deviceIsNotReplaced() {
        // Run as root, replacing would put a plain file in the place of the device. The save must
        // report failure, although the device itself would accept the bytes.
        QCOMPARE(saveRouteFor("/dev/null"), SaveRoute::Refused);
        QVERIFY(!saveFileKeepingIdentity("/dev/null", "x"));
    }

    // Another user's file stays theirs (only root can write it at all).
    void fileOfAnotherOwnerIsWrittenInPlace() {
        if (::geteuid() != 0)
            QSKIP("only root can write a file of another owner");
        const QString path = dir.filePath("fremd.htm");
        write(path, "alt");
        QCOMPARE(::chown(QFile::encodeName(path).constData(), kNobody, kNobody), 0);
        // The file is regular and has a single name, so it is the owner that decides the route
        // here; a replacement made by root would belong to root.
        QCOMPARE(saveRouteFor(path), SaveRoute::InPlace);
        QVERIFY(saveFileKeepingIdentity(path, "neu"));
        QCOMPARE(readAll(path), QByteArray("neu"));
        QCOMPARE(statOf(path).st_uid, kNobody);
    }

    // A file the user may write, in a folder the user may not write to. As
    // root the check runs in a child process as the user "nobody", since
    // root may write everywhere.
    void writableFileInReadOnlyFolder() {
        const QString folder = dir.filePath("nur-lesen");
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + "/seite.htm";
        write(path, "alter Inhalt");
        const bool root = ::geteuid() == 0;
        if (root) {
            // The file goes to nobody but the folder stays root's, so the child may change the
            // bytes but not add or rename entries.
            QCOMPARE(::chown(QFile::encodeName(path).constData(), kNobody, kNobody), 0);
            // QTemporaryDir makes its directory for the owner only; without this the child could
            // not even reach the folder inside it.
            QCOMPARE(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
        }
        // Only now, after the file is written: an ordinary user could not create it in a folder
        // without write permission.
        QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0555), 0);
        // Without root there is no fork: 0 sends this very process into the child's branch, and it
        // does the checks itself.
        const pid_t child = root ? ::fork() : 0;
        QVERIFY(child >= 0);
        if (child == 0) {
            // The group goes first, because after setuid the process no longer has the right to
            // change it. Exit code 3 tells this failure from a failed check.
            if (root && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
                ::_exit(3);
            const bool inPlace = saveRouteFor(path) == SaveRoute::InPlace;
            const bool saved = saveFileKeepingIdentity(path, "neu");
            // The folder stays as it was: no temporary file could be made.
            const bool alone = QDir(folder).entryList(QDir::Files | QDir::Hidden).size() == 1;
            // The forked child must end here. Returning would let it go on with the remaining
            // tests and delete the directory the parent still uses, so its results travel in the
            // exit code instead of through QVERIFY.
            if (root)
                ::_exit(inPlace && saved && alone ? 0 : 1);
            QVERIFY(inPlace);
            QVERIFY(saved);
            QVERIFY(alone);
        } else {
            int status = 0;
            QCOMPARE(::waitpid(child, &status, 0), child);
            // An exit code exists only if the child ended by itself; one killed by a signal has
            // none.
            QVERIFY(WIFEXITED(status));
            QCOMPARE(WEXITSTATUS(status), 0);
        }
        // Read in the parent, or in the only process without root. Afterwards the folder becomes
        // writable again, so that an ordinary user's temporary directory can be removed.
        QCOMPARE(readAll(path), QByteArray("neu"));
        ::chmod(QFile::encodeName(folder).constData(), 0755);
    }
};

QTEST_MAIN(TestFileAccess)
#include "tst_file_access.moc"
