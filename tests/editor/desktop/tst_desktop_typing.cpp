// Going to a line and completing end tags with real keys on an X11 desktop.

#include "application.h"
#include "document_form.h"
#include "editor_fixture.h"
#include "go_to_line.h"
#include "memo_edit.h"
#include "modal_questions.h"
#include "real_input.h"
#include "settings.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

namespace {

// The main window active with the focus in a new document holding the text.
MemoEdit* focusedDocument(EditorFixture& editor, const QString& text) {
    MemoEdit* memo = editor.newDocument()->Memo1;
    if (!memo->setText(text))
        return nullptr;
    editor.main->activateWindow();
    if (!QTest::qWaitForWindowActive(editor.main.get()))
        return nullptr;
    memo->setFocus();
    return QTest::qWaitFor([memo] { return memo->hasFocus(); }) ? memo : nullptr;
}

} // namespace

class TestDesktopTyping : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { setUpApplication(*qApp); }

    // Ctrl+G opens the dialog on the caret's line; the typed number and
    // Enter put the caret at the start of that line; a number past the end
    // keeps the dialog open and Esc then closes it.
    void goToLineWithKeys_data() {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<int>("line"); // 0: the caret stays
        QTest::newRow("4 Enter") << QStringList{"4", "Return"} << 4;
        QTest::newRow("1 Enter") << QStringList{"1", "Return"} << 1;
        QTest::newRow("9 Enter Escape") << QStringList{"9", "Return", "Escape"} << 0;
        QTest::newRow("Escape") << QStringList{"3", "Escape"} << 0;
    }
    void goToLineWithKeys() {
        QFETCH(QStringList, keys);
        QFETCH(int, line);
        EditorFixture editor;
        MemoEdit* memo = focusedDocument(editor, "a\r\nb\r\nc\r\nd\r\ne");
        QVERIFY(memo);
        QTextCursor cursor = memo->textCursor();
        cursor.setPosition(memo->document()->findBlockByNumber(1).position() + 1);
        memo->setTextCursor(cursor);
        // Qt's own modal loop, as in the program; the keys go in once the
        // dialog is up with its field focused.
        QString offered;
        bool keysSent = false;
        QTimer watch;
        watch.setInterval(20);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<GoToLineDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isActiveWindow() || !dialog->lineEdit()->hasFocus())
                return;
            watch.stop();
            offered = dialog->lineEdit()->text();
            keysSent = pressKeys(keys);
        });
        watch.start();
        ModalQuestions::install(nullptr);
        QVERIFY(pressKeys({"ctrl+g"}));
        QTRY_VERIFY(keysSent);
        QCOMPARE(offered, QString("2"));
        QTRY_VERIFY(!editor.main->findChild<GoToLineDialog*>()->isVisible());
        const int expected = line ? line - 1 : 1;
        QCOMPARE(memo->textCursor().blockNumber(), expected);
        QCOMPARE(memo->textCursor().positionInBlock(), line ? 0 : 1);
    }

    // "<" and "/" typed as a user types them complete the end tag with the
    // option on; Ctrl+Z then leaves "</".
    void endTagWithKeys_data() {
        QTest::addColumn<bool>("on");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("undone");
        QTest::newRow("on") << true << "<UL>\r\n<li>a</li>"
                            << "<UL>\r\n<li>a</";
        QTest::newRow("off") << false << "<UL>\r\n<li>a</"
                             << "<UL>\r\n<li>a";
    }
    void endTagWithKeys() {
        QFETCH(bool, on);
        QFETCH(QString, typed);
        QFETCH(QString, undone);
        EditorFixture editor;
        editor.main->settings().setOn(Switch::CloseTags, on);
        MemoEdit* memo = focusedDocument(editor, "<UL>\r\n<li>a");
        QVERIFY(memo);
        memo->moveCursor(QTextCursor::End);
        QVERIFY(pressKeys({"less", "slash"}));
        QTRY_COMPARE(memo->text(), typed);
        QVERIFY(pressKeys({"ctrl+z"}));
        QTRY_COMPARE(memo->text(), undone);
    }
};

QTEST_MAIN(TestDesktopTyping)
#include "tst_desktop_typing.moc"
