#include "single_instance.h"

#include "descriptor.h"
#include "local_socket.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char kMagic[] = "tagwright-open-1";
const QByteArray kAnswer = "ok\n";
// How long a start waits for the running editor to take its files.
constexpr int kAnswerSeconds = 10;
// A message is never larger; a longer one is not ours.
constexpr qsizetype kLargestMessage = 4 * 1024 * 1024;
// How long a start waits for another start to finish its check, and how
// often it looks.
constexpr int kLockWaitMs = 5000;
constexpr int kLockLookMs = 10;

// The display this session shows its windows on, as part of a file name.
QString displayKey() {
    // Wayland comes first, so a session that sets both variables is keyed by its Wayland display.
    QString display = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (display.isEmpty()) {
        display = qEnvironmentVariable("DISPLAY");
        // ":0.1" and ":0" are screens of one display.
        static const QRegularExpression screen(R"(\.\d+$)");
        if (display.contains(':'))
            display.remove(screen);
    }
    if (display.isEmpty())
        return "none";
    // A slash must not reach the file name, where it would name a folder. ":0.1" loses its screen
    // number and becomes "_0"; "localhost:10.0" becomes "localhost_10".
    static const QRegularExpression unsafe("[^A-Za-z0-9._-]");
    return display.replace(unsafe, "_");
}

bool receiveAnswer(int fd) {
    QByteArray answer;
    char buffer[16];
    // A stream may deliver the three bytes in pieces. A closed connection (0) or a timeout
    // (negative) counts as no answer.
    while (answer.size() < kAnswer.size()) {
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        answer.append(buffer, n);
    }
    return answer.startsWith(kAnswer);
}

// Whether the process at the other end of the connection runs as this user.
bool fromThisUser(qintptr descriptor) {
    ucred peer{};
    socklen_t length = sizeof peer;
    // The kernel supplies these credentials, not the peer. If they cannot be read, the peer counts
    // as a stranger.
    return ::getsockopt(int(descriptor), SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0 &&
           peer.uid == ::getuid();
}

} // namespace

QString instanceSocketPath() {
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return QDir(runtime).filePath(QString("tagwright-%1.socket").arg(displayKey()));
}

// One file /a.htm without a token gives "tagwright-open-1", "1", "" and "/a.htm", each ended by a
// NUL. The empty token keeps its place, and file names cannot contain a NUL, so the fields stay
// unambiguous.
QByteArray openRequestBytes(const OpenRequest& request) {
    QByteArray bytes;
    const auto field = [&bytes](const QByteArray& value) {
        bytes += value;
        bytes += '\0';
    };
    field(kMagic);
    field(QByteArray::number(request.files.size()));
    field(request.activationToken.toUtf8());
    for (const QString& file : request.files)
        field(QFile::encodeName(file));
    return bytes;
}

// Has three outcomes: a request; nothing with malformed false, meaning wait for more bytes;
// nothing with malformed true, meaning give up. It keeps no state, so the caller passes all bytes
// received so far each time.
std::optional<OpenRequest> parseOpenRequest(const QByteArray& bytes, bool& malformed) {
    malformed = true;
    if (bytes.size() > kLargestMessage)
        return std::nullopt;
    // split() returns at least one piece, so takeLast() has something to take even for empty
    // input.
    QList<QByteArray> fields = bytes.split('\0');
    const QByteArray rest = fields.takeLast(); // not yet ended by its NUL
    // Before the first NUL the bytes must be a beginning of the magic text: "tagwr" waits for
    // more, "GET" is refused at once.
    if (!fields.isEmpty() ? fields[0] != kMagic : !QByteArray(kMagic).startsWith(rest))
        return std::nullopt;
    malformed = false;
    if (fields.size() < 3)
        return std::nullopt;
    bool isNumber = false;
    const qsizetype count = fields[1].toLongLong(&isNumber);
    // The upper bound also keeps 3 + count from overflowing. With a count of 2, four complete
    // fields wait for more and five make the message whole.
    malformed = !isNumber || count < 0 || count > kLargestMessage;
    if (malformed || fields.size() < 3 + count)
        return std::nullopt;
    // Bytes after the last announced file make the message malformed, even when they are an
    // unfinished field.
    malformed = fields.size() > 3 + count || !rest.isEmpty();
    if (malformed)
        return std::nullopt;
    OpenRequest request;
    request.activationToken = QString::fromUtf8(fields[2]);
    for (qsizetype i = 0; i < count; ++i) {
        const QString file = QFile::decodeName(fields[3 + i]);
        // A relative name would be resolved against the receiver's current folder, not the
        // sender's.
        malformed = !QDir::isAbsolutePath(file);
        if (malformed)
            return std::nullopt;
        request.files.append(file);
    }
    return request;
}

