#include "memo_edit.h"

#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <malloc.h>

namespace {

// One edit of a test, made through a cursor on the document, so that it is
// the same in every control.
struct Step {
    enum Kind { Widen, Shorten, LineEndBefore, JoinWithAbove, TypeInto, DeleteAll, Resize, Show };
    Kind kind;
    int line = 0;  // or the viewport's width, or the line to show
    int count = 0; // characters added or taken away
    // How the horizontal scroll bar's range changes: '<' smaller, '>'
    // larger, '=' the same, '?' however Qt's own layout changes it.
    char range = '?';
};

QString lineOf(int number) {
    // A few lines far wider than the rest, one of them far down.
    const int width = number == 10    ? 120
                      : number == 20  ? 100
                      : number == 250 ? 140
                                      : 5 + number * 7 % 50;
    return QString(width, QChar('a' + number % 26));
}

QString page(int lines) {
    QStringList text;
    for (int i = 0; i < lines; ++i)
        text << lineOf(i);
    return text.join('\n');
}

void apply(QPlainTextEdit& edit, const Step& step) {
    QTextDocument* doc = edit.document();
    QTextCursor cursor(doc->findBlockByNumber(step.line));
    switch (step.kind) {
    case Step::Widen:
        cursor.movePosition(QTextCursor::EndOfBlock);
        cursor.insertText(QString(step.count, 'w'));
        break;
    case Step::Shorten:
        cursor.movePosition(QTextCursor::EndOfBlock);
        cursor.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor, step.count);
        cursor.removeSelectedText();
        break;
    case Step::LineEndBefore:
        cursor.insertText("\n");
        break;
    case Step::JoinWithAbove:
        cursor.deletePreviousChar();
        break;
    case Step::TypeInto:
        cursor.movePosition(QTextCursor::EndOfBlock);
        cursor.insertText("x");
        break;
    case Step::DeleteAll:
        cursor.select(QTextCursor::Document);
        cursor.removeSelectedText();
        break;
    case Step::Resize:
        edit.resize(step.line, edit.height());
        break;
    case Step::Show:
        edit.setTextCursor(cursor);
        edit.ensureCursorVisible();
        break;
    }
    // As the window shows it once the scroll bars came or went.
    QApplication::processEvents();
    edit.viewport()->repaint();
    QApplication::processEvents();
}

void prepare(QPlainTextEdit& edit, bool wrap, const QString& text) {
    // As in a document's window.
    edit.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edit.setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    edit.resize(400, 300);
    edit.show();
    edit.setPlainText(text);
    QApplication::processEvents();
    edit.viewport()->repaint();
}

qsizetype heapInUse() {
    return qsizetype(mallinfo2().uordblks);
}

} // namespace

Q_DECLARE_METATYPE(std::vector<Step>)

