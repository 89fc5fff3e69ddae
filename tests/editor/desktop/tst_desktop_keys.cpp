// The keyboard on an X11 desktop with a window manager and a German layout:
// access keys in the menus, Alt with a letter, AltGr, the keys that close a
// document window. Every key is a real X11 key event.

#include "application.h"
#include "document_form.h"
#include "editor_fixture.h"
#include "homepage_wizard.h"
#include "keyboard.h"
#include "link_dialog.h"
#include "memo_edit.h"
#include "real_input.h"
#include "settings_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

namespace {

const QString kText = QStringLiteral("ein Wort");

// What a command did to a document whose word "Wort" was selected: the
// document's text and the dialogs it showed.
QString outcome(EditorFixture& editor, MemoEdit* memo) {
    QStringList dialogs;
    for (QDialog* dialog : editor.questions.dialogs)
        dialogs.append(dialog->objectName());
    return memo->text() + " | " + dialogs.join(',');
}

MemoEdit* documentWithSelectedWord(EditorFixture& editor) {
    MemoEdit* memo = editor.newDocument()->Memo1;
    memo->setText(kText);
    memo->setSel(4, 4);
    return memo;
}

// The main window active with the focus in the current document.
void focusDocument(EditorFixture& editor) {
    editor.main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(editor.main.get()));
    editor.memo()->setFocus();
    QTRY_VERIFY(editor.memo()->hasFocus());
}

bool noMenuOpen() {
    return !qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

// A dialog field that has the focus in its shown dialog.
QLineEdit* wizardField(EditorFixture& editor) {
    TForm7* wizard = editor.main->Form7;
    wizard->show();
    wizard->findChild<QStackedWidget*>()->setCurrentIndex(1);
    return wizard->Edit1;
}

QLineEdit* linkPathField(EditorFixture& editor) {
    TBtnBottomDlg* dialog = editor.main->BtnBottomDlg;
    dialog->show();
    return dialog->Edit2;
}

using FieldOf = QLineEdit* (*)(EditorFixture&);

} // namespace

