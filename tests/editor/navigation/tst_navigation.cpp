// The caret's line and column in the status line, and "Gehe zu Zeile".

#include "document.h"
#include "document_form.h"
#include "editor_fixture.h"
#include "go_to_line.h"
#include "memo_edit.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>

namespace {

// The label is looked up by object name under the main window, so it can be fetched before a
// document exists. A wrong name gives null, which caretFieldFollowsTypingAndDocuments checks for
// once.
QLabel* positionField(EditorFixture& editor) {
    return editor.main->findChild<QLabel*>("CaretPosition");
}

// Puts the caret at a position of the memo's own text (one character per
// line end).
void putCaret(MemoEdit* memo, int position) {
    // textCursor() returns a copy, so moving it alone leaves the caret where it was;
    // setTextCursor() is what applies the move. setPosition() without KeepAnchor also drops an
    // earlier selection.
    QTextCursor cursor = memo->textCursor();
    cursor.setPosition(position);
    memo->setTextCursor(cursor);
}

// Four line ends and none after the last word, so the text has exactly five lines; the refusal
// message in goToLine names that 5.
const char kFiveLines[] = "eins\r\nzwei\r\ndrei\r\nvier\r\nfünf";

// Answers the dialog with a typed line number and OK; a refused number is
// recorded, and the dialog then cancelled.
struct LineAnswer {
    QString typed;
    bool refused = false;
    QString message;
    int offeredLine = 0;
};

// Queues the answer and returns at once, so it has to be called before the menu item is chosen.
// The lambda keeps a reference to the answer, which must therefore still exist when the dialog is
// shown; the results are read from it afterwards.
void answerWith(EditorFixture& editor, LineAnswer& answer) {
    editor.questions.dialogAnswers.push_back([&answer](QDialog* shown) {
        auto* dialog = qobject_cast<GoToLineDialog*>(shown);
        // The offered number has to be read before setText() overwrites it.
        answer.offeredLine = dialog->lineEdit()->text().toInt();
        dialog->lineEdit()->setText(answer.typed);
        QTest::mouseClick(dialog->findChild<QPushButton*>("OkButton"), Qt::LeftButton);
        // The click sets the result to Accepted only if the dialog took the number. Otherwise the
        // dialog is still waiting and has to be rejected by hand below.
        if (dialog->result() == QDialog::Accepted)
            return int(QDialog::Accepted);
        answer.refused = true;
        // A hidden message counts as no message, so a text that is set but not shown fails the
        // comparison in goToLine.
        answer.message = dialog->message()->isHidden() ? QString() : dialog->message()->text();
        dialog->reject();
        return int(QDialog::Rejected);
    });
}

} // namespace

