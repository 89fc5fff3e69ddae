// The message a start hands to the running editor: read whole, waited for
// while incomplete, refused when it cannot be one of ours. The lock that
// serialises two starts: the second waits for the first; one that died
// holds nobody up.

#include "single_instance.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// Checks openRequestBytes() and parseOpenRequest() against each other, and the file lock behind
// InstanceLock. The parser has three outcomes: a request, nothing with malformed false (more bytes
// may still come), and nothing with malformed true (give up). The lock tests each work in a fresh
// temporary folder on the file named after the socket path plus ".lock". A thread competes for it
// in one test; a forked child or a plain file leaves it behind in the other.
class TestInstanceMessages : public QObject {
    Q_OBJECT

private slots:
    void aMessageComesBackWholeFromEveryCut() {
        const OpenRequest sent{{"/tmp/a b.htm", "/tmp/ü;\"x\".htm", "/tmp/-x"}, "token 1"};
        const QByteArray bytes = openRequestBytes(sent);
        for (qsizetype cut = 0; cut < bytes.size(); ++cut) {
            // Starts at true, so the parser passes only by writing false itself.
            bool malformed = true;
            QVERIFY2(!parseOpenRequest(bytes.left(cut), malformed),
                     qPrintable(QString::number(cut)));
            QVERIFY2(!malformed, qPrintable(QString::number(cut)));
        }
        bool malformed = true;
        const std::optional<OpenRequest> read = parseOpenRequest(bytes, malformed);
        QVERIFY(read && !malformed);
        QCOMPARE(read->files, sent.files);
        QCOMPARE(read->activationToken, sent.activationToken);
    }

    void refused_data() {
        QTest::addColumn<QByteArray>("bytes");
        // The length is given because the head ends in a zero byte: 16 characters plus the zero
        // make 17, and without it the zero would be lost.
        const QByteArray head("tagwright-open-1\0", 17);
        QTest::newRow("another program's") << QByteArray("GET / HTTP/1.0\r\n");
        QTest::newRow("another version") << QByteArray("tagwright-open-2\0", 17);
        QTest::newRow("count not a number") << head + QByteArray("zwei\0\0", 6);
        QTest::newRow("negative count") << head + QByteArray("-1\0\0", 4);
        QTest::newRow("more files than counted") << head + QByteArray("1\0\0/a\0/b\0", 10);
        QTest::newRow("bytes after the message") << head + QByteArray("1\0\0/a\0x", 8);
        QTest::newRow("a relative name") << head + QByteArray("1\0\0a.htm\0", 10);
        QTest::newRow("too large") << head + QByteArray(5 * 1024 * 1024, 'a');
    }

    void refused() {
        QFETCH(QByteArray, bytes);
        // Starts at false; an empty result alone would also fit a message that is merely
        // incomplete.
        bool malformed = false;
        QVERIFY(!parseOpenRequest(bytes, malformed));
        QVERIFY(malformed);
    }

    void aSecondStartWaitsForTheFirst() {
        QTemporaryDir folder;
        const QString socket = folder.filePath("editor.socket");
        auto first = std::make_unique<InstanceLock>(socket);
        QVERIFY(first->held());
        std::atomic<bool> taken = false;
        std::atomic<bool> held = false;
        std::thread second([&] {
            InstanceLock lock(socket);
            held = lock.held();
            taken = true;
        });
        QTest::qWait(300);
        // Read before the release, since afterwards the second lock may be taken rightly.
        const bool takenWhileHeld = taken;
        first->release();
        // Joined before the checks below: a failing QVERIFY returns at once, and destroying a
        // joinable std::thread ends the program.
        second.join();
        QVERIFY(!takenWhileHeld);
        QVERIFY(held);
        QVERIFY(!QFileInfo::exists(socket + ".lock"));
    }

    void aLockLeftByOneThatDiedIsTaken_data() {
        QTest::addColumn<bool>("byAProcess");
        QTest::newRow("a process that died holding it") << true;
        QTest::newRow("a file without a holder") << false;
    }
    void aLockLeftByOneThatDiedIsTaken() {
        QFETCH(bool, byAProcess);
        QTemporaryDir folder;
        const QString socket = folder.filePath("editor.socket");
        if (byAProcess) {
            const pid_t child = ::fork();
            if (child == 0) {
                InstanceLock lock(socket);
                ::_exit(lock.held() ? 0 : 1); // no release: the lock goes with the process
            }
            int status = 0;
            QCOMPARE(::waitpid(child, &status, 0), child);
            QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        } else {
            QFile file(socket + ".lock");
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        // Without the leftover file the rest would only show that a free lock can be taken.
        QVERIFY(QFileInfo::exists(socket + ".lock"));
        InstanceLock lock(socket);
        QVERIFY(lock.held());
    }
};

QTEST_GUILESS_MAIN(TestInstanceMessages)
#include "tst_instance_messages.moc"