Handover handFilesTo(const QString& socketPath, const QStringList& files,
                     const QString& activationToken) {
    const Descriptor socket(connectToLocalSocket(socketPath, kAnswerSeconds));
    if (socket.get() < 0)
        // No socket file, one that nobody listens on any more, or a path no
        // editor can listen at either.
        return errno == EAGAIN || errno == ETIMEDOUT ? Handover::NoAnswer : Handover::NoEditor;
    if (!sendAllOn(socket.get(), openRequestBytes({files, activationToken})) ||
        !receiveAnswer(socket.get()))
        return Handover::NoAnswer;
    return Handover::Delivered;
}

InstanceServer::InstanceServer(QObject* parent) : QObject(parent) {}

InstanceServer::~InstanceServer() = default;

QString InstanceServer::socketPath() const {
    return server_ ? server_->path() : QString();
}

bool InstanceServer::listen(const QString& socketPath) {
    // Only the user can ever connect (see LocalServer::listen). Listening
    // replaces a socket file left by an editor that died; the caller has
    // made sure that nobody answers on it.
    auto server = std::make_unique<LocalServer>();
    if (!server->listen(socketPath))
        return false;
    connect(server.get(), &LocalServer::newConnection, this, &InstanceServer::accept);
    server_ = std::move(server);
    return true;
}

void InstanceServer::accept(LocalConnection* connection) {
    if (!fromThisUser(connection->descriptor())) {
        connection->abort();
        return;
    }
    auto received = std::make_shared<QByteArray>();
    connect(connection, &LocalConnection::readyRead, this,
            [this, connection, received] { read(connection, *received); });
}

void InstanceServer::read(LocalConnection* connection, QByteArray& received) {
    received += connection->readAll();
    bool malformed = false;
    const std::optional<OpenRequest> request = parseOpenRequest(received, malformed);
    if (malformed) {
        connection->abort();
        return;
    }
    if (!request)
        return;
    received.clear();
    connection->write(kAnswer);
    connection->closeAfterWriting();
    emit filesArrived(request->files, request->activationToken);
}

InstanceLock::InstanceLock(const QString& socketPath) : path_(socketPath + ".lock") {
    const QByteArray path = QFile::encodeName(path_);
    for (int waited = 0; waited <= kLockWaitMs; waited += kLockLookMs) {
        Descriptor lock(::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
        if (lock.get() < 0)
            return;
        if (::flock(lock.get(), LOCK_EX | LOCK_NB) == 0) {
            // The holder before may have removed the file after this start
            // opened it: then the lock is on a file nobody else sees.
            struct stat held {};
            struct stat named {};
            if (::fstat(lock.get(), &held) == 0 && ::stat(path.constData(), &named) == 0 &&
                held.st_dev == named.st_dev && held.st_ino == named.st_ino) {
                fd_ = lock.release();
                return;
            }
            continue;
        }
        if (errno != EWOULDBLOCK && errno != EINTR)
            return;
        QThread::msleep(kLockLookMs);
    }
}

InstanceLock::~InstanceLock() {
    release();
}

void InstanceLock::release() {
    if (fd_ < 0)
        return;
    // Removed while still held, so whoever opened it meanwhile looks again.
    ::unlink(QFile::encodeName(path_).constData());
    ::close(std::exchange(fd_, -1));
}
