#include "codepage.h"
#include "memo_edit.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <iterator>

namespace {

// Ways of editing a text near the limit, through the text control's own
// edits and Qt's cursor, as a user's commands do.
struct History {
    const char* what;
    void (*make)(MemoEdit& memo);
};

void typeAt(MemoEdit& memo, qsizetype place, const QString& text) {
    memo.setSel(place, 0);
    QVERIFY(memo.insertInPlaceOfSelection(text));
}

const History kHistories[] = {
    {"edits far apart",
     [](MemoEdit& memo) {
         typeAt(memo, 0, QString::fromUtf8("中"));
         typeAt(memo, memo.text().size(), "ä");
         typeAt(memo, memo.text().size() / 2, "x");
         memo.setSel(3, 4);
         QVERIFY(memo.insertInPlaceOfSelection(""));
     }},
    {"undo and redo of a group",
     [](MemoEdit& memo) {
         const QString text = memo.text();
         QList<MemoEdit::Replacement> stretches;
         for (qsizetype at = text.indexOf("Zeile"); at >= 0; at = text.indexOf("Zeile", at + 1))
             stretches.append({at, 5, QString::fromUtf8("中")});
         QVERIFY(memo.replaceStretches(stretches));
         for (int round = 0; round < 3; ++round) {
             memo.undo();
             memo.redo();
         }
         memo.undo();
     }},
    {"line ends taken out and put in",
     [](MemoEdit& memo) {
         for (int i = 0; i < 20; ++i) {
             const qsizetype end = memo.text().indexOf("\r\n", 100 * i);
             memo.setSel(end, 2);
             QVERIFY(memo.insertInPlaceOfSelection(""));
             typeAt(memo, end + 3, "\r\n\r\n");
         }
         memo.undo();
     }},
    {"a character split",
     [](MemoEdit& memo) {
         memo.byteLength(); // counted afresh: only the split is changed
         const int low = static_cast<int>(memo.document()->toRawText().indexOf(QChar(0xDE00)));
         QTextCursor cursor(memo.document());
         cursor.setPosition(low);
         cursor.insertText("x");
     }},
    {"a character split and joined",
     [](MemoEdit& memo) {
         const int low = static_cast<int>(memo.document()->toRawText().indexOf(QChar(0xDE00)));
         QTextCursor cursor(memo.document());
         cursor.setPosition(low);
         cursor.insertText("x");
         cursor.deletePreviousChar();
         cursor.setPosition(low);
         cursor.insertText(QString::fromUtf8("\r\n"));
         memo.undo();
     }},
};

} // namespace

class TestMemoEdit : public QObject {
    Q_OBJECT
private slots:
    void lineEndsAreCrLfOutside() {
        MemoEdit memo;
        QVERIFY(memo.setText("a\nb\rc\r\nd"));
        QCOMPARE(memo.text(), QString("a\r\nb\r\nc\r\nd"));
        QCOMPARE(memo.document()->blockCount(), 4);
    }

    // A new whole text starts afresh: unchanged, no undo, the caret at its
    // start, also for whoever follows the caret while the text comes in;
    // typing then goes in where the caret stands and moves it on.
    void newTextStartsAfresh() {
        MemoEdit memo;
        QTest::keyClicks(&memo, "alt");
        memo.setSel(1, 1);
        QList<int> told; // the caret's positions, and -1 for a change of the text
        connect(&memo, &QPlainTextEdit::cursorPositionChanged, &memo,
                [&] { told.append(memo.textCursor().position()); });
        connect(&memo, &QPlainTextEdit::textChanged, &memo, [&] { told.append(-1); });
        QVERIFY(memo.setText("neu\r\nzweite Zeile"));
        QCOMPARE(memo.text(), QString("neu\r\nzweite Zeile"));
        QVERIFY(!memo.document()->isModified());
        QVERIFY(!memo.document()->isUndoAvailable());
        // The new text is told once, then the caret at its start; the caret
        // is told nowhere else.
        QCOMPARE(told.count(-1), 1);
        QCOMPARE(told.count(0), told.size() - 1);
        QCOMPARE(told.mid(told.size() - 2), (QList<int>{-1, 0}));
        QCOMPARE(memo.selLength(), 0);
        QTest::keyClicks(&memo, "ab");
        QCOMPARE(memo.text(), QString("abneu\r\nzweite Zeile"));
        QCOMPARE(memo.selStart(), 2);
    }

