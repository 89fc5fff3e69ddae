// Insertion at the caret: in place of the selection exactly as a paste,
// without touching the clipboard.

#include "document_form.h"
#include "editor_fixture.h"
#include "memo_edit.h"
#include "settings_dialog.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QTest>

// Puts tags into editor windows through InsertTag and the menu commands, then compares text,
// caret, undo and clipboard. Where the right outcome is easier to show than to state, a second
// document takes the same text by paste or by key events and serves as the measure. The commands
// act on the document made last, so a test with two documents makes the one for the command
// second. Each test builds its own EditorFixture, but the clipboard belongs to the whole
// application, so a test that looks at it fills or clears it first.
class TestInsertTag : public QObject {
    Q_OBJECT
    QClipboard* clipboard() { return QGuiApplication::clipboard(); }

private slots:
    void textClipboardComesBack_data() {
        QTest::addColumn<QString>("held");
        QTest::newRow("short") << "Zwischenablage";
        QTest::newRow("longer than 255") << QString(1000, 'z');
        QTest::newRow("with line ends") << "a\nb";
    }
    void textClipboardComesBack() {
        QFETCH(QString, held);
        EditorFixture editor;
        TForm1* document = editor.newDocument();
        document->Memo1->setText("vorher nachher");
        // Position 7 lies just behind "vorher " with its 7 characters, so the 4 characters of the
        // tag must carry the caret to 11.
        document->Memo1->setSel(7, 0);
        clipboard()->setText(held);
        editor.main->InsertTag("<HR>");
        QCOMPARE(document->Memo1->text(), QString("vorher <HR>nachher"));
        QCOMPARE(document->Memo1->selStart(), qsizetype(11));
        QCOMPARE(clipboard()->text(), held);
    }

    void emptyClipboardStaysEmpty() {
        EditorFixture editor;
        editor.newDocument()->Memo1->setText("");
        clipboard()->clear();
        editor.main->InsertTag("<BR>");
        QCOMPARE(editor.memo()->text(), QString("<BR>"));
        const QMimeData* data = clipboard()->mimeData();
        // An empty clipboard may come back as a null pointer or as an object without formats, so
        // both count as empty.
        QVERIFY(!data || data->formats().isEmpty());

        clipboard()->setText("");
        editor.main->InsertTag("<P>");
        QVERIFY(clipboard()->text().isEmpty());
    }

    void pictureOnTheClipboardComesBack() {
        EditorFixture editor;
        editor.newDocument()->Memo1->setText("");
        QImage picture(7, 5, QImage::Format_RGB32);
        picture.fill(Qt::red);
        // setMimeData takes ownership of this object, so it is made on the heap and not deleted
        // here.
        auto* data = new QMimeData;
        data->setImageData(picture);
        // The extra format shows that the data object survives with its other formats, not just
        // the picture.
        data->setData("application/x-tagwright-test", "bytes");
        clipboard()->setMimeData(data);
        editor.main->InsertTag("<IMG>");
        QCOMPARE(editor.memo()->text(), QString("<IMG>"));
        const QMimeData* back = clipboard()->mimeData();
        QVERIFY(back->hasImage());
        QCOMPARE(qvariant_cast<QImage>(back->imageData()), picture);
        QCOMPARE(back->data("application/x-tagwright-test"), QByteArray("bytes"));
        QVERIFY(!back->hasText());
    }

    // Nothing is put on the clipboard, not even for a moment.
    void clipboardIsNeverTouched() {
        EditorFixture editor;
        editor.newDocument();
        clipboard()->setText("fremd");
        int changes = 0;
        // The counter sees a change even if the old content were put back afterwards, which
        // comparing the text alone would miss.
        connect(clipboard(), &QClipboard::dataChanged, this, [&changes] { ++changes; });
        editor.main->InsertTag("<HR>");
        editor.choose("Balken1");
        editor.choose("fett1");
        QCOMPARE(changes, 0);
        QCOMPARE(clipboard()->text(), QString("fremd"));
        // The test object outlives this function while the lambda holds a reference to the local
        // counter, so the connection has to go before the counter does.
        disconnect(clipboard(), nullptr, this, nullptr);
    }

