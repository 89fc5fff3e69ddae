#include "file_access.h"

#include "atomic_file.h"
#include "descriptor.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool writeAll(int fd, const char* data, qsizetype size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(size));
        if (written < 0 && errno == EINTR)
            continue;
        // A result of 0 counts as a failure too, since retrying it could loop forever.
        if (written <= 0)
            return false;
        data += written;
        size -= written;
    }
    return true;
}

// The file a save of path writes: the target of a symbolic link, or path.
QString savedFile(const QString& path) {
    const QFileInfo info(path);
    if (!info.isSymLink())
        return path;
    // Follows a chain of links to its end; the result is empty when that end does not exist.
    const QString target = info.canonicalFilePath();
    // A link to nothing yet: the save creates its target through the link.
    return target.isEmpty() ? path : target;
}

bool writeInPlace(const QString& path, const QByteArray& bytes) {
    Descriptor file(::open(QFile::encodeName(path).constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY));
    if (file.get() < 0)
        return false;
    // The old content is overwritten first and cut behind the new one only
    // then, so the file never shrinks to nothing on the way.
    if (!writeAll(file.get(), bytes.constData(), bytes.size()))
        return false;
    if (::ftruncate(file.get(), static_cast<off_t>(bytes.size())) != 0)
        return false;
    // EINVAL means that this kind of file cannot be synced, not that data was lost, so the save
    // goes on.
    if (::fsync(file.get()) != 0 && errno != EINVAL)
        return false;
    return file.close();
}

} // namespace

int openRegularFileForReading(const QString& path) {
    // Not blocking, so that opening a FIFO without a writer does not hang.
    Descriptor file(
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    // The check asks the opened descriptor, not the path, so the file tested is the file read even
    // if the path is renamed meanwhile.
    struct stat status {};
    if (file.get() < 0 || ::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode))
        return -1;
    const int flags = ::fcntl(file.get(), F_GETFL);
    if (flags < 0 || ::fcntl(file.get(), F_SETFL, flags & ~O_NONBLOCK) != 0)
        return -1;
    return file.release();
}

bool existsButIsNoRegularFile(const QString& path) {
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 && !S_ISREG(status.st_mode);
}

namespace {

// The bytes a read starts with: what the file holds now and one more, which
// tells whether it grew meanwhile; never more than the most a caller takes.
qsizetype firstReadSize(int fd, qsizetype most) {
    struct stat status {};
    const qsizetype size = ::fstat(fd, &status) == 0 ? qsizetype(status.st_size) : 0;
    return std::min(most, std::max<qsizetype>(size, 0) + 1);
}

// A file that grows while it is read (or tells no size, as those of /proc)
// gets room for twice as much, up to the most a caller takes.
qsizetype grownReadSize(qsizetype size, qsizetype most) {
    constexpr qsizetype kLeast = 4096;
    return std::min(most, std::max(kLeast, size > most / 2 ? most : size * 2));
}

} // namespace

FileReading readRegularFile(const QString& path, qsizetype limit) {
    FileReading result;
    Descriptor file(openRegularFileForReading(path));
    if (file.get() < 0)
        return result;
    // One byte behind the limit tells a file that is too large; the buffer
    // follows the file's size, not the limit, which may be far beyond what
    // the memory can hold.
    const qsizetype wanted = limit + 1;
    qsizetype room = firstReadSize(file.get(), wanted);
    result.bytes.resize(room);
    qsizetype got = 0;
    for (;;) {
        if (got == room) {
            if (room == wanted)
                break;
            room = grownReadSize(room, wanted);
            result.bytes.resize(room);
        }
        const ssize_t read =
            ::read(file.get(), result.bytes.data() + got, static_cast<size_t>(room - got));
        if (read < 0 && errno == EINTR)
            continue;
        if (read < 0) {
            result.bytes.clear();
            return result;
        }
        if (read == 0)
            break;
        got += read;
    }
    result.bytes.truncate(got);
    result.outcome = got > limit ? FileReading::Outcome::TooLarge : FileReading::Outcome::Read;
    if (got > limit)
        result.bytes.clear();
    return result;
}

qint64 fileSizeOf(const QString& path) {
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return -1;
    return status.st_size;
}

qint64 availableMemory() {
    QFile meminfo("/proc/meminfo");
    if (!meminfo.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    // A file of /proc tells no size: read it whole, line by line.
    for (const QByteArray& line : meminfo.readAll().split('\n')) {
        // Runs of blanks collapse first, so "MemAvailable:   2048 kB" gives the fields
        // "MemAvailable:", "2048" and "kB", and the result is 2097152.
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() >= 2 && fields[0] == "MemAvailable:") {
            bool ok = false;
            const qint64 kilobytes = fields[1].toLongLong(&ok);
            return ok ? kilobytes * 1024 : -1;
        }
    }
    return -1;
}

SaveRoute saveRouteFor(const QString& path) {
    const QString target = savedFile(path);
    struct stat status {};
    if (::stat(QFile::encodeName(target).constData(), &status) != 0)
        return QFileInfo(path).isSymLink() ? SaveRoute::InPlace : SaveRoute::Replace;
    if (!S_ISREG(status.st_mode))
        return SaveRoute::Refused;
    const QString folder = QFileInfo(target).absolutePath();
    // Replacing a file changes entries of its folder, which takes both write and search permission
    // there.
    const bool folderWritable = ::access(QFile::encodeName(folder).constData(), W_OK | X_OK) == 0;
    // A newly created file would normally belong to the process, so a replacement keeps the
    // ownership only when both ids already match.
    const bool sameOwner = status.st_uid == ::geteuid() && status.st_gid == ::getegid();
    if (!folderWritable || status.st_nlink > 1 || !sameOwner)
        return SaveRoute::InPlace;
    return SaveRoute::Replace;
}

bool saveFileKeepingIdentity(const QString& path, const QByteArray& bytes) {
    const QString target = savedFile(path);
    switch (saveRouteFor(path)) {
    case SaveRoute::Refused:
        return false;
    case SaveRoute::InPlace:
        // Only a dangling link gets here without a target. Opening path with O_CREAT follows the
        // link, and writeInPlace, which does not create files, then finds one to open.
        if (!QFileInfo::exists(target)) {
            // A dangling link: its target is made where the link points.
            Descriptor made(::open(QFile::encodeName(path).constData(),
                                   O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY, 0666));
            if (made.get() < 0 || !made.close())
                return false;
        }
        return writeInPlace(target, bytes);
    case SaveRoute::Replace:
        break;
    }
    struct stat old {};
    const bool exists = ::stat(QFile::encodeName(target).constData(), &old) == 0;
    return writeFileAtomically(target, bytes,
                               exists ? std::optional<mode_t>(old.st_mode & 07777) : std::nullopt);
}