    // The start of the text is the start of text(), also where a line end
    // is cut in two, and the whole text when it is shorter.
    void leadingTextIsTheStartOfTheText() {
        MemoEdit memo;
        const QString written = QString("erste\r\n\r\nZeile \u00e4\r\nletzte");
        QVERIFY(memo.setText(written));
        for (qsizetype length = 0; length <= written.size() + 2; ++length)
            QCOMPARE(memo.leadingText(length), written.left(length));
        QVERIFY(memo.setText(""));
        QCOMPARE(memo.leadingText(10), QString());
    }

    void everyByteValueSurvives() {
        QByteArray bytes;
        for (int b = 0; b < 256; ++b)
            if (b != '\r' && b != '\n')
                bytes.append(static_cast<char>(b));
        MemoEdit memo;
        QVERIFY(memo.setText(cp1252::decode(bytes)));
        QCOMPARE(cp1252::encode(memo.text()), bytes);
    }

    void selectionCountsLineEndsAsTwo() {
        MemoEdit memo;
        memo.setText("ab\r\ncd\r\nef");
        memo.setSel(3, 5); // from the LF of the first line end: snaps to its end
        QCOMPARE(memo.selStart(), qsizetype(2));
        memo.setSel(4, 5);
        QCOMPARE(memo.selText(), QString("cd\r\ne"));
        QCOMPARE(memo.selStart(), qsizetype(4));
        QCOMPARE(memo.selLength(), qsizetype(5));
    }

    void editsPastTheLimitAreRefusedWhole() {
        MemoEdit memo;
        QVERIFY(memo.setText(QString(MemoEdit::MaxBytes - 2, 'x')));
        QVERIFY(!memo.setText(QString(MemoEdit::MaxBytes + 1, 'x')));
        QCOMPARE(memo.byteLength(), MemoEdit::MaxBytes - 2);

        memo.moveCursor(QTextCursor::End);
        QGuiApplication::clipboard()->setText("abc");
        memo.paste();
        QCOMPARE(memo.byteLength(), MemoEdit::MaxBytes - 2);
        QTest::keyClick(&memo, Qt::Key_Return); // a line end is two bytes
        QCOMPARE(memo.byteLength(), MemoEdit::MaxBytes);
        QTest::keyClicks(&memo, "y");
        QCOMPARE(memo.byteLength(), MemoEdit::MaxBytes);

        // Replacing a selection by a text of the same size fits.
        memo.setSel(0, 3);
        QGuiApplication::clipboard()->setText("abc");
        memo.paste();
        QVERIFY(memo.text().startsWith("abcx"));
        QCOMPARE(memo.byteLength(), MemoEdit::MaxBytes);
    }

