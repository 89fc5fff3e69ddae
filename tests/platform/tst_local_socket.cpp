// Local sockets: the server's socket file is private and replaces what a
// dead listener left; bytes arrive whole however they are cut and however
// many there are; either end's closing reaches the other.

#include "descriptor.h"
#include "local_socket.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <cerrno>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace {

// What lies at the path before the server listens there; in each case only the server's own socket
// may be left.
enum class Before { Nothing, DeadSocket, PlainFile };

// A socket file that nobody listens on any more, as a killed listener
// leaves it.
bool leaveDeadSocket(const QString& path) {
    // bind alone creates the file. listen is never called, so whoever connects is refused, just as
    // after a listener's death.
    const Descriptor socket(::socket(AF_UNIX, SOCK_STREAM, 0));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    qstrncpy(address.sun_path, name.constData(), sizeof address.sun_path);
    return ::bind(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
}

// File type and permission bits together, so callers mask with 07777 for the permissions. A
// missing file gives 0, which is no socket either.
mode_t modeOf(const QString& path) {
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return 0;
    return status.st_mode;
}

QStringList entries(const QString& folder) {
    // Sockets are listed only with QDir::System, and Hidden shows names that begin with a dot;
    // without them a leftover could go unnoticed.
    return QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::Hidden |
                                  QDir::NoDotAndDotDot);
}

// Receives until the other end closes; what came.
QByteArray receiveToEnd(int fd) {
    QByteArray all;
    char buffer[65536];
    for (;;) {
        // 0 means that the other end closed in order. Any error but an interrupted call ends the
        // loop too, and what came before it is still returned.
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return all;
        all.append(buffer, n);
    }
}

} // namespace

class TestLocalSocket : public QObject {
    Q_OBJECT
    QTemporaryDir folder;

private slots:
    void listeningLeavesOnlyAPrivateSocket_data() {
        QTest::addColumn<Before>("before");
        QTest::newRow("nothing there") << Before::Nothing;
        QTest::newRow("a dead listener's socket") << Before::DeadSocket;
        QTest::newRow("a plain file") << Before::PlainFile;
    }
    void listeningLeavesOnlyAPrivateSocket() {
        QFETCH(Before, before);
        // A fresh folder for each row, so that its listing shows what this one server made and
        // left.
        QTemporaryDir place(folder.filePath("XXXXXX"));
        const QString path = place.filePath("editor.socket");
        if (before == Before::DeadSocket)
            QVERIFY(leaveDeadSocket(path));
        if (before == Before::PlainFile) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        {
            LocalServer server;
            QVERIFY(server.listen(path));
            QCOMPARE(server.path(), path);
            QVERIFY(S_ISSOCK(modeOf(path)));
            // The permissions are for the owner alone; on Linux connecting takes write permission
            // on the socket file, so other ordinary users are kept out.
            QCOMPARE(modeOf(path) & 07777, mode_t(0700));
            // Nothing else is left beside it.
            QCOMPARE(entries(place.path()), QStringList{"editor.socket"});
            // The refused second call must not disturb the first: the file still has to vanish
            // when the server ends.
            QVERIFY(!server.listen(path)); // one socket per server
        }
        // A server that ends takes its socket file with it.
        QCOMPARE(entries(place.path()), QStringList{});
    }

    void whereNoneCanListen_data() {
        QTest::addColumn<QString>("name");
        // Linux has room for 108 bytes in a socket address, so 200 cannot fit, though they would
        // do as a file name. The call has to fail instead of listening under a shortened name.
        QTest::newRow("too long for a socket") << QString(200, 'x');
        QTest::newRow("in a folder that is not there") << "fehlt/editor.socket";
    }
    void whereNoneCanListen() {
        QFETCH(QString, name);
        QTemporaryDir place(folder.filePath("XXXXXX"));
        LocalServer server;
        QVERIFY(!server.listen(place.filePath(name)));
        QCOMPARE(server.path(), QString());
        QCOMPARE(entries(place.path()), QStringList{});
        // Cleared first, so that a value left by an earlier call cannot pass for the reason of
        // this failure.
        errno = 0;
        QCOMPARE(connectToLocalSocket(place.filePath(name), 1), -1);
        // The long name gives ENAMETOOLONG, the absent folder ENOENT.
        QVERIFY(errno == ENAMETOOLONG || errno == ENOENT);
    }

    void connectingWhereNobodyListensIsRefused() {
        const QString path = folder.filePath("dead.socket");
        QVERIFY(leaveDeadSocket(path));
        errno = 0;
        QCOMPARE(connectToLocalSocket(path, 1), -1);
        // The file is there but nobody is behind it, which is a different error from a missing
        // path.
        QCOMPARE(errno, ECONNREFUSED);
    }