    // The same text pasted into one document and inserted into another
    // leaves both alike: text, caret, refusal past the limit, undo.
    void insertionIsExactlyAPaste_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qsizetype>("start");
        QTest::addColumn<qsizetype>("length");
        QTest::addColumn<QString>("inserted");
        QTest::newRow("at the caret") << "vorher nachher" << qsizetype(7) << qsizetype(0) << "<HR>";
        QTest::newRow("over a selection")
            << "ein Wort hier" << qsizetype(4) << qsizetype(4) << "<B>Wort </B>";
        // Positions count CR LF as two characters. Here 1 to 4 are the first CR LF, the b and the
        // CR of the second pair, so the range ends inside a line end and both documents must treat
        // that alike.
        QTest::newRow("across lines")
            << "a\r\nb\r\nc" << qsizetype(1) << qsizetype(4) << "<P>\r\n<BR>";
        // A lone LF and a lone CR: whatever the paste makes of them, the insertion must make the
        // same.
        QTest::newRow("lone line ends") << "xy" << qsizetype(1) << qsizetype(0) << "1\n2\r3";
        // Four characters replace one: MaxBytes - 2 - 1 + 4 is MaxBytes + 1, one too many.
        QTest::newRow("past the limit")
            << QString(MemoEdit::MaxBytes - 2, 'x') << qsizetype(0) << qsizetype(1) << "<HR>";
        // Four characters replace two: MaxBytes - 2 - 2 + 4 is exactly MaxBytes, which still fits.
        QTest::newRow("up to the limit")
            << QString(MemoEdit::MaxBytes - 2, 'x') << qsizetype(0) << qsizetype(2) << "<HR>";
    }
    void insertionIsExactlyAPaste() {
        QFETCH(QString, text);
        QFETCH(qsizetype, start);
        QFETCH(qsizetype, length);
        QFETCH(QString, inserted);
        EditorFixture editor;
        MemoEdit* pasted = editor.newDocument()->Memo1;
        // Made second, so it is the current document when InsertTag runs. The paste goes straight
        // to the other memo and needs no current document.
        MemoEdit* insertedInto = editor.newDocument()->Memo1;
        for (MemoEdit* memo : {pasted, insertedInto}) {
            memo->setText(text);
            memo->setSel(start, length);
        }
        clipboard()->setText(inserted);
        pasted->paste();
        editor.main->InsertTag(inserted);
        QCOMPARE(insertedInto->text(), pasted->text());
        QCOMPARE(insertedInto->selStart(), pasted->selStart());
        QCOMPARE(insertedInto->selLength(), pasted->selLength());
        // Compared before the undo below, so that a refused insertion which leaves an undo step
        // shows up even though the text is unchanged.
        QCOMPARE(insertedInto->document()->isUndoAvailable(),
                 pasted->document()->isUndoAvailable());
        insertedInto->undo();
        pasted->undo();
        QCOMPARE(insertedInto->text(), pasted->text());
    }

    void wrappedSelectionLeavesCaretBehindClosingTag() {
        EditorFixture editor;
        MemoEdit* memo = editor.newDocument()->Memo1;
        memo->setText("ein Wort hier\r\nzweite Zeile");
        memo->setSel(4, 15); // "Wort hier\r\nzwei"
        // Without the focus the insertion must still work, and the last check shows that it does
        // not take the focus either.
        memo->clearFocus();
        const QString selection = memo->selText();
        QCOMPARE(selection, QString("Wort hier\r\nzwei"));
        editor.main->InsertTag("<B>" + selection + " </B>");
        QCOMPARE(memo->text(), QString("ein <B>Wort hier\r\nzwei </B>te Zeile"));
        QCOMPARE(memo->selLength(), qsizetype(0));
        // Start 4, opening tag 3, selection 15 with its CR LF counted as two, then the space and
        // closing tag 5: the caret stands at 27.
        QCOMPARE(memo->selStart(), qsizetype(4 + 3 + 15 + 5));
        QVERIFY(!memo->hasFocus());
    }

    // With the skeleton off: "&Neu", type "abc", "Balken", Ctrl+Z, type
    // "X". The undone insertion leaves the caret where it was made, so the
    // next letter follows "abc" instead of landing at the top of the page.
    void typingAfterUndoOfAnInsertionFollowsTheText() {
        EditorFixture editor;
        // Has to come before newDocument, since the texts below are compared whole and leave no
        // room for a skeleton.
        editor.main->TabbedNotebookDlg->CheckBox2->setChecked(false);
        MemoEdit* memo = editor.newDocument()->Memo1;
        QTest::keyClicks(memo, "abc");
        editor.choose("Balken1");
        QCOMPARE(memo->text(), QString("abc<HR>"));
        QTest::keyClick(memo, Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClicks(memo, "X");
        QCOMPARE(memo->text(), QString("abcX"));
    }

    // Undoing an insertion puts the caret where undoing the same text typed
    // over the same selection puts it, whatever the command.
    void undoOfAnInsertionPlacesTheCaretAsUndoOfTyping_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("text");
        QTest::addColumn<qsizetype>("start");
        QTest::addColumn<qsizetype>("length");
        QTest::newRow("Balken at the end") << "Balken1" << "abc" << qsizetype(3) << qsizetype(0);
        QTest::newRow("Balken in the middle")
            << "Balken1" << "vorher nachher" << qsizetype(7) << qsizetype(0);
        QTest::newRow("fett over a word") << "fett1" << "ein Wort hier" << qsizetype(4) << qsizetype(4);
        // "eins" and its CR LF take 6 characters, so position 6 is the z of "zwei".
        QTest::newRow("fett on the second line")
            << "fett1" << "eins\r\nzwei drei" << qsizetype(6) << qsizetype(4);
        QTest::newRow("a list with line ends")
            << "eckigesBullet1" << "a\r\nb" << qsizetype(3) << qsizetype(0);
    }
    void undoOfAnInsertionPlacesTheCaretAsUndoOfTyping() {
        QFETCH(QString, command);
        QFETCH(QString, text);
        QFETCH(qsizetype, start);
        QFETCH(qsizetype, length);
        EditorFixture editor;
        MemoEdit* typed = editor.newDocument()->Memo1;
        MemoEdit* inserted = editor.newDocument()->Memo1;
        for (MemoEdit* memo : {typed, inserted}) {
            memo->setText(text);
            // Leaves the command as the sole thing to undo; otherwise Ctrl+Z could reach back into
            // setText.
            memo->document()->clearUndoRedoStacks();
            memo->setSel(start, length);
        }
        // The temporary byte array lives until the whole call has returned, so the pointer into it
        // holds.
        editor.choose(command.toLatin1().constData());
        // The text put in is read off the result, so the table need not spell it out for each
        // command. Its length is the growth plus the selection it replaced: for "vorher nachher"
        // the text grows from 14 to 18 with nothing selected, giving 4 characters from position 7.
        const QString insertion = inserted->text().mid(start, inserted->text().size() - text.size() + length);
        // The line ends are typed with the Return key, so the text is cut at them and just the
        // pieces go through keyClicks.
        const QStringList lines = insertion.split("\r\n");
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0)
                QTest::keyClick(typed, Qt::Key_Return);
            QTest::keyClicks(typed, lines[i]);
        }
        QCOMPARE(typed->text(), inserted->text());
        // Typed line ends make undo steps of their own; the insertion is one.
        for (int step = 0; step <= lines.size() && typed->text() != text; ++step)
            QTest::keyClick(typed, Qt::Key_Z, Qt::ControlModifier);
        // The loop stops after lines.size() + 1 undos at the latest, so a text that never returns
        // fails here instead of hanging.
        QCOMPARE(typed->text(), text);
        QTest::keyClick(inserted, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(inserted->text(), text);
        QCOMPARE(inserted->selStart(), typed->selStart());
        QCOMPARE(inserted->selLength(), typed->selLength());
        QTest::keyClicks(inserted, "X");
        // The letter may stand before or behind the restored selection. For "Wort" at 4 with
        // length 4 that is position 4 or 8; with nothing selected both are the same place.
        QVERIFY2(inserted->text().mid(start, 1) == "X" || inserted->text().mid(start + length, 1) == "X",
                 qPrintable(inserted->text()));
    }

    void longTextIsInsertedWhole() {
        EditorFixture editor;
        MemoEdit* memo = editor.newDocument()->Memo1;
        memo->setText("");
        // 4 + 600 + 6 makes 610 characters, which must arrive uncut.
        const QString text = "<H1>" + QString(600, 'x') + " </H1>";
        editor.main->InsertTag(text);
        QCOMPARE(memo->text(), text);
    }

    void insertionPastTheLimitLeavesDocumentUnchanged() {
        EditorFixture editor;
        MemoEdit* memo = editor.newDocument()->Memo1;
        // Leaves room for 3 bytes. The first tag needs 4 and is refused as a whole, not cut short;
        // the second needs 3 and fills the document exactly.
        memo->setText(QString(MemoEdit::MaxBytes - 3, 'x'));
        memo->moveCursor(QTextCursor::End);
        clipboard()->setText("behalten");
        editor.main->InsertTag("<HR>");
        QCOMPARE(memo->byteLength(), MemoEdit::MaxBytes - 3);
        QCOMPARE(clipboard()->text(), QString("behalten"));
        editor.main->InsertTag("<P>");
        QCOMPARE(memo->byteLength(), MemoEdit::MaxBytes);
    }

    // A command refused at the limit leaves no undo step behind: the next
    // Ctrl+Z takes back what was typed before it.
    void refusedCommandLeavesNoUndoStep_data() {
        QTest::addColumn<QString>("command");
        QTest::newRow("wrapping") << "fett1";
        QTest::newRow("single tag") << "Balken1";
    }
    void refusedCommandLeavesNoUndoStep() {
        QFETCH(QString, command);
        EditorFixture editor;
        MemoEdit* memo = editor.newDocument()->Memo1;
        // The three letters typed below use up the last free bytes, so either command then has to
        // be refused.
        const QString full(MemoEdit::MaxBytes - 3, 'x');
        memo->setText(full);
        memo->document()->clearUndoRedoStacks();
        memo->moveCursor(QTextCursor::End);
        QTest::keyClicks(memo, "abc");
        editor.choose(command.toLatin1().constData());
        QCOMPARE(memo->text(), full + "abc");
        // If the refused command had left a step, this undo would use it up and "abc" would still
        // be there.
        QTest::keyClick(memo, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(memo->text(), full);
    }
};

// The class with Q_OBJECT stands in a .cpp file, so its moc output has to be included below the
// class.
QTEST_MAIN(TestInsertTag)
#include "tst_insert_tag.moc"