    // A typed character from outside the basic plane comes as one key with
    // two UTF-16 units; at the limit it is refused like any other.
    void typedCharacterPastTheLimitIsRefused_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("letter") << QString("y");
        QTest::newRow("outside the basic plane") << QString::fromUtf8("\xF0\x9F\x98\x80");
        QTest::newRow("han") << QString::fromUtf8("\xE4\xB8\xAD");
    }
    void typedCharacterPastTheLimitIsRefused() {
        QFETCH(QString, typed);
        MemoEdit memo;
        const QString full(MemoEdit::MaxBytes, 'x');
        QVERIFY(memo.setText(full));
        memo.moveCursor(QTextCursor::End);
        QTest::sendKeyEvent(QTest::Click, &memo, Qt::Key_unknown, typed, Qt::NoModifier);
        QCOMPARE(memo.text(), full);
    }

    // The limit stays exact however the text came to be near it: edits far
    // apart, undo and redo of a group of edits, line ends taken out and put
    // in, a character outside the basic plane split and joined again, line
    // ends saved as LF. The text then takes one byte less than it holds, or
    // none: one character more is refused, whether inserted or put in place
    // of stretches.
    void limitHoldsAfterManyEdits_data() {
        QTest::addColumn<int>("history");
        QTest::addColumn<bool>("lf");
        QTest::addColumn<bool>("stretches");
        for (int history = 0; history < int(std::size(kHistories)); ++history)
            for (const bool stretches : {false, true}) {
                QTest::addRow("%s, %s", kHistories[history].what,
                              stretches ? "stretches" : "inserted")
                    << history << false << stretches;
                QTest::addRow("%s, LF, %s", kHistories[history].what,
                              stretches ? "stretches" : "inserted")
                    << history << true << stretches;
            }
    }
    void limitHoldsAfterManyEdits() {
        QFETCH(int, history);
        QFETCH(bool, lf);
        QFETCH(bool, stretches);
        MemoEdit memo;
        if (lf)
            memo.setByteCounter([](const QString& text) {
                return cp1252::encodedLength(QString(text).replace("\r\n", "\n"));
            });
        const QString line = QString::fromUtf8("Zeile ä € 中 \xF0\x9F\x98\x80 Ende\r\n");
        QString start;
        while (memo.bytesOf(start + line) < MemoEdit::MaxBytes - 3000)
            start += line;
        QVERIFY(memo.setText(start));
        kHistories[history].make(memo);
        const QString made = memo.text();
        const qsizetype spare = MemoEdit::MaxBytes - memo.bytesOf(made);
        QVERIFY2(spare > 0 && spare < 4000, qPrintable(QString::number(spare)));
        // At the start of a line in the middle, where no character is split.
        const qsizetype place = made.indexOf("\r\n", made.size() / 2) + 2;
        const auto put = [&](qsizetype length) {
            const QString text(length, 'a');
            if (stretches)
                return memo.replaceStretches({{0, 0, "a"}, {place, 0, text.chopped(1)}});
            memo.setSel(place, 0);
            return memo.insertInPlaceOfSelection(text);
        };
        QVERIFY(!put(spare + 1));
        QVERIFY(memo.text() == made);
        QVERIFY(put(spare));
        QCOMPARE(memo.bytesOf(memo.text()), MemoEdit::MaxBytes);
    }

    void typingTabAndUndo() {
        MemoEdit memo;
        QTest::keyClicks(&memo, "a");
        QTest::keyClick(&memo, Qt::Key_Tab);
        QTest::keyClick(&memo, Qt::Key_Return, Qt::ShiftModifier);
        QTest::keyClicks(&memo, "b");
        QCOMPARE(memo.text(), QString("a\t\r\nb"));
        const QString typed = memo.text();
        // Undo takes back the last typing, and only typing: what is left is
        // a shorter beginning of what was typed; redo brings it back whole.
        memo.undo();
        const QString undone = memo.text();
        QVERIFY2(undone.size() < typed.size() && typed.startsWith(undone), qPrintable(undone));
        memo.redo();
        QCOMPARE(memo.text(), typed);
        while (memo.document()->isUndoAvailable())
            memo.undo();
        QCOMPARE(memo.text(), QString());
        while (memo.document()->isRedoAvailable())
            memo.redo();
        QCOMPARE(memo.text(), typed);
    }

    // Each insertion is an undo step of its own: typing before or after it,
    // and the insertion before it, stay where they are when it is undone.
    void insertionsAreUndoneOneByOne_data() {
        QTest::addColumn<QStringList>("steps");
        // "+x" inserts x, "{" and "}" open and close an edit group, anything
        // else is typed.
        QTest::newRow("typing, insertion, typing") << QStringList{"abc", "+<B>", "def"};
        QTest::newRow("insertions in a row") << QStringList{"+&lt", "+&lt", "+&lt"};
        QTest::newRow("a line end between words") << QStringList{"ab", "+\n", "cd"};
        QTest::newRow("a group, then typing")
            << QStringList{"x", "{", "+<I>", "+ </I>", "}", "y", "+#FF0000", "z"};
    }
    void insertionsAreUndoneOneByOne() {
        QFETCH(QStringList, steps);
        MemoEdit memo;
        QStringList before; // the text before each undo step
        bool grouped = false;
        for (const QString& step : steps) {
            if (step == "{") {
                before.append(memo.text());
                memo.beginEditGroup();
                grouped = true;
            } else if (step == "}") {
                memo.endEditGroup();
                grouped = false;
            } else if (step.startsWith('+')) {
                if (!grouped)
                    before.append(memo.text());
                QVERIFY(memo.insertInPlaceOfSelection(QString(step.mid(1)).replace("\\n", "\n")));
            } else {
                before.append(memo.text());
                QTest::keyClicks(&memo, step);
            }
        }
        const QString whole = memo.text();
        while (!before.isEmpty()) {
            QTest::keyClick(&memo, Qt::Key_Z, Qt::ControlModifier);
            QCOMPARE(memo.text(), before.takeLast());
        }
        QVERIFY(!memo.document()->isUndoAvailable());
        while (memo.document()->isRedoAvailable())
            QTest::keyClick(&memo, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(memo.text(), whole);
    }
};

QTEST_MAIN(TestMemoEdit)
#include "tst_memo_edit.moc"
