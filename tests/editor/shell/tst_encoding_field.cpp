// The encoding field of the status line: a click offers reading the file
// again in another encoding and saving in another encoding. And the line
// ends: converted to CR LF on save, or kept when the option says so.

#include "document_form.h"
#include "editor_fixture.h"
#include "iconv.h"
#include "memo_edit.h"
#include "settings_dialog.h"
#include "test_files.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString kNotice = "Tagwright - der HTML-Editor";

QLabel* encodingField(EditorFixture& editor) {
    return editor.main->findChild<QLabel*>("Panel2");
}

// Clicks the encoding field and chooses from the menu it shows: the first
// name the submenu ("NeuLadenAls" or "SpeichernAls"), the second the
// encoding ("windows-1251", "UTF-8-bom"). False when the item is missing or
// cannot be chosen.
bool chooseInField(EditorFixture& editor, const char* submenu, const QString& encoding,
                   Qt::MouseButton button = Qt::LeftButton) {
    QLabel* field = encodingField(editor);
    if (button == Qt::LeftButton) {
        QTest::mouseClick(field, Qt::LeftButton);
    } else {
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                                field->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(field, &event);
    }
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu || menu->objectName() != "EncodingMenu")
        return false;
    auto* sub = menu->findChild<QMenu*>(submenu);
    QAction* item = sub ? sub->findChild<QAction*>(encoding) : nullptr;
    const bool usable = item && sub->isEnabled() && item->isEnabled();
    if (usable)
        item->trigger();
    menu->close();
    return usable;
}

} // namespace

class TestEncodingField : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

    QString fixture(const QByteArray& bytes) {
        const QString path = dir.filePath("seite.htm");
        writeFile(path, bytes);
        return path;
    }