    // Pieces sent with pauses come in as one text; an answer far larger
    // than the socket's buffer goes out whole before the connection closes.
    void bytesGoBothWaysWhole() {
        LocalServer server;
        QVERIFY(server.listen(folder.filePath("both.socket")));
        // The first two pieces have 9 and 7 bytes, the 16 that the receiving side adds to 100000
        // to know when everything has come.
        const QByteArray pieces[] = {"tagwright", "-open-1", QByteArray(100000, 'a')};
        QByteArray answer(3 * 1024 * 1024, '\0');
        // The values repeat every 251 bytes, which does not line up with buffers sized in powers
        // of two, so a block lost or out of place changes the bytes.
        for (qsizetype i = 0; i < answer.size(); ++i)
            answer[i] = char(i * 7 % 251);
        QByteArray received;
        int connections = 0;
        connect(&server, &LocalServer::newConnection, this, [&](LocalConnection* connection) {
            ++connections;
            connect(connection, &LocalConnection::readyRead, this, [&, connection] {
                // The signal may come any number of times for the three pieces, so the bytes are
                // gathered and the answer waits for the full count.
                received += connection->readAll();
                if (received.size() == 16 + 100000) {
                    // Two writes in a row must go out in order, and the closing asked for right
                    // behind them has to wait until both are sent. The client in turn needs that
                    // closing to know the answer is complete.
                    connection->write(answer.first(1000));
                    connection->write(answer.sliced(1000));
                    connection->closeAfterWriting();
                }
            });
        });

        QByteArray back;
        std::atomic<bool> clientDone = false;
        // The client uses blocking calls and so needs its own thread; this one must keep its event
        // loop running to serve the connection.
        std::thread client([&] {
            const Descriptor fd(connectToLocalSocket(server.path(), 10));
            for (const QByteArray& piece : pieces) {
                if (fd.get() < 0 || !sendAllOn(fd.get(), piece))
                    break;
                // The pause makes it likely that the pieces arrive one by one and not joined.
                std::this_thread::sleep_for(std::chrono::milliseconds(30));
            }
            back = receiveToEnd(fd.get());
            clientDone = true;
        });
        const bool finished = QTest::qWaitFor([&] { return clientDone.load(); }, 20000);
        // Joined before the first check: a failed QVERIFY returns at once, and destroying a thread
        // that is still joinable ends the program. After the join, the client's bytes can be read
        // without a lock.
        client.join();
        QVERIFY(finished);
        QCOMPARE(connections, 1);
        QCOMPARE(received, pieces[0] + pieces[1] + pieces[2]);
        QCOMPARE(back.size(), answer.size());
        QVERIFY(back == answer);
    }

    // The other end's closing, with or without last bytes, and an abort
    // here each end the connection, which then goes by itself.
    void closingEndsTheConnection_data() {
        QTest::addColumn<QByteArray>("last");
        QTest::addColumn<bool>("abortHere");
        QTest::newRow("closed there after bytes") << QByteArray("bis bald") << false;
        // Nothing is sent in this row, so the end has to be noticed without any bytes before it.
        QTest::newRow("closed there at once") << QByteArray() << false;
        QTest::newRow("aborted here") << QByteArray("halt") << true;
    }
    void closingEndsTheConnection() {
        QFETCH(QByteArray, last);
        QFETCH(bool, abortHere);
        LocalServer server;
        QVERIFY(server.listen(folder.filePath("close.socket")));
        // Becomes null when the connection object is deleted, which is how the test sees it go.
        QPointer<LocalConnection> accepted;
        int connections = 0;
        QByteArray received;
        int disconnections = 0;
        connect(&server, &LocalServer::newConnection, this, [&](LocalConnection* connection) {
            ++connections;
            accepted = connection;
            connect(connection, &LocalConnection::readyRead, this, [&, connection] {
                received += connection->readAll();
                // The bytes are taken before the abort, so they count as received in this row as
                // well.
                if (abortHere)
                    connection->abort();
            });
            connect(connection, &LocalConnection::disconnected, this, [&] { ++disconnections; });
        });
        Descriptor client(connectToLocalSocket(server.path(), 5));
        QVERIFY(client.get() >= 0);
        QVERIFY(sendAllOn(client.get(), last));
        // In the abort row the client stays open, so the end can only have come from the server's
        // side.
        if (!abortHere)
            QVERIFY(client.close());
        // Waits with the event loop running. Together with the count, the bytes are checked: what
        // was sent last must not be lost to the closing.
        QTRY_COMPARE(disconnections, 1);
        QCOMPARE(connections, 1);
        QCOMPARE(received, last);
        // Waited for separately, since the object may still exist for a while after it has told of
        // its end.
        QTRY_VERIFY(!accepted); // deleted once closed
        if (abortHere)
            QCOMPARE(receiveToEnd(client.get()), QByteArray()); // the end came here
    }
};

// The sockets need an event loop but no windows, so the application object is one without a GUI.
QTEST_GUILESS_MAIN(TestLocalSocket)
#include "tst_local_socket.moc"
