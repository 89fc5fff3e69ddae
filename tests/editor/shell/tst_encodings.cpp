// Files that are UTF-8 stay UTF-8, all others are code page 1252; every byte
// survives open and save.

#include "document_form.h"
#include "editor_fixture.h"
#include "memo_edit.h"
#include "test_files.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(TextEncoding)

namespace {

const QByteArray kMark("\xEF\xBB\xBF");

// Types at the caret.
void type(MemoEdit* memo, const QString& text) {
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(memo, &press);
    }
}

} // namespace

class TestEncodings : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

    TForm1* open(EditorFixture& editor, const QString& path) {
        editor.questions.fileAnswers.push_back(path);
        editor.choose("FileOpenItem");
        return editor.main->CurrentDocument();
    }

    static QString statusNotice(EditorFixture& editor) {
        return editor.main->findChild<QLabel*>("Panel2")->text();
    }

private slots:
    void openEditSave_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<TextEncoding>("encoding");
        // What typing "ä" and "ł" adds to the file.
        QTest::addColumn<QByteArray>("typed");
        const QByteArray utf8Typed = "\xC3\xA4\xC5\x82";
        const QByteArray cp1252Typed = "\xE4&#322;";
        QTest::newRow("cp1252 with umlauts") << QByteArray("Gr\xFC\xDF"
                                                           "e\r\n\xC4rger")
                                             << TextEncoding::Cp1252 << cp1252Typed;
        QTest::newRow("UTF-8") << QByteArray("Gr\xC3\xBC\xC3\x9F"
                                             "e\r\n\xE2\x82\xAC")
                               << TextEncoding::Utf8 << utf8Typed;
        QTest::newRow("UTF-8 with mark") << kMark + "Gr\xC3\xBC\xC3\x9F"
                                                    "e"
                                         << TextEncoding::Utf8WithMark << utf8Typed;
        QTest::newRow("UTF-8 with mark, ASCII only")
            << kMark + "<P>" << TextEncoding::Utf8WithMark << utf8Typed;
        QTest::newRow("a second mark inside stays")
            << kMark + kMark + "x" << TextEncoding::Utf8WithMark << utf8Typed;
        QTest::newRow("pure ASCII")
            << QByteArray("<HTML>\r\n</HTML>") << TextEncoding::Cp1252 << cp1252Typed;
        QTest::newRow("invalid UTF-8")
            << QByteArray("\xC3\x28 und \xFF \xE2\x82") << TextEncoding::Cp1252 << cp1252Typed;
        QTest::newRow("overlong UTF-8")
            << QByteArray("\xC0\xAF") << TextEncoding::Cp1252 << cp1252Typed;
        QTest::newRow("UTF-8 surrogate")
            << QByteArray("\xED\xA0\x80") << TextEncoding::Cp1252 << cp1252Typed;
        QTest::newRow("mark before invalid UTF-8")
            << kMark + "\xFF" << TextEncoding::Cp1252 << cp1252Typed;
        // "Ã¤" in code page 1252 is by chance the UTF-8 of "ä": such a file
        // opens as UTF-8, and its bytes survive all the same.
        QTest::newRow("cp1252 that is valid UTF-8 by chance")
            << QByteArray("\xC3\xA4") << TextEncoding::Utf8 << utf8Typed;
    }
    void openEditSave() {
        QFETCH(QByteArray, file);
        QFETCH(TextEncoding, encoding);
        QFETCH(QByteArray, typed);
        EditorFixture editor;
        const QString path = dir.filePath("seite.htm");
        writeFile(path, file);
        TForm1* document = open(editor, path);
        QVERIFY(editor.questions.boxes.isEmpty());
        QCOMPARE(document->document()->encoding(), encoding);
        const QString notice = statusNotice(editor);
        QCOMPARE(notice == "Tagwright - der HTML-Editor", encoding == TextEncoding::Cp1252);
        QCOMPARE(notice.contains("UTF-8"), encoding != TextEncoding::Cp1252);

        editor.choose("FileSaveItem");
        QCOMPARE(readFile(path), file);
        document->Memo1->moveCursor(QTextCursor::End);
        type(document->Memo1, QString::fromUtf8("äł"));
        editor.choose("FileSaveItem");
        QCOMPARE(readFile(path), file + typed);
    }

    void newDocumentsAreCp1252() {
        EditorFixture editor;
        const QString utf8 = dir.filePath("utf8.htm");
        writeFile(utf8, "\xC3\xA4");
        open(editor, utf8);
        QVERIFY(statusNotice(editor).contains("UTF-8"));
        TForm1* fresh = editor.newDocument();
        QCOMPARE(fresh->document()->encoding(), TextEncoding::Cp1252);
        QCOMPARE(statusNotice(editor), QString("Tagwright - der HTML-Editor"));
        fresh->close();
        QVERIFY(statusNotice(editor).contains("UTF-8"));
    }

    // The limit counts the bytes of the document's own encoding.
    void limitInUtf8_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("opens");
        const QByteArray full = QByteArray("\xC3\xA4").repeated(MemoEdit::MaxBytes / 2);
        QTest::newRow("at the limit") << full << true;
        QTest::newRow("at the limit, with mark") << kMark + full << true;
        QTest::newRow("one byte more") << full + "x" << false;
        QTest::newRow("one byte more, with mark") << kMark + full + "x" << false;
    }
    void limitInUtf8() {
        QFETCH(QByteArray, file);
        QFETCH(bool, opens);
        EditorFixture editor;
        const QString path = dir.filePath("voll.htm");
        writeFile(path, file);
        TForm1* document = open(editor, path);
        if (!opens) {
            QCOMPARE(editor.questions.boxes.size(), 1);
            QCOMPARE(editor.questions.boxes.first().text, QString("Text ist größer als 32 KB."));
            return;
        }
        QVERIFY(editor.questions.boxes.isEmpty());
        MemoEdit* memo = document->Memo1;
        QCOMPARE(memo->byteLength(), MemoEdit::MaxBytes);
        // Full: one more byte is refused; in place of one "ä" (two bytes) two
        // ASCII letters fit, and not a third.
        memo->moveCursor(QTextCursor::End);
        type(memo, "x");
        QCOMPARE(memo->byteLength(), MemoEdit::MaxBytes);
        memo->setSel(0, 1);
        type(memo, "xyz");
        QVERIFY(memo->text().startsWith(QString::fromUtf8("xyä")));
        QCOMPARE(memo->byteLength(), MemoEdit::MaxBytes);
        memo->setSel(0, 2);
        editor.main->InsertTag(QString::fromUtf8("ää"));
        QCOMPARE(memo->byteLength(), MemoEdit::MaxBytes);
        QVERIFY(memo->text().startsWith(QString::fromUtf8("xyä")));
        editor.main->InsertTag(QString::fromUtf8("ä"));
        QVERIFY(memo->text().startsWith(QString::fromUtf8("ää")));
    }
};

QTEST_MAIN(TestEncodings)
#include "tst_encodings.moc"
