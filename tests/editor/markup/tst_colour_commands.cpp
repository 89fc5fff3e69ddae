// The colour commands: the hex colour text, the FONT element and the bare
// value, and the colour dialog they share.

#include "application.h"
#include "colour_commands.h"
#include "markup_document.h"

#include <QApplication>
#include <QColorDialog>
#include <QPushButton>

namespace {

// An answer of the colour dialog: the colour picked and how it ends.
std::function<int(QDialog*)> picks(QColor colour, bool ok = true, QColor* openedOn = nullptr) {
    // Captured by value, because the function runs after picks() has returned. The pointer
    // openedOn is copied too, so the QColor it points to has to live until the command has
    // finished.
    return [=](QDialog* dialog) {
        auto* colours = qobject_cast<QColorDialog*>(dialog);
        if (!colours)
            return int(QDialog::Rejected);
        // Must be read before setCurrentColor() below, which replaces the colour the dialog opened
        // with.
        if (openedOn)
            *openedOn = colours->currentColor();
        // Set for a cancelled answer as well: the dialog then really holds another colour, and the
        // commands have to ignore it.
        colours->setCurrentColor(colour);
        if (ok)
            dialog->accept();
        else
            dialog->reject();
        return dialog->result();
    };
}

} // namespace

class TestColourCommands : public QObject {
    Q_OBJECT
private slots:
    void hexColourText_data() {
        QTest::addColumn<quint32>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("black") << quint32(0) << "000000";
        QTest::newRow("white") << quint32(0x00FFFFFF) << "FFFFFF";
        // Red sits in the lowest byte and blue in the third, the reverse of the text: 0x00C3B2A1
        // gives A1, then B2, then C3.
        QTest::newRow("red A1, green B2, blue C3") << quint32(0x00C3B2A1) << "A1B2C3";
        QTest::newRow("pure red") << quint32(0x000000FF) << "FF0000";
        QTest::newRow("pure blue") << quint32(0x00FF0000) << "0000FF";
        // Each part needs two digits. The value is 0x0C0B0A, and without the leading zeros the
        // text would shrink to "ABC".
        QTest::newRow("10, 11, 12") << quint32(12 << 16 | 11 << 8 | 10) << "0A0B0C";
        QTest::newRow("top byte dropped") << quint32(0x7F0D0E0F) << "0F0E0D";
    }
    void hexColourText() {
        QFETCH(quint32, value);
        QFETCH(QString, text);
        // The leading :: is needed, since inside the class the plain name finds this test slot and
        // not the function under test.
        QCOMPARE(::hexColourText(value), text);
    }

