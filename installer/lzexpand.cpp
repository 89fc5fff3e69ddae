/*
 * Expands SZDD files through integer handles kept in one process-wide map. LZOpenFile opens a
 * descriptor and enters it there, LZCopy looks up two handles and streams the source through
 * szdd::Expander into the target, and LZClose closes the descriptor and removes the entry. A
 * parsed header in the entry marks a source, its absence a target. GetExpandedName uses no handle;
 * it opens the file, reads the header and closes it again.
 */
#include "lzexpand.h"

#include "file_access.h"
#include "szdd.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <map>
#include <optional>
#include <unistd.h>
#include <vector>

namespace {

struct OpenFile {
    int fd = -1;
    std::optional<szdd::Header> header; // set for a source
};

std::map<int, OpenFile>& openFiles() {
    static std::map<int, OpenFile> files;
    return files;
}

// Numbers count up and are not reused after LZClose, so a stale handle is not found instead of
// naming another file.
int nextHandle = 1;

std::optional<szdd::Header> readHeader(int fd) {
    std::uint8_t bytes[szdd::headerSize];
    std::size_t have = 0;
    // read may deliver fewer bytes than asked for, so the loop goes on until the header is full; a
    // file that ends earlier gives nothing.
    while (have < sizeof bytes) {
        const ssize_t got = ::read(fd, bytes + have, sizeof bytes - have);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return std::nullopt;
        have += std::size_t(got);
    }
    return szdd::parseHeader(bytes);
}

bool writeAll(int fd, const std::uint8_t* bytes, std::size_t count) {
    // write may take only part of the bytes; the rest is offered again.
    while (count > 0) {
        const ssize_t written = ::write(fd, bytes, count);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes += written;
        count -= std::size_t(written);
    }
    return true;
}

bool usableNameCharacter(std::uint8_t c) {
    return c >= 0x20 && c != '/' && c != '\\' && c != ':' && c != 0x7F;
}

} // namespace

int GetExpandedName(const QString& source, QString& expanded) {
    const int fd = openRegularFileForReading(source);
    if (fd < 0)
        return -1;
    const std::optional<szdd::Header> header = readHeader(fd);
    ::close(fd);
    if (!header)
        return -1;
    QString name = source;
    const qsizetype slash = name.lastIndexOf(QLatin1Char('/'));
    // Refuses an empty path or one ending in "/", so a last character exists to be replaced.
    // Without a slash lastIndexOf gives -1, and "A" passes with 1 + 1 = 2.
    if (name.size() - slash <= 1)
        return -1;
    if (header->missingChar == 0) {
        if (name.endsWith(QLatin1Char('_')))
            name.chop(1);
    } else if (usableNameCharacter(header->missingChar)) {
        // With a recorded "T", "LIESMICH.TX_" becomes "LIESMICH.TXT".
        name[name.size() - 1] = QChar(header->missingChar);
    } else {
        return -1;
    }
    expanded = name;
    return 1;
}

int LZOpenFile(const QString& path, LzOpen mode) {
    const QByteArray host = QFile::encodeName(path);
    OpenFile file;
    if (mode == LzOpen::Read) {
        file.fd = openRegularFileForReading(path);
        if (file.fd < 0)
            return -1;
        file.header = readHeader(file.fd);
        if (!file.header) {
            ::close(file.fd);
            return -1;
        }
    } else {
        // An existing file is emptied, but a symbolic link as the last part of the path makes the
        // open fail.
        file.fd =
            ::open(host.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (file.fd < 0)
            return -1;
    }
    const int handle = nextHandle++;
    openFiles()[handle] = file;
    return handle;
}

std::int64_t LZCopy(int source, int target) {
    const auto in = openFiles().find(source);
    if (in == openFiles().end() || !in->second.header)
        return LZERROR_BADINHANDLE;
    const auto out = openFiles().find(target);
    if (out == openFiles().end() || out->second.header)
        return LZERROR_BADOUTHANDLE;
    const int outFd = out->second.fd;
    szdd::Expander expander(in->second.header->length,
                            [outFd](const std::uint8_t* bytes, std::size_t count) {
                                return writeAll(outFd, bytes, count);
                            });
    std::vector<std::uint8_t> buffer(1 << 20);
    for (;;) {
        // readHeader has already moved the descriptor past the header, so reading starts at the
        // compressed data.
        const ssize_t got = ::read(in->second.fd, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return LZERROR_READ;
        if (got == 0)
            break;
        if (!expander.feed(std::span(buffer.data(), std::size_t(got))))
            break;
    }
    const bool complete = expander.finish();
    // Asked before completeness, because a failed write also cuts the expansion short and would
    // otherwise be reported as a read error.
    if (expander.error() == szdd::Expander::Error::SinkFailed)
        return LZERROR_WRITE;
    if (!complete)
        return LZERROR_READ;
    return std::int64_t(expander.produced());
}

void LZClose(int handle) {
    const auto found = openFiles().find(handle);
    if (found == openFiles().end())
        return;
    ::close(found->second.fd);
    openFiles().erase(found);
}
