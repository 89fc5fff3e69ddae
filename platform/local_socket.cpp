#include "local_socket.h"

#include "descriptor.h"

#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Connections waiting to be accepted.
constexpr int kBacklog = 50;

// The address of a socket file; false when the path is too long for one.
bool addressOf(const QByteArray& path, sockaddr_un& address) {
    address = {};
    address.sun_family = AF_UNIX;
    if (path.isEmpty() || path.size() >= qsizetype(sizeof address.sun_path))
        return false;
    std::memcpy(address.sun_path, path.constData(), path.size());
    return true;
}

// Binds the socket to the address with only the owner's rights from the
// first moment: the file is made under a mask that lets nobody else in (the
// process's mask for the moment of the call; a file another thread makes
// meanwhile only comes out more private).
bool bindPrivately(int fd, const sockaddr_un& address) {
    const mode_t mask = ::umask(S_IRWXG | S_IRWXO);
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    const int error = errno;
    ::umask(mask);
    errno = error;
    return bound;
}

// A listening socket at the path, which replaces a file that is there; -1
// when it cannot be made.
int listeningSocket(const QByteArray& path) {
    sockaddr_un address;
    if (!addressOf(path, address))
        return -1; // nobody could connect there
    Descriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (socket.get() < 0)
        return -1;
    if (!bindPrivately(socket.get(), address) &&
        (errno != EADDRINUSE || ::unlink(path.constData()) != 0 ||
         !bindPrivately(socket.get(), address)))
        return -1;
    if (::listen(socket.get(), kBacklog) != 0) {
        ::unlink(path.constData());
        return -1;
    }
    return socket.release();
}

} // namespace

int connectToLocalSocket(const QString& path, int patienceSeconds) {
    sockaddr_un address;
    if (!addressOf(QFile::encodeName(path), address)) {
        errno = ENAMETOOLONG;
        return -1;
    }
    Descriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (socket.get() < 0)
        return -1;
    const timeval patience{patienceSeconds, 0};
    ::setsockopt(socket.get(), SOL_SOCKET, SO_SNDTIMEO, &patience, sizeof patience);
    ::setsockopt(socket.get(), SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    int connected;
    do
        connected =
            ::connect(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address);
    while (connected < 0 && errno == EINTR);
    if (connected == 0)
        return socket.release();
    const int error = errno;
    socket.close();
    errno = error;
    return -1;
}

bool sendAllOn(int fd, QByteArrayView bytes) {
    while (!bytes.isEmpty()) {
        const ssize_t n = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes = bytes.sliced(n);
    }
    return true;
}

LocalConnection::LocalConnection(int fd, QObject* parent) : QObject(parent), fd_(fd) {
    reading_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
    connect(reading_, &QSocketNotifier::activated, this, &LocalConnection::receive);
    writing_ = new QSocketNotifier(fd_, QSocketNotifier::Write, this);
    writing_->setEnabled(false);
    connect(writing_, &QSocketNotifier::activated, this, &LocalConnection::send);
}

LocalConnection::~LocalConnection() {
    // The notifiers let go of the descriptor before it is closed.
    delete reading_;
    delete writing_;
    if (fd_ >= 0)
        ::close(fd_);
}

QByteArray LocalConnection::readAll() {
    return std::exchange(received_, {});
}

void LocalConnection::write(const QByteArray& bytes) {
    if (fd_ < 0)
        return;
    unsent_ += bytes;
    send();
}

void LocalConnection::closeAfterWriting() {
    closeWhenSent_ = true;
    send();
}

void LocalConnection::abort() {
    if (fd_ < 0)
        return;
    reading_->setEnabled(false);
    writing_->setEnabled(false);
    ::close(std::exchange(fd_, -1));
    unsent_.clear();
    emit disconnected();
    deleteLater();
}

void LocalConnection::receive() {
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
        if (n > 0) {
            received_.append(buffer, n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        const bool ended = n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
        if (!received_.isEmpty())
            emit readyRead();
        // readyRead may have closed the connection already.
        if (ended && fd_ >= 0)
            abort();
        return;
    }
}

void LocalConnection::send() {
    if (fd_ < 0)
        return;
    while (!unsent_.isEmpty()) {
        const ssize_t n = ::send(fd_, unsent_.constData(), unsent_.size(), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            break;
        if (n < 0) {
            abort();
            return;
        }
        unsent_.remove(0, n);
    }
    writing_->setEnabled(!unsent_.isEmpty());
    if (unsent_.isEmpty() && closeWhenSent_)
        abort();
}

LocalServer::LocalServer(QObject* parent) : QObject(parent) {}

LocalServer::~LocalServer() {
    if (fd_ < 0)
        return;
    delete accepting_;
    ::close(fd_);
    QFile::remove(path_);
}

bool LocalServer::listen(const QString& path) {
    if (fd_ >= 0)
        return false;
    const QString placed = QFileInfo(path).absoluteFilePath();
    fd_ = listeningSocket(QFile::encodeName(placed));
    if (fd_ < 0)
        return false;
    path_ = placed;
    accepting_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
    connect(accepting_, &QSocketNotifier::activated, this, &LocalServer::accept);
    return true;
}

void LocalServer::accept() {
    for (;;) {
        const int fd = ::accept4(fd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            return; // none waits any more (or none can be taken now)
        }
        emit newConnection(new LocalConnection(fd, this));
    }
}
