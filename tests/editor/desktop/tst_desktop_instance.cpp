// One running editor per user and display: a second start hands its files
// over and ends; a socket left by an editor killed with SIGKILL is taken
// over; --new-instance starts one of its own; only the user may reach the
// socket.

#include "document_form.h"
#include "editor_fixture.h"
#include "editor_processes.h"
#include "editor_program.h"
#include "single_instance.h"
#include "test_files.h"

#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QStringList captions(TMainForm& main) {
    QStringList result;
    for (TForm1* document : main.documents())
        result.append(document->caption());
    return result;
}

// The socket file: a socket, only the user's, read and written by nobody else.
void verifyPrivateSocket(const QString& path) {
    struct stat status {};
    QCOMPARE(::lstat(QFile::encodeName(path).constData(), &status), 0);
    QVERIFY(S_ISSOCK(status.st_mode));
    QCOMPARE(status.st_uid, ::getuid());
    QCOMPARE(status.st_mode & 07777, mode_t(0700));
    QCOMPARE(QFileInfo(path).absolutePath(), qEnvironmentVariable("XDG_RUNTIME_DIR"));
}

QString sessionOf(Probe& probe) {
    for (const QString& line : probe.lines().split('\n'))
        if (line.startsWith("Sitzung: "))
            return line.mid(9);
    return {};
}

} // namespace

class TestDesktopInstance : public QObject {
    Q_OBJECT
    QTemporaryDir folder;

    QString path(const QString& name) const { return folder.filePath(name); }

private slots:
    void initTestCase() {
        for (const char* name : {"eins.htm", "zwei.htm", "drei.htm", "vier.htm"})
            writeFile(path(name), QByteArray("<P>") + name + "</P>\r\n");
    }

    // This process is the running editor; the real tagwr is the second
    // start, from another folder, with relative names.
    void aSecondStartHandsTwoFilesOver() {
        EditorFixture editor;
        InstanceServer server;
        QVERIFY(server.listen(instanceSocketPath()));
        verifyPrivateSocket(server.socketPath());
        QObject::connect(&server, &InstanceServer::filesArrived, editor.main.get(),
                         [&](const QStringList& files, const QString& token) {
                             openHandedFiles(*editor.main, files, token);
                         });
        editor.newDocument();
        // Another window is in front.
        QWidget other;
        other.setWindowTitle("davor");
        other.show();
        other.activateWindow();
        QTRY_VERIFY(other.isActiveWindow());

        const Finished second = runToEnd(TAGWR, {"eins.htm", "zwei.htm"}, folder.path());
        QCOMPARE(second.exitStatus, 0);
        QCOMPARE(second.errors, QByteArray());
        QTRY_COMPARE(captions(*editor.main),
                     (QStringList{"unbenannt", path("eins.htm"), path("zwei.htm")}));
        QCOMPARE(editor.main->CurrentDocument()->caption(), path("zwei.htm"));
        QTRY_VERIFY(editor.main->isActiveWindow());
        QVERIFY(editor.questions.boxes.isEmpty());
    }

    // While the editor asks something, handed files wait for the answer.
    void handedFilesWaitForAnOpenQuestion() {
        EditorFixture editor;
        InstanceServer server;
        QVERIFY(server.listen(instanceSocketPath()));
        QObject::connect(&server, &InstanceServer::filesArrived, editor.main.get(),
                         [&](const QStringList& files, const QString& token) {
                             openHandedFiles(*editor.main, files, token);
                         });
        QDialog question(editor.main.get());
        question.setModal(true);
        question.show();
        QTRY_VERIFY(QApplication::activeModalWidget() == &question);

        QCOMPARE(runToEnd(TAGWR, {path("drei.htm")}).exitStatus, 0);
        QTest::qWait(500);
        QCOMPARE(captions(*editor.main), QStringList{});
        question.close();
        QTRY_COMPARE(captions(*editor.main), QStringList{path("drei.htm")});
    }

    void aKilledEditorsSocketIsTakenOver() {
        const QString socket = instanceSocketPath();
        auto first = std::make_unique<Probe>(QStringList{path("eins.htm")});
        QVERIFY(first->saw("bereit"));
        verifyPrivateSocket(socket);
        first->kill();
        // Left behind, with nobody listening.
        QVERIFY(QFileInfo(socket).exists());

        Probe second({path("zwei.htm")});
        QVERIFY2(second.saw("Dokumente: " + path("zwei.htm") + "*"), qPrintable(second.lines()));
        QVERIFY(second.saw("bereit"));
        verifyPrivateSocket(socket);

        // The one that took over is the running editor now.
        const Finished third = runToEnd(TAGWR, {"drei.htm", "vier.htm"}, folder.path());
        QCOMPARE(third.exitStatus, 0);
        QVERIFY2(second.saw("Dokumente: " + path("zwei.htm") + " | " + path("drei.htm") +
                            " | " + path("vier.htm") + "*"),
                 qPrintable(second.lines()));
        QVERIFY(second.saw("vorn"));

        // --new-instance: an editor of its own, which leaves the socket to
        // the running one.
        Probe own({"--new-instance", path("eins.htm")});
        QVERIFY(own.saw("Dokumente: " + path("eins.htm") + "*"));
        QCOMPARE(runToEnd(TAGWR, {path("eins.htm")}).exitStatus, 0);
        QVERIFY(second.saw("Dokumente: " + path("zwei.htm") + " | " + path("drei.htm") + " | " +
                           path("vier.htm") + " | " + path("eins.htm") + "*"));
        QVERIFY(own.running());
        // Each keeps its own crash-recovery session.
        const QString ownSession = sessionOf(own), secondSession = sessionOf(second);
        QVERIFY(!ownSession.isEmpty() && QFileInfo(ownSession).isDir());
        QVERIFY(!secondSession.isEmpty() && QFileInfo(secondSession).isDir());
        QVERIFY(ownSession != secondSession);
        QVERIFY(!second.lines().contains("Meldung"));
        QVERIFY(!own.lines().contains("Meldung"));
    }
};

QTEST_MAIN(TestDesktopInstance)
#include "tst_desktop_instance.moc"