class TestMemoLayout : public QObject {
    Q_OBJECT
private slots:
    // The control's horizontal scroll bar reaches as far as with Qt's own
    // layout after every edit: it follows the widest line laid out, wider
    // and narrower, as lines come, go and move.
    void scrollRangeIsQtsOwn_data() {
        QTest::addColumn<bool>("wrap");
        QTest::addColumn<std::vector<Step>>("steps");
        const std::vector<Step> widest = {
            // The next widest takes its place, then it is the widest again.
            {Step::Shorten, 10, 60, '<'},   {Step::Shorten, 10, 50, '='},
            {Step::Widen, 10, 100, '>'},    {Step::Widen, 12, 20, '='},
            {Step::Shorten, 10, 100, '<'},  {Step::Show, 250, 0, '>'},
            {Step::Shorten, 250, 100, '<'}, {Step::Show, 0, 0, '?'},
        };
        QTest::newRow("the widest line shortened and widened") << false << widest;
        QTest::newRow("with word wrap") << true << widest;
        const std::vector<Step> moved = {
            {Step::LineEndBefore, 5, 0, '='},  {Step::Shorten, 11, 70, '<'},
            {Step::TypeInto, 10, 0, '='},      {Step::JoinWithAbove, 21, 0, '>'},
            {Step::TypeInto, 21, 0, '?'},      {Step::Shorten, 20, 60, '?'},
            {Step::LineEndBefore, 11, 0, '?'}, {Step::Shorten, 12, 40, '?'},
        };
        QTest::newRow("lines added and joined above the widest") << false << moved;
        QTest::newRow("the same with word wrap") << true << moved;
        const std::vector<Step> width = {
            {Step::Resize, 300, 0, '>'}, {Step::Shorten, 10, 100, '?'},
            {Step::Resize, 600, 0, '?'}, {Step::Widen, 3, 200, '>'},
            {Step::Show, 250, 0, '='},   {Step::DeleteAll, 0, 0, '<'},
            {Step::Widen, 0, 100, '>'},
        };
        QTest::newRow("another viewport width, everything deleted") << false << width;
        QTest::newRow("another width with word wrap") << true << width;
    }
    void scrollRangeIsQtsOwn() {
        QFETCH(bool, wrap);
        QFETCH(std::vector<Step>, steps);
        MemoEdit memo;
        QPlainTextEdit qts;
        prepare(memo, wrap, page(300));
        prepare(qts, wrap, page(300));
        QCOMPARE(memo.horizontalScrollBar()->maximum(), qts.horizontalScrollBar()->maximum());
        for (size_t i = 0; i < steps.size(); ++i) {
            const int before = memo.horizontalScrollBar()->maximum();
            apply(memo, steps[i]);
            apply(qts, steps[i]);
            const int after = memo.horizontalScrollBar()->maximum();
            QVERIFY2(after == qts.horizontalScrollBar()->maximum(),
                     qPrintable(QString("step %1: %2, Qt's %3")
                                    .arg(i)
                                    .arg(after)
                                    .arg(qts.horizontalScrollBar()->maximum())));
            // With word wrap no line is wider than the viewport.
            const char range = wrap ? '?' : steps[i].range;
            QVERIFY2(range == '?' || (range == '<' && after < before) ||
                         (range == '>' && after > before) || (range == '=' && after == before),
                     qPrintable(QString("step %1: from %2 to %3").arg(i).arg(before).arg(after)));
            QCOMPARE(memo.verticalScrollBar()->maximum(), qts.verticalScrollBar()->maximum());
            QCOMPARE(memo.cursorRect(), qts.cursorRect());
        }
        QCOMPARE(memo.toPlainText(), qts.toPlainText());
    }

    // Editing the widest line of a long page, or the line that takes its
    // number, or giving the control another width, gives the lines far from
    // the screen no layouts of their own.
    void editingTheWidestLineLaysOutNoOtherLines_data() {
        QTest::addColumn<bool>("wrap");
        QTest::newRow("without word wrap") << false;
        QTest::newRow("with word wrap") << true;
    }
    void editingTheWidestLineLaysOutNoOtherLines() {
        QFETCH(bool, wrap);
        const int lines = 50000;
        MemoEdit memo;
        memo.allowLargeDocuments(true);
        prepare(memo, wrap, QString());
        memo.setPlainText(QString("<P>Zeile\n").repeated(lines));
        const qsizetype before = heapInUse();
        memo.viewport()->repaint();
        // The widest line typed over, one line end above it, and the line
        // then at its number edited.
        apply(memo, {Step::Widen, 3, 300});
        QTextCursor line(memo.document()->findBlockByNumber(3));
        line.select(QTextCursor::BlockUnderCursor);
        line.insertText("\nx");
        memo.viewport()->repaint();
        apply(memo, {Step::LineEndBefore, 2});
        apply(memo, {Step::TypeInto, 4});
        apply(memo, {Step::JoinWithAbove, 4});
        apply(memo, {Step::TypeInto, 4});
        apply(memo, {Step::Resize, 300});
        apply(memo, {Step::Resize, 400});
        // A layout for every line would take far more than that.
        const qsizetype grown = heapInUse() - before;
        QVERIFY2(grown < lines * 20, qPrintable(QString("%1 bytes more").arg(grown)));
    }
};

QTEST_MAIN(TestMemoLayout)
#include "tst_memo_layout.moc"