class TestDesktopKeys : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { setUpApplication(*qApp); }

    // Keys pressed after Alt+E, with the word of the document selected, do
    // what choosing the item does.
    void elementMenuAccessKeys_data() {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QByteArray>("item");
        // Letters that several items share only move the highlight.
        QTest::newRow("L L Enter: link") << QStringList{"l", "l", "Return"} << QByteArray("Link1");
        QTest::newRow("L Right L: list item")
            << QStringList{"l", "Right", "l"} << QByteArray("Listeneintrag1");
        QTest::newRow("M Enter Enter: HTML marker")
            << QStringList{"m", "Return", "Return"} << QByteArray("HTMLMarkierung1");
        QTest::newRow("M M Enter Enter: form")
            << QStringList{"m", "m", "Return", "Return"} << QByteArray("FormularBogen1");
        QTest::newRow("S Enter Enter: bold")
            << QStringList{"s", "Return", "Return"} << QByteArray("fett1");
        QTest::newRow("S S Enter: special characters")
            << QStringList{"s", "s", "Return"} << QByteArray("Sonderzeichen1");
        QTest::newRow("I I Enter: quotation")
            << QStringList{"i", "i", "Return"} << QByteArray("Zitat1");
        QTest::newRow("I Enter Enter: video")
            << QStringList{"i", "Return", "Return"} << QByteArray("Videosequenz1");
        QTest::newRow("K K Enter: anchor")
            << QStringList{"k", "k", "Return"} << QByteArray("Anker1");
        QTest::newRow("K Enter: comment") << QStringList{"k", "Return"} << QByteArray("Kommentar1");
        QTest::newRow("T T Enter: table")
            << QStringList{"t", "t", "Return"} << QByteArray("Tabelle1");
        QTest::newRow("T Enter: title") << QStringList{"t", "Return"} << QByteArray("Titel1");
        // The next holder counts from the highlighted item, whatever it is.
        QTest::newRow("K L Enter: link below the comment")
            << QStringList{"k", "l", "Return"} << QByteArray("Link1");
        QTest::newRow("Up L Enter: list from the bottom")
            << QStringList{"Up", "l", "Return", "Return", "Return"} << QByteArray("eckigesBullet1");
        QTest::newRow("T T T Enter: title again")
            << QStringList{"t", "t", "t", "Return"} << QByteArray("Titel1");
        // Upper and lower case letters are the same key.
        QTest::newRow("numbered list, I I Enter")
            << QStringList{"l", "Right", "n", "i", "i", "Return"} << QByteArray("iiiiii2");
        QTest::newRow("numbered list, I Enter")
            << QStringList{"l", "Right", "n", "i", "Return"} << QByteArray("IIIIII1");
        // A letter of one item alone acts at once.
        QTest::newRow("B: rule") << QStringList{"b"} << QByteArray("Balken1");
        QTest::newRow("R: centre") << QStringList{"r"} << QByteArray("zentrieren1");
        QTest::newRow("G: skeleton") << QStringList{"g"} << QByteArray("HTMLGrundgerst1");
        QTest::newRow("Ü 2: heading") << QStringList{"udiaeresis", "2"} << QByteArray("H21");
        QTest::newRow("O S: JavaScript") << QStringList{"o", "s"} << QByteArray("JavaScript1");
        QTest::newRow("S Enter K: italic")
            << QStringList{"s", "Return", "k"} << QByteArray("kursiv1");
    }
    void elementMenuAccessKeys() {
        QFETCH(QStringList, keys);
        QFETCH(QByteArray, item);
        QString expected;
        {
            EditorFixture byName;
            MemoEdit* memo = documentWithSelectedWord(byName);
            byName.choose(item.constData());
            expected = outcome(byName, memo);
        }
        EditorFixture editor;
        MemoEdit* memo = documentWithSelectedWord(editor);
        focusDocument(editor);
        QVERIFY(pressKeys(QStringList{"alt+e"} + keys));
        QTRY_COMPARE(outcome(editor, memo), expected);
        QTRY_VERIFY(noMenuOpen());
        QCOMPARE(outcome(editor, memo), expected);
    }

    // A shared letter leaves the menu open with the next of its items
    // highlighted and runs nothing.
    void sharedLetterOnlyMovesTheHighlight() {
        EditorFixture editor;
        MemoEdit* memo = documentWithSelectedWord(editor);
        focusDocument(editor);
        auto* elements = editor.main->findChild<QMenu*>("Elemente1");
        QVERIFY(pressKeys({"alt+e", "l"}));
        QTRY_COMPARE(elements->activeAction(), editor.menuItem("Listen1"));
        QVERIFY(!editor.main->findChild<QMenu*>("Listen1")->isVisible());
        QVERIFY(pressKeys({"l"}));
        QTRY_COMPARE(elements->activeAction(), editor.menuItem("Link1"));
        QVERIFY(pressKeys({"l"}));
        QTRY_COMPARE(elements->activeAction(), editor.menuItem("Listen1"));
        QVERIFY(elements->isVisible());
        QVERIFY(!editor.main->findChild<QMenu*>("Listen1")->isVisible());
        QCOMPARE(memo->text(), kText);
        QVERIFY(pressKeys({"Escape", "Escape"}));
        QTRY_VERIFY(noMenuOpen());
    }

    // Alt with a letter that is no access key types nothing and beeps; AltGr
    // types what the German layout gives. Each row ends with "x" typed
    // plainly, so the keys before it have surely arrived.
    void altLetterTypesNothing_data() {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("beeps");
        QTest::newRow("Alt+Q") << QStringList{"alt+q", "x"} << "x" << 1;
        QTest::newRow("Alt+Shift+Q") << QStringList{"alt+shift+q", "x"} << "x" << 1;
        QTest::newRow("Alt+7") << QStringList{"alt+7", "x"} << "x" << 1;
        QTest::newRow("AltGr+Q") << QStringList{"altgr+q", "x"} << "@x" << 0;
        QTest::newRow("AltGr+E") << QStringList{"altgr+e", "x"} << "€x" << 0;
        QTest::newRow("AltGr+7 8 9 0")
            << QStringList{"altgr+7", "altgr+8", "altgr+9", "altgr+0", "x"} << "{[]}x" << 0;
        QTest::newRow("AltGr+ß, +, <")
            << QStringList{"altgr+ssharp", "altgr+plus", "altgr+less", "x"} << "\\~|x" << 0;
    }
    void altLetterTypesNothing() {
        QFETCH(QStringList, keys);
        QFETCH(QString, typed);
        QFETCH(int, beeps);
        EditorFixture editor;
        MemoEdit* memo = editor.newDocument()->Memo1;
        memo->setText("");
        focusDocument(editor);
        QSignalSpy refused(&KeyboardRules::install(), &KeyboardRules::refused);
        QVERIFY(pressKeys(keys));
        QTRY_VERIFY(memo->text().endsWith('x'));
        QCOMPARE(memo->text(), typed);
        QCOMPARE(refused.size(), beeps);
        QVERIFY(noMenuOpen());
    }

    void altLetterInDialogFields_data() {
        QTest::addColumn<FieldOf>("fieldOf");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("typed");
        const FieldOf wizard = wizardField;
        const FieldOf link = linkPathField;
        QTest::newRow("wizard, Alt+Q") << wizard << QStringList{"alt+q", "x"} << "x";
        QTest::newRow("wizard, AltGr+Q") << wizard << QStringList{"altgr+q", "x"} << "@x";
        QTest::newRow("link path, Alt+Q") << link << QStringList{"alt+q", "x"} << "x";
        QTest::newRow("link path, AltGr+Q") << link << QStringList{"altgr+q", "x"} << "@x";
    }
    void altLetterInDialogFields() {
        QFETCH(FieldOf, fieldOf);
        QFETCH(QStringList, keys);
        QFETCH(QString, typed);
        EditorFixture editor;
        QLineEdit* field = fieldOf(editor);
        field->clear();
        field->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(field->window()));
        field->setFocus();
        QTRY_VERIFY(field->hasFocus());
        QVERIFY(pressKeys(keys));
        QTRY_VERIFY(field->text().endsWith('x'));
        QCOMPARE(field->text(), typed);
        field->window()->hide();
    }

    // Ctrl+F4 and Ctrl+W close the active document window, one at a time.
    void closeKeysCloseTheActiveDocument_data() {
        QTest::addColumn<QString>("key");
        QTest::newRow("Ctrl+F4") << "ctrl+F4";
        QTest::newRow("Ctrl+W") << "ctrl+w";
    }
    void closeKeysCloseTheActiveDocument() {
        QFETCH(QString, key);
        EditorFixture editor;
        QPointer<TForm1> first = editor.newDocument();
        QPointer<TForm1> second = editor.newDocument();
        focusDocument(editor);
        QCOMPARE(editor.main->mdiArea()->activeSubWindow(), second.data());
        QVERIFY(pressKeys({key}));
        QTRY_VERIFY(second.isNull());
        QVERIFY(!first.isNull());
        QCOMPARE(editor.main->documents(), QList<TForm1*>{first.data()});
        QTRY_COMPARE(editor.main->mdiArea()->activeSubWindow(), first.data());
        first->Memo1->setFocus();
        QVERIFY(pressKeys({key}));
        QTRY_VERIFY(first.isNull());
        QVERIFY(editor.main->documents().isEmpty());
        QVERIFY(!editor.menuItem("EditMenu")->isEnabled());
    }

    // With the skeleton off: "&Neu", type "abc", "Balken", Ctrl+Z, type "x":
    // the letter follows "abc", where the undone element was.
    void typingAfterUndoingAnElement() {
        EditorFixture editor;
        editor.main->TabbedNotebookDlg->CheckBox2->setChecked(false);
        MemoEdit* memo = editor.newDocument()->Memo1;
        focusDocument(editor);
        QVERIFY(pressKeys({"a", "b", "c"}));
        QTRY_COMPARE(memo->text(), QString("abc"));
        editor.choose("Balken1");
        QCOMPARE(memo->text(), QString("abc<HR>"));
        QVERIFY(pressKeys({"ctrl+z", "x"}));
        QTRY_COMPARE(memo->text(), QString("abcx"));
    }

    // In "Grundeinstellungen" Alt+H presses "&Hilfe" at once (no check box
    // shares its letter), and a check box answers its own key.
    void settingsAccessKeys_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("box");     // the check box the key turns over; empty: none
        QTest::addColumn<bool>("helpCalled");
        QTest::newRow("Alt+H") << "alt+h" << "" << true;
        QTest::newRow("Alt+Z") << "alt+z" << "CheckBox1" << false;
    }
    void settingsAccessKeys() {
        QFETCH(QString, key);
        QFETCH(QString, box);
        QFETCH(bool, helpCalled);
        EditorFixture editor;
        TTabbedNotebookDlg* dialog = editor.main->TabbedNotebookDlg;
        QCheckBox* turned = box.isEmpty() ? nullptr : dialog->findChild<QCheckBox*>(box);
        const bool before = turned && turned->isChecked();
        dialog->show();
        dialog->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        dialog->BitBtn1->setFocus();
        QVERIFY(pressKeys({key}));
        if (helpCalled)
            QTRY_VERIFY(!editor.help.calls.isEmpty());
        if (turned)
            QTRY_COMPARE(turned->isChecked(), !before);
        QTest::qWait(100);
        QCOMPARE(!editor.help.calls.isEmpty(), helpCalled);
        dialog->hide();
    }

    // Typing and an insertion are undo steps of their own; Ctrl+Y redoes as
    // the desktop's Ctrl+Shift+Z does.
    void undoAndRedoKeys() {
        EditorFixture editor;
        MemoEdit* memo = editor.newDocument()->Memo1;
        memo->setText("");
        focusDocument(editor);
        QVERIFY(pressKeys({"a", "b"}));
        QTRY_COMPARE(memo->text(), QString("ab"));
        editor.main->InsertTag("<HR>");
        QVERIFY(pressKeys({"c"}));
        QTRY_COMPARE(memo->text(), QString("ab<HR>c"));
        const struct {
            const char* key;
            const char* text;
        } steps[] = {{"ctrl+z", "ab<HR>"}, {"ctrl+z", "ab"},           {"ctrl+y", "ab<HR>"},
                     {"ctrl+z", "ab"},     {"ctrl+shift+z", "ab<HR>"}, {"ctrl+y", "ab<HR>c"}};
        for (const auto& step : steps) {
            QVERIFY(pressKeys({step.key}));
            QTRY_COMPARE(memo->text(), QString(step.text));
        }
    }
};

QTEST_MAIN(TestDesktopKeys)
#include "tst_desktop_keys.moc"