// The slots ending in _data fill the table for the slot of the same name, and a QFETCH type must
// match its column's type. Tests that need an editor build their own EditorFixture, so no document
// or caret carries over from one row to the next.
class TestNavigation : public QObject {
    Q_OBJECT

private slots:
    // Columns count from 1 and a tab runs to the next multiple of eight. In "ab\tx" the tab begins
    // after two characters and fills up to eight, so the caret behind it shows 9; after eight
    // digits it fills up to sixteen and shows 17.
    void caretField_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("utf8");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("shown");
        QTest::newRow("start") << "abc" << false << 0 << "Z 1, Sp 1";
        QTest::newRow("end of a line") << "abc" << false << 3 << "Z 1, Sp 4";
        QTest::newRow("after a leading tab") << "\tx" << false << 1 << "Z 1, Sp 9";
        QTest::newRow("after the tab's character") << "\tx" << false << 2 << "Z 1, Sp 10";
        QTest::newRow("tab after two") << "ab\tx" << false << 3 << "Z 1, Sp 9";
        QTest::newRow("tab after seven") << "1234567\tx" << false << 8 << "Z 1, Sp 9";
        QTest::newRow("tab after eight") << "12345678\tx" << false << 9 << "Z 1, Sp 17";
        QTest::newRow("two tabs") << "\t\tx" << false << 2 << "Z 1, Sp 17";
        QTest::newRow("umlauts") << "äöüß<" << false << 4 << "Z 1, Sp 5";
        // The caret position counts UTF-16 units and the column counts characters: 3 is one unit
        // for "a" and two for U+1F600, yet the field shows column 3 and not 4.
        QTest::newRow("utf-8 beyond the basic plane") << "a\U0001F600b" << true << 3 << "Z 1, Sp 3";
        // The line end counts as one position, so 5 lies behind "ab", the line end, the tab and
        // "c". The tab fills eight columns and "c" the ninth, which gives 10.
        QTest::newRow("second line") << "ab\r\n\tcd" << false << 5 << "Z 2, Sp 10";
        QTest::newRow("end of the last line") << "a\r\nb\r\nlast" << false << 8 << "Z 3, Sp 5";
        QTest::newRow("empty last line") << "a\r\n" << false << 2 << "Z 2, Sp 1";
    }

    void caretField() {
        QFETCH(QString, text);
        QFETCH(bool, utf8);
        QFETCH(int, caret);
        QFETCH(QString, shown);
        EditorFixture editor;
        TForm1* document = editor.newDocument();
        MemoEdit* memo = document->Memo1;
        // The encoding is chosen before the text is set, because the row with U+1F600 needs one
        // that can hold that character.
        if (utf8)
            document->document()->start("", TextEncoding::Utf8);
        QVERIFY(memo->setText(text));
        putCaret(memo, caret);
        QCOMPARE(positionField(editor)->text(), shown);
    }

    // The field shows the whole position at the far end of the largest
    // pages, beside the other fields of the status line.
    void caretFieldShowsLargePositions_data() {
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("lastLine");
        QTest::addColumn<QString>("shown");
        // 16000 line ends of two bytes and one letter make 32001 bytes. The caret at the end is on
        // the line after the last line end, 16001, and behind one letter, in column 2.
        QTest::newRow("many lines") << 16000 << 1 << "Z 16001, Sp 2";
        QTest::newRow("one long line") << 0 << 32000 << "Z 1, Sp 32001";
        QTest::newRow("both") << 10000 << 12000 << "Z 10001, Sp 12001";
    }
    void caretFieldShowsLargePositions() {
        QFETCH(int, lines);
        QFETCH(int, lastLine);
        QFETCH(QString, shown);
        EditorFixture editor;
        MemoEdit* memo = editor.newDocument()->Memo1;
        QVERIFY(memo->setText(QString("\r\n").repeated(lines) + QString(lastLine, 'x')));
        memo->moveCursor(QTextCursor::End);
        QLabel* field = positionField(editor);
        QCOMPARE(field->text(), shown);
        // One turn of the event loop lets the layout react to the new text; before that the label
        // could still have its old width.
        QTest::qWait(0);
        // The size hint is the width the whole text needs, so a narrower label would cut the
        // position off.
        QVERIFY2(field->width() >= field->sizeHint().width(),
                 qPrintable(QString("%1 < %2").arg(field->width()).arg(field->sizeHint().width())));
        for (QLabel* other : field->parentWidget()->findChildren<QLabel*>())
            QVERIFY2(other == field || !other->geometry().intersects(field->geometry()),
                     qPrintable(other->objectName()));
        QVERIFY(field->parentWidget()->rect().contains(field->geometry()));
    }

    // Follows the field through its states: empty without a document, then the caret of whichever
    // document is active, and empty again after the last one closes.
    void caretFieldFollowsTypingAndDocuments() {
        EditorFixture editor;
        QLabel* field = positionField(editor);
        QVERIFY(field);
        QCOMPARE(field->text(), QString());
        TForm1* first = editor.newDocument();
        QVERIFY(first->Memo1->setText(""));
        QCOMPARE(field->text(), QString("Z 1, Sp 1"));
        QTest::keyClicks(first->Memo1, "ab");
        QTest::keyClick(first->Memo1, Qt::Key_Tab);
        QCOMPARE(field->text(), QString("Z 1, Sp 9"));
        // The second tab goes in front of "ab" and fills columns 1 to 8. The letters then take 9
        // and 10, and the old tab stretches only to 16, so the end of the line moves from 9 to 17.
        QTest::keyClick(first->Memo1, Qt::Key_Home);
        QTest::keyClick(first->Memo1, Qt::Key_Tab);
        QCOMPARE(field->text(), QString("Z 1, Sp 9"));
        QTest::keyClick(first->Memo1, Qt::Key_End);
        QCOMPARE(field->text(), QString("Z 1, Sp 17"));

        TForm1* second = editor.newDocument();
        QVERIFY(second->Memo1->setText(""));
        QTest::keyClicks(second->Memo1, "x");
        QTest::keyClick(second->Memo1, Qt::Key_Return);
        QCOMPARE(field->text(), QString("Z 2, Sp 1"));
        // Nothing is typed after the switch, so the field has to be refreshed by the activation
        // itself, from the caret the first document kept.
        editor.main->mdiArea()->setActiveSubWindow(first);
        QCOMPARE(field->text(), QString("Z 1, Sp 17"));

        // Typing has marked both documents as modified; with the mark cleared, close() has no
        // unsaved text to ask about.
        first->Memo1->document()->setModified(false);
        second->Memo1->document()->setModified(false);
        first->close();
        QTRY_COMPARE(field->text(), QString("Z 2, Sp 1"));
        second->close();
        QTRY_COMPARE(field->text(), QString());
    }

    void goToLineItem() {
        EditorFixture editor;
        QAction* item = editor.menuItem("GoToLine1");
        QVERIFY(item);
        QCOMPARE(item->text(), QString("Gehe zu &Zeile..."));
        QCOMPARE(item->shortcut(), QKeySequence("Ctrl+G"));
        QVERIFY(!EditorFixture::reachable(item));
        TForm1* document = editor.newDocument();
        QVERIFY(EditorFixture::reachable(item));
        // The item is checked without waiting, so it must already be out of reach when close()
        // returns.
        document->close();
        QVERIFY(!EditorFixture::reachable(item));
    }

    void goToLine_data() {
        QTest::addColumn<bool>("wrap");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("line"); // 0: refused
        QTest::newRow("first") << false << "1" << 1;
        QTest::newRow("last") << false << "5" << 5;
        QTest::newRow("middle") << false << "3" << 3;
        QTest::newRow("leading zero") << false << "04" << 4;
        QTest::newRow("zero") << false << "0" << 0;
        QTest::newRow("past the last") << false << "6" << 0;
        // This number still fits an int, so it is refused for its range and not because the
        // conversion fails.
        QTest::newRow("far past the last") << false << "999999999" << 0;
        QTest::newRow("nothing typed") << false << "" << 0;
        QTest::newRow("wrapped, last") << true << "5" << 5;
        QTest::newRow("wrapped, third") << true << "3" << 3;
        QTest::newRow("wrapped, past the last") << true << "6" << 0;
    }

    void goToLine() {
        QFETCH(bool, wrap);
        QFETCH(QString, typed);
        QFETCH(int, line);
        EditorFixture editor;
        MemoEdit* memo = editor.newDocument()->Memo1;
        memo->setWordWrap(wrap);
        QString text = kFiveLines;
        if (wrap) // each line longer than the window is wide
            text.replace("\r\n", QString(" lang").repeated(60) + "\r\n");
        QVERIFY(memo->setText(text));
        putCaret(memo, memo->document()->findBlockByNumber(1).position() + 2);
        // Makes sure the first line really covers several rows on screen. Otherwise the wrapped
        // cases would not show that lines are counted and not rows.
        if (wrap)
            QVERIFY(memo->document()->findBlockByNumber(0).layout()->lineCount() > 1);

        LineAnswer answer;
        answer.typed = typed;
        answerWith(editor, answer);
        editor.choose("GoToLine1");
        QCOMPARE(answer.offeredLine, 2);
        QCOMPARE(answer.refused, line == 0);
        if (line == 0) {
            QCOMPARE(answer.message, QString("Bitte eine Zeilennummer von 1 bis 5 eingeben."));
            QCOMPARE(memo->textCursor().blockNumber(), 1);
            QCOMPARE(memo->textCursor().positionInBlock(), 2);
            return;
        }
        // Block numbers start at 0, typed line numbers at 1.
        QCOMPARE(memo->textCursor().blockNumber(), line - 1);
        QCOMPARE(memo->textCursor().positionInBlock(), 0);
        QCOMPARE(positionField(editor)->text(), QString("Z %1, Sp 1").arg(line));
        QVERIFY(!memo->textCursor().hasSelection());
        QCOMPARE(memo->text(), text);
    }

    void goToLineCancelled() {
        EditorFixture editor;
        MemoEdit* memo = editor.newDocument()->Memo1;
        QVERIFY(memo->setText(kFiveLines));
        putCaret(memo, 1);
        editor.questions.dialogAnswers.push_back([](QDialog* dialog) {
            qobject_cast<GoToLineDialog*>(dialog)->lineEdit()->setText("4");
            dialog->reject();
            return int(QDialog::Rejected);
        });
        editor.choose("GoToLine1");
        QCOMPARE(memo->textCursor().position(), 1);
    }

    void goToLineTakesOnlyDigits() {
        GoToLineDialog dialog(nullptr);
        dialog.offer(1, 20);
        // The offered number has to go first, or the typed digits would be mixed with it. Real key
        // presses are used because setText() does not pass through a line edit's validator.
        dialog.lineEdit()->clear();
        QTest::keyClicks(dialog.lineEdit(), "1a-2 x");
        QCOMPARE(dialog.lineEdit()->text(), QString("12"));
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so the generated moc code has to be included
// after it; without it the test does not link.
QTEST_MAIN(TestNavigation)
#include "tst_navigation.moc"
