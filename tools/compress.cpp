// compress FILE...: writes the SZDD-compressed copy of each FILE beside it,
// under its name with the last character replaced by "_" (LIESMICH.TXT
// becomes LIESMICH.TX_), and records that character in the header, so the
// expander gives the file back under its own name. A file that cannot be
// read or whose copy cannot be made is reported; the exit status is then 1.

#include "szdd.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Why a step failed, for the message.
struct Failure {
    std::string path;
    std::string reason;
};

std::string lastError() {
    return std::strerror(errno);
}

bool readAll(int fd, std::vector<std::uint8_t>& data) {
    std::uint8_t buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            return true;
        data.insert(data.end(), buffer, buffer + got);
    }
}

bool writeAll(int fd, const std::vector<std::uint8_t>& data) {
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t written = ::write(fd, data.data() + done, data.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += std::size_t(written);
    }
    return true;
}

// Only a regular file is read; its permissions are noted for the copy.
bool readFile(const std::string& path, std::vector<std::uint8_t>& data, mode_t& mode,
              Failure& failure) {
    // Not blocking, so that a pipe is refused rather than waited for.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat info {};
    if (fd < 0 || ::fstat(fd, &info) != 0) {
        failure = {path, lastError()};
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        failure = {path, S_ISDIR(info.st_mode) ? "is a directory" : "is not a regular file"};
        return false;
    }
    mode = info.st_mode & 07777;
    const bool read = readAll(fd, data);
    if (!read)
        failure = {path, lastError()};
    ::close(fd);
    return read;
}

// Writes beside the target first and renames, so a failed run leaves no
// half-written file under the compressed name.
bool writeFile(const std::string& path, const std::vector<std::uint8_t>& data, mode_t mode,
               Failure& failure) {
    std::string temporary = path + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        failure = {path, lastError()};
        return false;
    }
    const bool written = writeAll(fd, data) && ::fchmod(fd, mode) == 0;
    const int error = errno;
    if (::close(fd) != 0 || !written) {
        failure = {path, std::strerror(written ? errno : error)};
        ::unlink(temporary.c_str());
        return false;
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        failure = {path, lastError()};
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

bool compressOne(const std::string& path, Failure& failure) {
    const std::size_t slash = path.find_last_of('/');
    const std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
    const unsigned char last = name.empty() ? 0 : static_cast<unsigned char>(name.back());
    if (name.empty() || last == '_' || last == '.' || last >= 0x80) {
        failure = {path, "the last character of the name must be a plain character other than "
                         "\"_\" and \".\""};
        return false;
    }
    std::vector<std::uint8_t> data;
    mode_t mode = 0644;
    if (!readFile(path, data, mode, failure))
        return false;
    if (data.size() > 0xFFFFFFFFu) {
        failure = {path, "larger than 4 GiB"};
        return false;
    }
    // The compressed copy keeps the permissions, so a program stays a program.
    return writeFile(path.substr(0, path.size() - 1) + "_", szdd::compress(data, last), mode,
                     failure);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: compress FILE...\n");
        return 2;
    }
    int status = 0;
    for (int i = 1; i < argc; ++i) {
        Failure failure;
        bool done = false;
        try {
            done = compressOne(argv[i], failure);
        } catch (const std::exception& error) {
            failure = {argv[i], error.what()};
        }
        if (!done) {
            std::fprintf(stderr, "compress: %s: %s\n", failure.path.c_str(),
                         failure.reason.c_str());
            status = 1;
        }
    }
    return status;
}
