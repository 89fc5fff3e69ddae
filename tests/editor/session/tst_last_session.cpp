// "Zuletzt offene Dokumente beim Start öffnen": the files open at a normal
// end are kept in tagwr.ini and opened at the next start, those that still
// exist.

#include "document.h"
#include "document_form.h"
#include "editor_fixture.h"
#include "file_size_limit.h"
#include "last_session.h"
#include "memo_edit.h"
#include "options.h"
#include "profile_file.h"
#include "test_files.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QByteArray kSavedOptions = "[Optionen]\r\nSichern=1\r\n";

QByteArray optionsWith(bool lastSession) {
    return kSavedOptions + "[Erweitert]\r\nLetzteSitzung=" + (lastSession ? "1" : "0") + "\r\n";
}

// The file names of the open documents, in their order.
QStringList openFiles(EditorFixture& editor) {
    QStringList names;
    for (TForm1* document : editor.main->documents())
        names.append(document->document()->caption());
    return names;
}

} // namespace

class TestLastSession : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;

    QString page(const char* name) const { return folder_.filePath(name); }

private slots:
    void init() {
        for (const char* name : {"eins.htm", "zwei.htm", "drei.htm"})
            writeFile(page(name), QByteArray("<P>") + name + "</P>");
    }

    // Option on and off, a deleted file, an untitled document.
    void session_data() {
        QTest::addColumn<bool>("on");
        QTest::addColumn<QString>("deleted");
        QTest::addColumn<QStringList>("kept");
        QTest::addColumn<QStringList>("reopened");
        QTest::newRow("on") << true << QString()
                            << QStringList({"eins.htm", "zwei.htm", "drei.htm"})
                            << QStringList({"eins.htm", "zwei.htm", "drei.htm"});
        QTest::newRow("on, a file deleted since")
            << true << "zwei.htm" << QStringList({"eins.htm", "zwei.htm", "drei.htm"})
            << QStringList({"eins.htm", "drei.htm"});
        QTest::newRow("off") << false << QString() << QStringList() << QStringList();
    }
    void session() {
        QFETCH(bool, on);
        QFETCH(QString, deleted);
        QFETCH(QStringList, kept);
        QFETCH(QStringList, reopened);
        writeFile(optionsFilePath(), optionsWith(on));
        {
            EditorFixture editor;
            QVERIFY(openFiles(editor).isEmpty());
            for (const char* name : {"eins.htm", "zwei.htm", "drei.htm"})
                QVERIFY(editor.main->openFile(page(name)));
            editor.newDocument(); // untitled: nothing to keep
            QVERIFY(editor.main->close());
            QVERIFY(editor.questions.unexpected.isEmpty());
        }
        QStringList stored = loadSession(ProfileFile(optionsFilePath()));
        for (QString& name : stored)
            name = QFileInfo(name).fileName();
        QCOMPARE(stored, kept);
        if (!deleted.isEmpty())
            QVERIFY(QFile::remove(page(deleted.toUtf8().constData())));

        EditorFixture next;
        QStringList shown = openFiles(next);
        for (QString& name : shown)
            name = QFileInfo(name).fileName();
        QCOMPARE(shown, reopened);
        QVERIFY(next.questions.boxes.isEmpty());
        QVERIFY(next.questions.unexpected.isEmpty());
        if (!reopened.isEmpty())
            QCOMPARE(next.memo()->text(), QString("<P>%1</P>").arg(reopened.last()));
    }

    // A session that cannot be written is told at the end, as the options'
    // own failure at the end is.
    void unwritableSessionIsTold_data() {
        QTest::addColumn<bool>("on");
        QTest::addColumn<int>("boxes");
        QTest::newRow("on: the session's and the options' message") << true << 2;
        QTest::newRow("off: the options' message alone") << false << 1;
    }
    void unwritableSessionIsTold() {
        QFETCH(bool, on);
        QFETCH(int, boxes);
        writeFile(optionsFilePath(), optionsWith(on));
        EditorFixture editor;
        QVERIFY(editor.main->openFile(page("eins.htm")));
        editor.questions.boxAnswers.assign(boxes, BoxAnswer::Ok);
        {
            FileSizeLimit fullDisk(16);
            QVERIFY(editor.main->close());
        }
        QCOMPARE(editor.questions.boxes.size(), boxes);
        for (const MessageBoxRequest& box : editor.questions.boxes) {
            QCOMPARE(box.caption, QString("Tagwright"));
            QCOMPARE(box.text, QString("Kann nicht nach tagwr.ini schreiben."));
        }
        QVERIFY(editor.questions.unexpected.isEmpty());
    }

    // With the option off a kept session stays closed.
    void optionOffOpensNothing() {
        writeFile(optionsFilePath(),
                  optionsWith(false) + "[Sitzung]\r\nDatei1=" + page("eins.htm").toUtf8() + "\r\n");
        EditorFixture editor;
        QVERIFY(editor.main->documents().isEmpty());
    }

    // A file of the session that is open already (taken back after a
    // crash, say) is not opened twice.
    void openOnlyOnce() {
        writeFile(optionsFilePath(), optionsWith(true) +
                                         "[Sitzung]\r\nDatei1=" + page("eins.htm").toUtf8() +
                                         "\r\nDatei2=" + page("eins.htm").toUtf8() + "\r\n");
        EditorFixture editor;
        QCOMPARE(editor.main->documents().size(), 1);
    }

    // A shorter session empties the entries of the longer one before it.
    void shorterSession() {
        writeFile(optionsFilePath(), kSavedOptions);
        ProfileFile ini(optionsFilePath());
        QVERIFY(storeSession(ini, {page("eins.htm"), page("zwei.htm"), page("drei.htm")}));
        QVERIFY(storeSession(ini, {page("drei.htm"), QString("kaputt\nname"), page("drei.htm")}));
        QCOMPARE(loadSession(ProfileFile(optionsFilePath())), QStringList({page("drei.htm")}));
        QVERIFY(readFile(optionsFilePath()).contains("Datei3=\r\n"));
    }
};

QTEST_MAIN(TestLastSession)
#include "tst_last_session.moc"
