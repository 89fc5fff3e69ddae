#pragma once
// One running editor per user and display. The editor that starts first
// listens on a local socket in the user's runtime folder (only that user may
// use it); a later start hands its files to it and ends. A socket left behind
// by an editor that died is taken over by the next start.
//
// The message on the socket: NUL-terminated fields, "tagwright-open-1", the
// number of files, an activation token (may be empty), then each file's
// absolute name in the file system's encoding. The running editor answers
// "ok\n" once it holds the files.

#include <QObject>
#include <QStringList>
#include <memory>
#include <optional>

class LocalConnection;
class LocalServer;

// $XDG_RUNTIME_DIR/tagwright-DISPLAY.socket for the display of this
// session ($WAYLAND_DISPLAY, else $DISPLAY, without the screen number).
QString instanceSocketPath();

enum class Handover {
    Delivered, // the running editor has the files
    NoEditor,  // nobody listens: this start becomes the editor
    NoAnswer,  // an editor took the connection but did not answer in time
};

// Hands the files to the editor listening on the socket. Needs no
// application object, so it runs before the display is opened.
Handover handFilesTo(const QString& socketPath, const QStringList& files,
                     const QString& activationToken = {});

// The files of one message, or nothing while it is incomplete; a message
// that cannot be one of ours gives `malformed`.
struct OpenRequest {
    QStringList files;
    QString activationToken;
};
std::optional<OpenRequest> parseOpenRequest(const QByteArray& bytes, bool& malformed);
QByteArray openRequestBytes(const OpenRequest& request);

// The editor's end of the socket.
class InstanceServer : public QObject {
    Q_OBJECT
public:
    explicit InstanceServer(QObject* parent = nullptr);
    ~InstanceServer() override;

    // Listens on the socket, replacing a socket file that is there (call it
    // only when nobody answers on it).
    // False when it cannot (then this editor simply runs alone).
    bool listen(const QString& socketPath);
    QString socketPath() const;

signals:
    void filesArrived(const QStringList& files, const QString& activationToken);

private:
    void accept(LocalConnection* connection);
    void read(LocalConnection* connection, QByteArray& received);

    std::unique_ptr<LocalServer> server_;
};

// Serialises the check for a running editor with becoming it, so that two
// editors started at once do not both listen. Waited for a few seconds at
// most; without the lock the start goes on unserialised. The lock is the
// file beside the socket; it goes with its holder, even one that dies.
class InstanceLock {
public:
    explicit InstanceLock(const QString& socketPath);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;
    bool held() const { return fd_ >= 0; }
    void release();

private:
    int fd_ = -1;
    QString path_;
};
