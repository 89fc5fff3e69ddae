#include "replacement_file.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray encoded(const QString& path) {
    return QFile::encodeName(path);
}

// A hidden name beside the target that no other file has yet.
QString temporaryName(const QString& target) {
    const QFileInfo info(target);
    return info.absolutePath() + QStringLiteral("/.") + info.fileName() +
           QStringLiteral(".%1.tmp").arg(QRandomGenerator::global()->generate(), 8, 16,
                                         QLatin1Char('0'));
}

} // namespace

ReplacementFile::ReplacementFile(QString target) : target_(std::move(target)) {}

ReplacementFile::~ReplacementFile() {
    if (!committed_)
        discard();
}

void ReplacementFile::discard() {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    if (!temporary_.isEmpty())
        ::unlink(encoded(temporary_).constData());
    temporary_.clear();
}

int ReplacementFile::create() {
    discard();
    struct stat info {};
    // Only a file or a link is replaced; a directory, a device or a pipe
    // under the target's name is left alone.
    replacing_ = ::lstat(encoded(target_).constData(), &info) == 0;
    if (replacing_ && !S_ISREG(info.st_mode) && !S_ISLNK(info.st_mode)) {
        errno = S_ISDIR(info.st_mode) ? EISDIR : EEXIST;
        return -1;
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString name = temporaryName(target_);
        fd_ = ::open(encoded(name).constData(),
                     O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd_ >= 0) {
            temporary_ = name;
            return fd_;
        }
        if (errno != EEXIST)
            return -1;
    }
    return -1;
}

bool ReplacementFile::commit(bool executable) {
    if (fd_ < 0)
        return false;
    struct stat info {};
    if (executable && ::fstat(fd_, &info) == 0)
        ::fchmod(fd_, (info.st_mode & 07777) | ((info.st_mode & 0444) >> 2));
    // A file that takes another's place is on the disk before it does, so
    // that not even a crash loses the old one; a new file has nothing to lose.
    const bool written = !replacing_ || ::fdatasync(fd_) == 0 || errno == EINVAL || errno == EROFS;
    const bool closed = ::close(fd_) == 0;
    fd_ = -1;
    if (!written || !closed ||
        std::rename(encoded(temporary_).constData(), encoded(target_).constData()) != 0) {
        discard();
        return false;
    }
    committed_ = true;
    return true;
}
