#pragma once
// A listening Unix-domain stream socket and its connections, driven by the
// event loop. Made directly on the POSIX calls, so the programs need no
// network library for talking to themselves.

#include <QByteArray>
#include <QObject>
#include <QString>

class QSocketNotifier;

// A blocking connection to the socket at the path, whose sends and receives
// give up after the seconds; -1 with errno set when there is none (ENOENT,
// ECONNREFUSED: nobody listens; EAGAIN: the listener's queue is full).
int connectToLocalSocket(const QString& path, int patienceSeconds);
// Sends all the bytes on such a connection; false when it failed or the
// other end took too long.
bool sendAllOn(int fd, QByteArrayView bytes);

// One accepted connection. It belongs to its server and deletes itself
// (later, from the event loop) once it is closed.
class LocalConnection : public QObject {
    Q_OBJECT
public:
    ~LocalConnection() override;

    // The connection's descriptor; -1 once it is closed.
    int descriptor() const { return fd_; }
    // What has arrived and was not read yet.
    QByteArray readAll();
    // Sends the bytes after those still waiting to go out.
    void write(const QByteArray& bytes);
    // Closes the connection as soon as everything written has gone out.
    void closeAfterWriting();
    // Closes the connection at once; what was not sent is dropped.
    void abort();

signals:
    void readyRead();
    // The other end closed the connection, or it was closed here.
    void disconnected();

private:
    friend class LocalServer;
    LocalConnection(int fd, QObject* parent);
    void receive();
    void send();

    int fd_;
    QSocketNotifier* reading_ = nullptr;
    QSocketNotifier* writing_ = nullptr;
    QByteArray received_;
    QByteArray unsent_;
    bool closeWhenSent_ = false;
};

class LocalServer : public QObject {
    Q_OBJECT
public:
    explicit LocalServer(QObject* parent = nullptr);
    ~LocalServer() override;

    // Listens at the path. The socket file has only the user's rights from
    // the moment it is made, so nobody else can ever connect; it replaces a
    // file that is there (a socket its listener left when it died). False
    // when it cannot.
    bool listen(const QString& path);
    // The path listened at; empty while not listening.
    QString path() const { return path_; }

signals:
    void newConnection(LocalConnection* connection);

private:
    void accept();

    int fd_ = -1;
    QString path_;
    QSocketNotifier* accepting_ = nullptr;
};
