/*
 * Holds both ends of the hand-over between two starts of the program. The sending end,
 * handFilesTo, uses plain blocking sockets; the receiving end, InstanceServer, collects bytes from
 * the message loop until parseOpenRequest finds a whole request, answers and emits the files. A
 * caller that may become the editor holds an InstanceLock from before handFilesTo until after
 * listen.
 */
#include "single_instance.h"

#include "descriptor.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QRegularExpression>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <memory>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Both ends must agree on this text: a receiver that expects another one drops the connection, and
// the sender then reports NoAnswer.
const char kMagic[] = "tagwright-open-1";
const QByteArray kAnswer = "ok\n";
// How long a start waits for the running editor to take its files.
constexpr int kAnswerSeconds = 10;
// A message is never larger; a longer one is not ours.
constexpr qsizetype kLargestMessage = 4 * 1024 * 1024;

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


bool sendAll(int fd, const QByteArray& bytes) {
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        // One call may take only part of the bytes, so the loop goes on from what was sent.
        // MSG_NOSIGNAL turns a closed connection into an error return instead of a SIGPIPE that
        // would end the process.
        const ssize_t n = ::send(fd, bytes.constData() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        sent += n;
    }
    return true;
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
    const QByteArray path = QFile::encodeName(socketPath);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path must leave one byte of sun_path free: the zeroed address supplies the ending NUL
    // that memcpy does not copy.
    if (path.size() >= qsizetype(sizeof address.sun_path))
        return Handover::NoEditor; // no editor can listen there either
    std::memcpy(address.sun_path, path.constData(), path.size());

    const Descriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (socket.get() < 0)
        return Handover::NoEditor;
    // The limit holds for each blocking call, not for the exchange as a whole.
    const timeval patience{kAnswerSeconds, 0};
    ::setsockopt(socket.get(), SOL_SOCKET, SO_SNDTIMEO, &patience, sizeof patience);
    ::setsockopt(socket.get(), SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    int connected;
    do
        connected = ::connect(socket.get(), reinterpret_cast<const sockaddr*>(&address),
                              sizeof address);
    while (connected < 0 && errno == EINTR);
    // A timeout here means that somebody listens but the queue of connections is full, so this
    // start must not take the socket over.
    if (connected < 0)
        // No socket file, or one that nobody listens on any more.
        return errno == EAGAIN || errno == ETIMEDOUT ? Handover::NoAnswer : Handover::NoEditor;
    // Delivered needs the answer too; bytes that were merely sent may still lie unread in the
    // socket.
    if (!sendAll(socket.get(), openRequestBytes({files, activationToken})) ||
        !receiveAnswer(socket.get()))
        return Handover::NoAnswer;
    return Handover::Delivered;
}

InstanceServer::InstanceServer(QObject* parent) : QObject(parent) {}

InstanceServer::~InstanceServer() = default;

QString InstanceServer::socketPath() const {
    return server_ ? server_->fullServerName() : QString();
}

bool InstanceServer::listen(const QString& socketPath) {
    auto server = std::make_unique<QLocalServer>();
    // The socket is made in a private folder with only the user's rights and
    // then moved into place, so nobody else can ever connect. The move
    // replaces a socket file left by an editor that died; the caller has made
    // sure that nobody answers on it.
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(socketPath))
        return false;
    connect(server.get(), &QLocalServer::newConnection, this, &InstanceServer::accept);
    // Kept only after success, so after a failed first listen socketPath() stays empty.
    server_ = std::move(server);
    return true;
}

void InstanceServer::accept() {
    // One signal may stand for several waiting connections, so the queue is emptied.
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!fromThisUser(socket->socketDescriptor())) {
            socket->abort();
            continue;
        }
        // Each connection has its own buffer, shared with the lambda and freed along with the
        // connection.
        auto received = std::make_shared<QByteArray>();
        connect(socket, &QLocalSocket::readyRead, this,
                [this, socket, received] { read(socket, *received); });
        // Bytes that arrived before readyRead was connected would raise no signal of their own.
        // With nothing there yet, the empty buffer just counts as incomplete.
        read(socket, *received);
    }
}

void InstanceServer::read(QLocalSocket* socket, QByteArray& received) {
    received += socket->readAll();
    bool malformed = false;
    const std::optional<OpenRequest> request = parseOpenRequest(received, malformed);
    if (malformed) {
        socket->abort();
        return;
    }
    if (!request)
        return;
    // Emptied so that a further readyRead does not find the same request and open its files twice.
    received.clear();
    // The answer goes out before the signal, because opening the files may take long or show a
    // message box while the sender waits.
    socket->write(kAnswer);
    socket->flush();
    socket->disconnectFromServer();
    emit filesArrived(request->files, request->activationToken);
}

InstanceLock::InstanceLock(const QString& socketPath)
    : lock_(std::make_unique<QLockFile>(socketPath + ".lock")) {
    if (!lock_->tryLock(5000))
        lock_.reset();
}

InstanceLock::~InstanceLock() {
    release();
}

// May be called repeatedly: the pointer is null after the first call, as it is when the lock was
// not obtained, and the destructor then does nothing.
void InstanceLock::release() {
    if (lock_)
        lock_->unlock();
    lock_.reset();
}