private slots:
    // A Russian page without a declaration opens as code page 1252; read
    // again as windows-1251 it shows its letters, and its bytes stay.
    void reloadAs_data() {
        QTest::addColumn<int>("button");
        QTest::newRow("click") << int(Qt::LeftButton);
        QTest::newRow("context menu") << int(Qt::RightButton);
    }
    void reloadAs() {
        QFETCH(int, button);
        const QString russian = QString::fromUtf8("<p>Съешь же ещё</p>\r\n");
        const QByteArray bytes = *iconvFromUtf8(russian.toUtf8(), "CP1251");
        const QString path = fixture(bytes);
        EditorFixture editor;
        TForm1* document = editor.open(path);
        QCOMPARE(encodingField(editor)->text(), kNotice);
        QVERIFY(document->Memo1->text() != russian);
        QVERIFY(chooseInField(editor, "NeuLadenAls", "windows-1251", Qt::MouseButton(button)));
        QCOMPARE(document->Memo1->text(), russian);
        QCOMPARE(encodingField(editor)->text(), QString("Zeichenkodierung: Windows-1251"));
        QVERIFY(!document->document()->isModified());
        QVERIFY(editor.questions.boxes.isEmpty());
        editor.choose("FileSaveItem");
        QCOMPARE(readFile(path), bytes);
        document->Memo1->moveCursor(QTextCursor::End);
        EditorFixture::type(document->Memo1, QString::fromUtf8("Жä"));
        editor.choose("FileSaveItem");
        QCOMPARE(readFile(path), bytes + "\xC6&#228;");
    }

    // A changed document is read again only when the user agrees.
    void reloadAsAsksFirst_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("reloaded");
        QTest::newRow("yes") << int(BoxAnswer::Yes) << true;
        QTest::newRow("no") << int(BoxAnswer::No) << false;
    }
    void reloadAsAsksFirst() {
        QFETCH(int, answer);
        QFETCH(bool, reloaded);
        const QString path = fixture("<p>\xE4</p>");
        EditorFixture editor;
        TForm1* document = editor.open(path);
        document->Memo1->moveCursor(QTextCursor::End);
        EditorFixture::type(document->Memo1, "x");
        editor.questions.boxAnswers = {BoxAnswer(answer)};
        QVERIFY(chooseInField(editor, "NeuLadenAls", "ISO-8859-5"));
        QCOMPARE(editor.questions.boxes.size(), 1);
        QCOMPARE(editor.questions.boxes.first().caption, QString("Bestätigen"));
        QCOMPARE(editor.questions.boxes.first().text,
                 QString("Der Text in %1 wurde geändert.\n\nWollen Sie die Änderungen verwerfen "
                         "und die Datei als ISO-8859-5 neu laden?")
                     .arg(path));
        QCOMPARE(document->Memo1->text(),
                 reloaded ? QString::fromUtf8("<p>ф</p>") : QString::fromUtf8("<p>ä</p>x"));
        QCOMPARE(document->document()->isModified(), !reloaded);
    }

    // Read again in an encoding its bytes are not clean in, a file stays
    // byte for byte, and the status line says so.
    void reloadAsNotReadable() {
        const QByteArray bytes = "<p>Gr\xFC\xDF"
                                 "e</p>";
        const QString path = fixture(bytes);
        EditorFixture editor;
        TForm1* document = editor.open(path);
        QVERIFY(chooseInField(editor, "NeuLadenAls", "UTF-8"));
        QCOMPARE(document->Memo1->text(), QString::fromUtf8("<p>Grüße</p>"));
        QCOMPARE(encodingField(editor)->text(),
                 QString("Zeichenkodierung: Windows-1252 – nicht lesbar als UTF-8, Bytes "
                         "unverändert geöffnet"));
        editor.choose("FileSaveItem");
        QCOMPARE(readFile(path), bytes);
    }

    // The field's text grows with what it has to say (the encoding, the line
    // ends, a character the encoding lacks); the main window keeps its size
    // all the same, and the whole text stays readable as the field's tip.
    void longTextKeepsTheWindowsWidth() {
        const QString path = fixture(
            "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\">\n");
        EditorFixture editor;
        TForm1* document = editor.open(path);
        editor.main->resize(editor.main->minimumSizeHint().width(), 560);
        QTest::qWait(0);
        const int width = editor.main->width();
        document->Memo1->moveCursor(QTextCursor::End);
        EditorFixture::type(document->Memo1, QString::fromUtf8("ä"));
        QLabel* field = encodingField(editor);
        QVERIFY2(field->text().contains("&#228;"), qPrintable(field->text()));
        QTest::qWait(0);
        QVERIFY2(field->fontMetrics().horizontalAdvance(field->text()) >
                     field->contentsRect().width(),
                 qPrintable(field->text()));
        QCOMPARE(editor.main->width(), width);
        QCOMPARE(field->toolTip(), field->text());
    }

    // A new document has no file to read again.
    void nothingToReloadInANewDocument() {
        EditorFixture editor;
        editor.newDocument();
        QVERIFY(!chooseInField(editor, "NeuLadenAls", "UTF-8"));
        QVERIFY(chooseInField(editor, "SpeichernAls", "UTF-8"));
    }

    // The next save writes the chosen encoding; what the page declares is
    // left as written, and the status line warns when it is another.
    void saveAs_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("encoding");
        QTest::addColumn<QByteArray>("saved");
        QTest::addColumn<QString>("status");
        const QByteArray umlauts = "<p>Gr\xFC\xDF"
                                   "e</p>\r\n";
        QTest::newRow("cp1252 to UTF-8") << umlauts << "UTF-8"
                                         << QByteArray("<p>Gr\xC3\xBC\xC3\x9F"
                                                       "e</p>\r\n")
                                         << "Zeichenkodierung: UTF-8";
        QTest::newRow("cp1252 to UTF-8 with mark") << umlauts << "UTF-8-bom"
                                                   << QByteArray("\xEF\xBB\xBF<p>Gr\xC3\xBC\xC3\x9F"
                                                                 "e</p>\r\n")
                                                   << "Zeichenkodierung: UTF-8 mit Byte-Order-Mark";
        QTest::newRow("cp1252 to UTF-16LE") << QByteArray("a\xE4\r\n") << "UTF-16LE-bom"
                                            << QByteArray("\xFF\xFE"
                                                          "a\0\xE4\0\r\0\n\0",
                                                          10)
                                            << "Zeichenkodierung: UTF-16LE mit Byte-Order-Mark";
        QTest::newRow("UTF-8 to windows-1251, with a reference")
            << QByteArray("<p>\xD0\x96\xC3\xA4</p>") << "windows-1251"
            << QByteArray("<p>\xC6&#228;</p>")
            << "Zeichenkodierung: Windows-1251 – „ä“ fehlt in Windows-1251 und wird als &#228; "
               "gespeichert";
        QTest::newRow("declared UTF-8, saved as KOI8-R")
            << QByteArray("<meta charset=\"utf-8\"><p>\xD0\x96") << "KOI8-R"
            << QByteArray("<meta charset=\"utf-8\"><p>\xF6")
            << "Zeichenkodierung: KOI8-R – die Seite erklärt UTF-8";
        // A browser reads the mark before the declaration.
        QTest::newRow("declared KOI8-R, saved with a mark")
            << QByteArray("<meta charset=\"koi8-r\"><p>\xF6") << "UTF-8-bom"
            << QByteArray("\xEF\xBB\xBF<meta charset=\"koi8-r\"><p>\xD0\x96")
            << "Zeichenkodierung: UTF-8 mit Byte-Order-Mark";
        QTest::newRow("declared and saved alike")
            << QByteArray("\xEF\xBB\xBF<meta charset=\"koi8-r\"><p>\xD0\x96") << "KOI8-R"
            << QByteArray("<meta charset=\"koi8-r\"><p>\xF6") << "Zeichenkodierung: KOI8-R";
    }
    void saveAs() {
        QFETCH(QByteArray, file);
        QFETCH(QString, encoding);
        QFETCH(QByteArray, saved);
        QFETCH(QString, status);
        const QString path = fixture(file);
        EditorFixture editor;
        TForm1* document = editor.open(path);
        QVERIFY(chooseInField(editor, "SpeichernAls", encoding));
        QVERIFY(document->document()->isModified());
        QCOMPARE(readFile(path), file);
        editor.choose("FileSaveItem");
        QCOMPARE(readFile(path), saved);
        QCOMPARE(encodingField(editor)->text(), status);
    }

    // An encoding the text would not fit in is refused, and nothing changes.
    void saveAsRefusedWhenTooLarge() {
        const QByteArray full(MemoEdit::MaxBytes, 'x');
        const QString path = fixture(full);
        EditorFixture editor;
        TForm1* document = editor.open(path);
        QVERIFY(chooseInField(editor, "SpeichernAls", "UTF-16LE-bom"));
        QCOMPARE(editor.questions.boxes.size(), 1);
        QCOMPARE(editor.questions.boxes.first().text, QString("Text ist größer als 32 KB."));
        QCOMPARE(document->document()->encoding(), TextEncoding::Cp1252);
        QVERIFY(!document->document()->isModified());
    }

    // An encoding chosen after typing is no step of the undo history:
    // undoing the typing leaves the document changed, so that closing it
    // still asks and a save writes the chosen encoding.
    void undoAfterChosenEncodingKeepsTheChange() {
        const QString path = fixture("<p>Text");
        EditorFixture editor;
        TForm1* document = editor.open(path);
        EditorFixture::type(document->Memo1, "x");
        QVERIFY(chooseInField(editor, "SpeichernAls", "UTF-8-bom"));
        QTest::keyClick(document->Memo1, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(document->Memo1->text(), QString("<p>Text"));
        QVERIFY(document->document()->isModified());
        QVERIFY(document->isWindowModified());
    }

    // Saved with CR LF unless the option keeps the file's own line ends;
    // the status line names line ends that are not CR LF, until a save has
    // made them CR LF.
    void lineEnds_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("keep");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("unchanged");   // saved unedited
        QTest::addColumn<QByteArray>("saved"); // with a line typed at the start
        QTest::addColumn<QString>("statusAfter");
        const QString lf = "Zeichenkodierung: Windows-1252, Zeilenenden: LF";
        QTest::newRow("LF, converted") << QByteArray("a\nb\n") << false << lf << false
                                       << QByteArray("x\r\na\r\nb\r\n") << kNotice;
        QTest::newRow("LF, kept") << QByteArray("a\nb\n") << true << lf << true
                                  << QByteArray("x\na\nb\n") << lf;
        QTest::newRow("CR, kept") << QByteArray("a\rb") << true
                                  << "Zeichenkodierung: Windows-1252, Zeilenenden: CR" << true
                                  << QByteArray("x\ra\rb")
                                  << "Zeichenkodierung: Windows-1252, Zeilenenden: CR";
        QTest::newRow("mixed, kept as most lines")
            << QByteArray("a\nb\nc\r\n") << true << lf << false << QByteArray("x\na\nb\nc\n") << lf;
        QTest::newRow("CR LF, kept") << QByteArray("a\r\nb") << true << kNotice << true
                                     << QByteArray("x\r\na\r\nb") << kNotice;
        QTest::newRow("UTF-8 LF, converted")
            << QByteArray("\xC3\xA4\n") << false << "Zeichenkodierung: UTF-8, Zeilenenden: LF"
            << false << QByteArray("x\r\n\xC3\xA4\r\n") << "Zeichenkodierung: UTF-8";
    }
    void lineEnds() {
        QFETCH(QByteArray, file);
        QFETCH(bool, keep);
        QFETCH(QString, status);
        QFETCH(bool, unchanged);
        QFETCH(QByteArray, saved);
        QFETCH(QString, statusAfter);
        const QString path = fixture(file);
        EditorFixture editor;
        editor.main->TabbedNotebookDlg->switchBox(Switch::KeepLineEnds)->setChecked(keep);
        TForm1* document = editor.open(path);
        QCOMPARE(encodingField(editor)->text(), status);
        editor.choose("FileSaveItem");
        QCOMPARE(readFile(path) == file, unchanged);
        document->Memo1->moveCursor(QTextCursor::Start);
        EditorFixture::type(document->Memo1, "x");
        QTest::keyClick(document->Memo1, Qt::Key_Return);
        editor.choose("FileSaveItem");
        QCOMPARE(readFile(path), saved);
        QCOMPARE(encodingField(editor)->text(), statusAfter);
    }

    // The limit counts line ends as they will be saved: a full file with LF
    // fits while its line ends are kept, and not when they would become CR LF.
    void limitCountsSavedLineEnds_data() {
        QTest::addColumn<bool>("keep");
        QTest::newRow("kept") << true;
        QTest::newRow("converted") << false;
    }
    void limitCountsSavedLineEnds() {
        QFETCH(bool, keep);
        const QByteArray full = QByteArray("abcdefghi\n").repeated(MemoEdit::MaxBytes / 10) +
                                QByteArray(MemoEdit::MaxBytes % 10, 'z');
        QCOMPARE(full.size(), MemoEdit::MaxBytes);
        const QString path = fixture(full);
        EditorFixture editor;
        editor.main->settings().setOn(Switch::KeepLineEnds, keep);
        TForm1* document = editor.open(path);
        if (!keep) {
            QCOMPARE(editor.questions.boxes.size(), 1);
            QCOMPARE(editor.questions.boxes.first().text, QString("Text ist größer als 32 KB."));
            return;
        }
        QVERIFY(editor.questions.boxes.isEmpty());
        QCOMPARE(document->Memo1->byteLength(), MemoEdit::MaxBytes);
        document->Memo1->moveCursor(QTextCursor::End);
        EditorFixture::type(document->Memo1, "x");
        QCOMPARE(document->Memo1->byteLength(), MemoEdit::MaxBytes);
        editor.choose("FileSaveItem");
        QCOMPARE(readFile(path), full);
    }
};

QTEST_MAIN(TestEncodingField)
#include "tst_encoding_field.moc"
