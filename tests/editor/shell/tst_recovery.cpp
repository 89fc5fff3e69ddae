// Crash recovery: snapshots of changed documents, offered again after a run
// that did not end normally.

#include "document_form.h"
#include "editor_fixture.h"
#include "memo_edit.h"
#include "recovery.h"
#include "test_files.h"
#include "whole_text.h"

#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/stat.h>

namespace {

const QString kQuestion = "Tagwright wurde nicht ordnungsgemäß beendet. Sollen die ungesicherten "
                          "Texte wiederhergestellt werden?";

// Enough for the idle delay of a snapshot on a busy machine; a wait ends as
// soon as its condition holds.
constexpr int kPatienceMs = 20000;

// The snapshot files of every session, alive or not.
QStringList snapshotFiles() {
    QStringList files;
    const QDir root(Recovery::directory());
    for (const QString& session : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        for (const QString& name : QDir(root.filePath(session)).entryList({"*.json"}))
            files.append(root.filePath(session) + '/' + name);
    return files;
}

QStringList sessions() {
    return QDir(Recovery::directory()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
}

// The editor in a process of its own, with this test's home and XDG folders.
class EditorProcess {
public:
    explicit EditorProcess(const QStringList& arguments) {
        process_.setProgram(TYPING_EDITOR);
        process_.setArguments(arguments);
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start();
    }
    ~EditorProcess() { kill(); }

    bool ready() {
        while (!output_.contains("\n") && process_.waitForReadyRead(kPatienceMs))
            output_ += process_.readAllStandardOutput();
        return output_.startsWith("bereit\n");
    }

    void kill() {
        if (process_.state() == QProcess::NotRunning)
            return;
        ::kill(static_cast<pid_t>(process_.processId()), SIGKILL);
        process_.waitForFinished(kPatienceMs);
    }

private:
    QProcess process_;
    QByteArray output_;
};

} // namespace

Q_DECLARE_METATYPE(TextEncoding)

class TestRecovery : public QObject {
    Q_OBJECT
    QTemporaryDir state;
    QTemporaryDir files;

    // A run that typed into a file's document and a new one, then was
    // killed; its two snapshots are left.
    void crashedRun(const QString& path) {
        writeFile(path, "alt");
        EditorProcess editor({"--open", path, "--type", "neu ", "--new", "--type", "Hallo"});
        QVERIFY(editor.ready());
        QTRY_COMPARE_WITH_TIMEOUT(snapshotFiles().size(), 2, kPatienceMs);
        editor.kill();
    }

    // The file, holding "alt", opened in the editor by "Öffnen...".
    TForm1* openFile(EditorFixture& editor, const QString& path) {
        writeFile(path, "alt");
        editor.questions.fileAnswers = {path};
        editor.choose("FileOpenItem");
        return editor.main->CurrentDocument();
    }

private slots:
    void init() {
        qputenv("XDG_STATE_HOME", state.path().toLocal8Bit());
        QDir(Recovery::directory()).removeRecursively();
    }

    // When the recovery folder cannot be made or written, the user is told
    // once, with the reason, and the editor goes on working.
    void failureIsToldOnce_data() {
        QTest::addColumn<bool>("sessionMade"); // the failure comes with a snapshot
        QTest::newRow("folder cannot be made") << false;
        QTest::newRow("snapshot cannot be written") << true;
    }
    void failureIsToldOnce() {
        QFETCH(bool, sessionMade);
        const QString blocked = state.filePath("blockiert");
        // A file where a folder of the path should be: refused even to root.
        if (!sessionMade) {
            QDir().mkpath(blocked);
            writeFile(blocked + "/tagwright", "keine Ordner");
            qputenv("XDG_STATE_HOME", blocked.toLocal8Bit());
        }
        EditorFixture editor;
        TForm1* first = editor.newDocument();
        if (sessionMade) {
            QVERIFY(editor.questions.boxes.isEmpty());
            const QString session = editor.main->recovery()->sessionPath();
            QVERIFY(QDir(session).removeRecursively());
            writeFile(session, "kein Ordner");
        }
        QTest::keyClicks(first->Memo1, "x");
        editor.main->recovery()->snapshotNow(first);
        TForm1* second = editor.newDocument();
        QTest::keyClicks(second->Memo1, "y");
        editor.main->recovery()->snapshotNow(second);
        editor.main->recovery()->snapshotNow(first);

        QCOMPARE(editor.questions.boxes.size(), 1);
        const MessageBoxRequest& box = editor.questions.boxes[0];
        QCOMPARE(box.caption, QString("Warnung"));
        QCOMPARE(box.buttons, BoxButtons::Ok);
        QVERIFY2(box.text.startsWith("Die Sicherung ungesicherter Texte ist nicht möglich: ein "
                                     "Teil des Pfads " +
                                     Recovery::directory() + " ist kein Ordner."),
                 qPrintable(box.text));
        QVERIFY(first->Memo1->text().startsWith('x'));
        QVERIFY(second->Memo1->text().startsWith('y'));
        editor.questions.unexpected.clear();
        editor.questions.boxAnswers = {BoxAnswer::No, BoxAnswer::No};
        editor.main.reset();
        qputenv("XDG_STATE_HOME", state.path().toLocal8Bit());
        QFile::remove(blocked + "/tagwright");
    }

    void killedRunIsOfferedAndRestored() {
        const QString path = files.filePath("seite.htm");
        crashedRun(path);
        if (QTest::currentTestFailed())
            return;
        EditorFixture editor(false);
        editor.questions.boxAnswers = {BoxAnswer::Yes};
        editor.main->show();
        QCOMPARE(editor.questions.boxes.size(), 1);
        QCOMPARE(editor.questions.boxes.first().text, kQuestion);
        QCOMPARE(editor.questions.boxes.first().buttons, BoxButtons::YesNo);
        const QList<TForm1*> documents = editor.main->documents();
        QCOMPARE(documents.size(), 2);
        QStringList restored;
        for (TForm1* document : documents) {
            restored.append(document->caption() + ": " + document->Memo1->text());
            QVERIFY(document->document()->isModified());
        }
        restored.sort();
        QStringList expected{path + ": altneu ", "unbenannt: " + QString(kHtmlSkeleton) + "Hallo"};
        expected.sort();
        QCOMPARE(restored, expected);
        // The user's file is as it was until the user saves.
        QCOMPARE(readFile(path), QByteArray("alt"));
        // The old run's session is gone; this run keeps the texts safe.
        QCOMPARE(sessions().size(), 1);
        QCOMPARE(snapshotFiles().size(), 2);
    }

    // A run's session is made with its first document and goes with a
    // normal end; a run without documents leaves nothing on disk.
    void sessionComesWithTheFirstDocument() {
        {
            EditorFixture editor;
            QVERIFY(sessions().isEmpty());
            QVERIFY(editor.main->recovery()->sessionPath().isEmpty());
            editor.newDocument();
            QCOMPARE(sessions().size(), 1);
            const QString own = editor.main->recovery()->sessionPath();
            QCOMPARE(QDir(Recovery::directory()).filePath(sessions().first()), own);
            editor.newDocument();
            QCOMPARE(editor.main->recovery()->sessionPath(), own);
            QCOMPARE(sessions().size(), 1);
        }
        QVERIFY(sessions().isEmpty());
    }

    void neinRemovesTheSnapshots() {
        crashedRun(files.filePath("seite.htm"));
        if (QTest::currentTestFailed())
            return;
        {
            EditorFixture editor(false);
            editor.questions.boxAnswers = {BoxAnswer::No};
            editor.main->show();
            QCOMPARE(editor.questions.boxes.size(), 1);
            QVERIFY(editor.main->documents().isEmpty());
            QVERIFY(snapshotFiles().isEmpty());
        }
        // Asked once: the next start finds nothing.
        EditorFixture again;
        QVERIFY(again.questions.boxes.isEmpty());
        QVERIFY(sessions().isEmpty() || snapshotFiles().isEmpty());
    }

    // A run that is alive keeps its snapshots; only a dead one is offered.
    void editorsSideBySideKeepTheirOwn() {
        EditorProcess first({"--new", "--type", "erstes"});
        EditorProcess second({"--new", "--type", "zweites"});
        QVERIFY(first.ready());
        QVERIFY(second.ready());
        QTRY_COMPARE_WITH_TIMEOUT(snapshotFiles().size(), 2, kPatienceMs);
        {
            EditorFixture alongside;
            QVERIFY(alongside.questions.boxes.isEmpty());
            QCOMPARE(snapshotFiles().size(), 2);
        }
        first.kill();
        EditorFixture editor(false);
        editor.questions.boxAnswers = {BoxAnswer::Yes};
        editor.main->show();
        QCOMPARE(editor.questions.boxes.size(), 1);
        QCOMPARE(editor.main->documents().size(), 1);
        QVERIFY(editor.main->documents().first()->Memo1->text().endsWith("erstes"));
        // The second run's snapshot is still there, and this run's own.
        QCOMPARE(snapshotFiles().size(), 2);
        second.kill();
    }

    // Saved, closed without keeping, or ended normally: no snapshot stays.
    void snapshotsGoWithTheirChanges() {
        const QString path = files.filePath("gespeichert.htm");
        EditorFixture editor;
        TForm1* saved = openFile(editor, path);
        QTest::keyClicks(saved->Memo1, "x");
        TForm1* discarded = editor.newDocument();
        QTest::keyClicks(discarded->Memo1, "y");
        QTRY_COMPARE_WITH_TIMEOUT(snapshotFiles().size(), 2, kPatienceMs);
        editor.main->recovery()->snapshotNow(saved);
        QCOMPARE(snapshotFiles().size(), 2);
        // Nobody else may read the unsaved texts.
        struct stat folder {};
        QCOMPARE(::stat(QFile::encodeName(editor.main->recovery()->sessionPath()).constData(),
                        &folder),
                 0);
        QCOMPARE(folder.st_mode & 0777, mode_t(0700));

        editor.questions.boxAnswers = {BoxAnswer::No};
        discarded->close();
        QCOMPARE(snapshotFiles().size(), 1);
        saved->Memo1->setFocus();
        editor.main->FileSave();
        QCOMPARE(readFile(path), QByteArray("xalt"));
        QVERIFY(snapshotFiles().isEmpty());
        // Typed again: snapshotted again.
        QTest::keyClicks(saved->Memo1, "z");
        QTRY_COMPARE_WITH_TIMEOUT(snapshotFiles().size(), 1, kPatienceMs);
        editor.main.reset();
        QVERIFY(sessions().isEmpty());
    }

    // An encoding chosen for the next save changes the document without
    // changing its text: the snapshot follows it, whether the document was
    // saved before or already had a snapshot of its typing.
    void chosenEncodingIsSnapshotted_data() {
        QTest::addColumn<bool>("typedBefore");
        QTest::newRow("saved document") << false;
        QTest::newRow("typed and snapshotted") << true;
    }
    void chosenEncodingIsSnapshotted() {
        QFETCH(bool, typedBefore);
        const QString path = files.filePath("kodierung.htm");
        EditorFixture editor;
        TForm1* window = openFile(editor, path);
        if (typedBefore) {
            QTest::keyClicks(window->Memo1, "x");
            QTRY_COMPARE_WITH_TIMEOUT(snapshotFiles().size(), 1, kPatienceMs);
        }
        QVERIFY(!window->document()->setSaveEncoding(TextEncoding::Utf8WithMark));
        const auto snapshot = [] {
            const QStringList found = snapshotFiles();
            QFile file(found.value(0));
            return found.size() == 1 && file.open(QIODevice::ReadOnly)
                       ? parseSnapshot(file.readAll())
                       : std::nullopt;
        };
        QTRY_VERIFY_WITH_TIMEOUT(snapshot() && snapshot()->encoding == TextEncoding::Utf8WithMark,
                                 kPatienceMs);
        QCOMPARE(snapshot()->text, QString(typedBefore ? "xalt" : "alt"));
        QCOMPARE(snapshot()->fileName, path);
    }

    void damagedSnapshotIsSkipped_data() {
        QTest::addColumn<QByteArray>("damage");
        QTest::newRow("cut in half") << QByteArray("half");
        QTest::newRow("empty") << QByteArray("");
        QTest::newRow("not a snapshot") << QByteArray("\x00\xFF{]", 4);
        QTest::newRow("unknown encoding") << QByteArray("encoding");
        QTest::newRow("text past the limit") << QByteArray("limit");
    }
    void damagedSnapshotIsSkipped() {
        QFETCH(QByteArray, damage);
        crashedRun(files.filePath("seite.htm"));
        if (QTest::currentTestFailed())
            return;
        QStringList left = snapshotFiles();
        left.sort();
        QByteArray bytes = readFile(left.first());
        if (damage == "half")
            bytes.truncate(bytes.size() / 2);
        else if (damage == "encoding")
            bytes.replace("\"cp1252\"", "\"ebcdic\"");
        else if (damage == "limit")
            bytes = snapshotBytes({"", TextEncoding::Cp1252, QString(MemoEdit::MaxBytes + 1, 'x')});
        else
            bytes = damage;
        writeFile(left.first(), bytes);
        EditorFixture editor(false);
        editor.questions.boxAnswers = {BoxAnswer::Yes};
        editor.main->show();
        QCOMPARE(editor.questions.boxes.size(), 1);
        QCOMPARE(editor.main->documents().size(), 1);
        QCOMPARE(editor.main->findChild<QLabel*>("Panel1")->text(),
                 QString("Defekte Sicherung übergangen"));
        QVERIFY(showsWholeText(editor.main->findChild<QLabel*>("Panel1")));
    }

    // The format: what is written is read back whole.
    void snapshotRoundTrip_data() {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<TextEncoding>("encoding");
        QTest::addColumn<QString>("text");
        QTest::newRow("untitled") << "" << TextEncoding::Cp1252 << "<P>\r\nä";
        QTest::newRow("UTF-8 file") << "/tmp/a b\"c.htm" << TextEncoding::Utf8 << "łódź";
        QTest::newRow("with mark")
            << "/x\n.htm" << TextEncoding::Utf8WithMark << QString(QChar(0)) + "\x81";
    }
    void snapshotRoundTrip() {
        QFETCH(QString, fileName);
        QFETCH(TextEncoding, encoding);
        QFETCH(QString, text);
        const std::optional<Snapshot> back =
            parseSnapshot(snapshotBytes({fileName, encoding, text}));
        QVERIFY(back);
        QCOMPARE(back->fileName, fileName);
        QCOMPARE(back->encoding, encoding);
        QCOMPARE(back->text, text);
    }
};

QTEST_MAIN(TestRecovery)
#include "tst_recovery.moc"