    void commandsInsertInPlaceOfTheSelection_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QString>("inserted");
        QTest::newRow("Farbe, A1B2C3")
            << "Farbe1" << QColor(0xA1, 0xB2, 0xC3) << "<FONT color=#A1B2C3> </FONT>";
        QTest::newRow("Farbe, white")
            << "Farbe1" << QColor(255, 255, 255) << "<FONT color=#FFFFFF> </FONT>";
        QTest::newRow("hex, black") << "FarbwertalsHex1" << QColor(0, 0, 0) << "#000000";
        QTest::newRow("hex, 0A0B0C") << "FarbwertalsHex1" << QColor(10, 11, 12) << "#0A0B0C";
        QTest::newRow("hex, red") << "FarbwertalsHex1" << QColor(255, 0, 0) << "#FF0000";
    }
    // Position 3 with length 5 selects "rotes". Farbe1 does not wrap the selection but drops it
    // for a single space: "<P><FONT color=#A1B2C3> </FONT> Wort".
    void commandsInsertInPlaceOfTheSelection() {
        QFETCH(QString, item);
        QFETCH(QColor, colour);
        QFETCH(QString, inserted);
        EditorFixture editor;
        const MarkupDocument document = MarkupDocument::make(editor, "<P>rotes Wort", 3, 5);
        editor.questions.dialogAnswers = {picks(colour)};
        editor.choose(item.toLatin1());
        document.verifyInserted(inserted);
        QVERIFY(editor.questions.unexpected.isEmpty());
    }

    void cancelChangesNothing_data() {
        QTest::addColumn<QString>("item");
        QTest::newRow("Farbe") << "Farbe1";
        QTest::newRow("hex") << "FarbwertalsHex1";
    }
    void cancelChangesNothing() {
        QFETCH(QString, item);
        EditorFixture editor;
        const MarkupDocument document = MarkupDocument::make(editor, "<P>rotes Wort", 3, 5);
        editor.questions.dialogAnswers = {picks(Qt::red, false)};
        editor.choose(item.toLatin1());
        QCOMPARE(document.memo->text(), document.before);
        QCOMPARE(document.memo->selStart(), document.start);
        QCOMPARE(document.memo->selLength(), document.length);
        // Proves that the dialog was really shown. A command that did nothing would pass the three
        // comparisons above.
        QCOMPARE(editor.questions.dialogs.size(), 1);
    }

    void dialogOpensOnTheColourChosenLast() {
        EditorFixture editor;
        const MarkupDocument document = MarkupDocument::make(editor, "", 0, 0);
        const QColor first(0x12, 0x34, 0x56);
        // These start as invalid colours, so an answer that never ran cannot match the colours
        // expected below.
        QColor opened[4];
        editor.questions.dialogAnswers = {
            picks(first, true, &opened[0]),
            // A cancelled choice is not remembered.
            picks(Qt::green, false, &opened[1]),
            picks(Qt::blue, true, &opened[2]),
            picks(Qt::blue, false, &opened[3]),
        };
        editor.choose("Farbe1");
        editor.choose("FarbwertalsHex1");
        editor.choose("FarbwertalsHex1");
        editor.choose("Farbe1");
        QCOMPARE(opened[0], QColor(Qt::black));
        QCOMPARE(opened[1], first);
        QCOMPARE(opened[2], first);
        QCOMPARE(opened[3], QColor(Qt::blue));
        // Both commands share one dialog of the main window.
        QCOMPARE(editor.questions.dialogs.size(), 4);
        // The same pointer four times means that the dialog is kept and reused, which is how one
        // command opens on the colour chosen through the other.
        for (QDialog* dialog : editor.questions.dialogs) {
            QCOMPARE(dialog, editor.questions.dialogs.first());
            QCOMPARE(dialog->parent(), editor.main.get());
        }
        // The two accepted choices stand one behind the other, as the first leaves the caret after
        // its text. The two cancelled ones add nothing.
        QCOMPARE(document.memo->text(), QString("<FONT color=#123456> </FONT>#0000FF"));
    }

    void dialogIsGermanWithAHelpButton() {
        EditorFixture editor;
        MarkupDocument::make(editor, "", 0, 0);
        QStringList buttons;
        editor.questions.dialogAnswers = {[&](QDialog* dialog) {
            // Collected while the dialog is open, because isVisible() is false for the children of
            // a hidden window.
            for (QPushButton* button : dialog->findChildren<QPushButton*>())
                if (button->isVisible())
                    buttons.append(button->text());
            dialog->findChild<QPushButton*>("HelpBtn")->click();
            dialog->reject();
            return dialog->result();
        }};
        editor.choose("Farbe1");
        QVERIFY2(buttons.contains("&Abbrechen") || buttons.contains("Abbrechen"),
                 qPrintable(buttons.join('|')));
        QVERIFY2(buttons.contains("&Hilfe") || buttons.contains("Hilfe"),
                 qPrintable(buttons.join('|')));
        QCOMPARE(editor.help.calls, QStringList({"3 ", "102 JumpID(\"\",\"farbe\")"}));
        auto* dialog = qobject_cast<QColorDialog*>(editor.questions.dialogs.value(0));
        QVERIFY(dialog);
        // The button search above relies on this option: a native dialog would not offer its
        // buttons as QPushButton children.
        QVERIFY(dialog->testOption(QColorDialog::DontUseNativeDialog));
    }
};

// Written out in place of QTEST_MAIN, because setUpApplication() has to run after the QApplication
// exists and before the first test opens a dialog. The result of qExec() becomes the exit code,
// which is 0 when all tests pass.
int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    // The program's own set-up: Qt's dialogs in German.
    setUpApplication(application);
    TestColourCommands test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_colour_commands.moc"
