// Alt with a character key in a text field: no typing, a beep; AltGr,
// whichever way the system reports it, types what the layout gives.

#include "keyboard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>

namespace {

// A key as the system delivers it: key, modifiers and the text the layout
// gives for them.
void deliver(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text) {
    // sendEvent calls the handlers before it returns, so the events may live on the stack and the
    // target's text can be read straight afterwards. It also passes application-wide event
    // filters, and the target needs neither focus nor to be shown.
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(target, &release);
}

} // namespace

class TestKeyboard : public QObject {
    Q_OBJECT

private slots:
    // Installed once before the first row. The test calls install() again to reach the object
    // whose signal it counts.
    void initTestCase() { KeyboardRules::install(); }

    void altWithACharacter_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("beeps");
        QTest::newRow("Q") << int(Qt::Key_Q) << Qt::KeyboardModifiers() << "q"
                           << "q" << 0;
        QTest::newRow("Alt+Q") << int(Qt::Key_Q) << Qt::KeyboardModifiers(Qt::AltModifier) << "q"
                               << "" << 1;
        QTest::newRow("Alt+Shift+Q")
            << int(Qt::Key_Q) << Qt::KeyboardModifiers(Qt::AltModifier | Qt::ShiftModifier) << "Q"
            << "" << 1;
        QTest::newRow("Alt+1") << int(Qt::Key_1) << Qt::KeyboardModifiers(Qt::AltModifier) << "1"
                               << "" << 1;
        // Alt is set here as in the plain Alt rows, so Alt alone cannot decide; together with
        // Ctrl, the layout's text has to come through.
        QTest::newRow("AltGr+Q as Ctrl+Alt")
            << int(Qt::Key_Q) << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::AltModifier) << "@"
            << "@" << 0;
        QTest::newRow("AltGr+E as Ctrl+Alt")
            << int(Qt::Key_E) << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::AltModifier) << "€"
            << "€" << 0;
        // The same character with no Alt in the modifiers, and with the key named after the
        // character instead of the letter on it.
        QTest::newRow("AltGr+Q as level three")
            << int(Qt::Key_At) << Qt::KeyboardModifiers(Qt::GroupSwitchModifier) << "@"
            << "@" << 0;
        // Pressing Alt itself carries no text and must not count as a refused character.
        QTest::newRow("Alt alone")
            << int(Qt::Key_Alt) << Qt::KeyboardModifiers(Qt::AltModifier) << ""
            << "" << 0;
    }
    void altWithACharacter() {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QString, text);
        QFETCH(QString, typed);
        QFETCH(int, beeps);
        QLineEdit field;
        QPlainTextEdit memo;
        // The spy has to exist before the first key is delivered, since it records only signals
        // emitted after its creation.
        QSignalSpy refused(&KeyboardRules::install(), &KeyboardRules::refused);
        deliver(&field, Qt::Key(key), modifiers, text);
        deliver(&memo, Qt::Key(key), modifiers, text);
        QCOMPARE(field.text(), typed);
        QCOMPARE(memo.toPlainText(), typed);
        // The beeps column counts for one field, and two get the key: Alt+Q expects 1, so 2
        // signals. A release that also beeped would make it 4.
        QCOMPARE(refused.size(), 2 * beeps);
    }
};

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
