// The main window: menus, tool bars, command enabling, exit, windows, help.

#include "document_form.h"
#include "editor_fixture.h"
#include "image_dialog.h"
#include "link_dialog.h"
#include "named_child.h"
#include "settings_dialog.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFrame>
#include <QHelpEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>

namespace {

// Drives a real main window, mostly through an EditorFixture, and checks what a user would notice:
// captions, positions, enabled commands, message boxes, help calls and the options file. The name
// tables split the controls into those that need an open document and those that are usable
// without one; verifyDocumentCommands holds the window against both groups. Answers to boxes and
// dialogs are queued in the fixture's questions object before the command that asks, and the
// requests are then read back from that object. The options file on disk outlives a fixture, so
// the test that makes it also removes it.
const char* const kDocumentItems[] = {"EditMenu",           "WindowArrangeItem", "WindowTileItem",
                                      "WindowCascadeItem",  "Elemente1",         "Search1",
                                      "FileSaveItem",       "FileSaveAsItem",    "FilePrintItem",
                                      "FilePrintSetupItem", "Dokumentvorschau1"};
// These are object names, matched exactly by findChild, so renaming a button in the window means
// changing it here too.
const char* const kDocumentButtons[] = {"SpeedButton3", "SpeedButton4", "SpeedButton5",
                                        "SpeedButton6", "SpeedButton7", "SpeedButton18"};
const char* const kAlwaysItems[] = {
    "FileMenu",  "FileNewItem", "FileOpenItem", "HomepageAssistent1", "FileExitItem",
    "Optionen1", "HelpMenu",    "WindowMenu",   "Einstellungen1",     "HelpAboutItem"};
const char* const kAlwaysButtons[] = {"SpeedButton1", "SpeedButton2", "SpeedButton8",
                                      "SpeedButton21", "SpeedButton23"};

} // namespace

// QTest runs each private slot as a test, in order of declaration. A slot ending in _data only
// fills the table for the test of the same name, and the functions outside the slots section are
// helpers that are not run by themselves.
class TestMainWindow : public QObject {
    Q_OBJECT

    void verifyDocumentCommands(EditorFixture& editor, bool enabled) {
        // The name is passed as the failure message, so a failing loop tells which control was
        // wrong. A failed check returns from this helper only; the calling test carries on with
        // its next line.
        for (const char* name : kDocumentItems)
            QVERIFY2(editor.menuItem(name)->isEnabled() == enabled, name);
        for (const char* name : kDocumentButtons)
            QVERIFY2(editor.main->findChild<QToolButton*>(name)->isEnabled() == enabled, name);
        // isVisible() is true only when all the parents are shown as well, so this helper needs a
        // main window that is already on screen.
        QCOMPARE(editor.main->findChild<QFrame*>("Panel3")->isVisible(), enabled);
        for (const char* name : kAlwaysItems)
            QVERIFY2(EditorFixture::reachable(editor.menuItem(name)), name);
        for (const char* name : kAlwaysButtons)
            QVERIFY2(editor.main->findChild<QToolButton*>(name)->isEnabled(), name);
    }

private slots:
    void startsWithTitleStatusLineAndEveryWindowOnce() {
        EditorFixture editor;
        QCOMPARE(editor.main->windowTitle(), QString("Tagwright"));
        QCOMPARE(editor.main->findChild<QLabel*>("Panel4")->text(),
                 QString("initialisiere Timer..."));
        QVERIFY(editor.main->findChild<QLabel*>("Panel1")->text().isEmpty());
        QVERIFY(!editor.main->findChild<QWidget*>("Memo1")->isVisible());
        // Every dialog is made once, when it is first looked up, and is owned
        // by the main window.
        for (const char* name : {"AboutBox", "TabbedNotebookDlg", "BtnBottomDlg", "BtnBottomDlg1",
                                 "BtnBottomDlg2", "Form7", "Form8", "FindDialog1",
                                 "ReplaceDialog1"}) {
            // Nothing may have made the dialog before its lookup. The order of the names matters:
            // making BtnBottomDlg1 also makes BtnBottomDlg, so BtnBottomDlg has to come first or
            // this check would find it already there.
            QVERIFY2(editor.main->findChildren<QDialog*>(name).isEmpty(), name);
            QDialog* dialog = namedChild<QDialog>(*editor.main, name);
            QVERIFY2(dialog && dialog->parent() == editor.main.get(), name);
            // A second lookup must give the same pointer, and the count after it rules out a
            // duplicate under the same name.
            QCOMPARE(namedChild<QDialog>(*editor.main, name), dialog);
            QCOMPARE(editor.main->findChildren<QDialog*>(name).size(), 1);
        }
    }

    // A dialog made through its member is the one its name finds, and the
    // image dialog makes the link dialog it offers first.
    void dialogMadeThroughItsMemberIsTheNamedOne() {
        EditorFixture editor;
        QVERIFY(!editor.main->BtnBottomDlg.made());
        // Converting the member to a pointer makes the dialog, while made() only reports, so
        // made() can be asked before and after without changing the outcome.
        QDialog* image = editor.main->BtnBottomDlg1;
        QVERIFY(editor.main->BtnBottomDlg.made());
        QCOMPARE(namedChild<QDialog>(*editor.main, "BtnBottomDlg1"), image);
        QCOMPARE(namedChild<QDialog>(*editor.main, "BtnBottomDlg"),
                 static_cast<QDialog*>(editor.main->BtnBottomDlg));
        QCOMPARE(editor.main->findChildren<QDialog*>("BtnBottomDlg").size(), 1);
    }

    // A main window made on its own makes its dialogs itself.
    void mainWindowStandsOnItsOwn() {
        // Declared before the window so that it outlives it: locals are destroyed in reverse
        // order. The dialog opened below is recorded here.
        ScriptedQuestions questions;
        TMainForm window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(window.TabbedNotebookDlg && window.Form7 && window.Form8 && window.AboutBox &&
                window.BtnBottomDlg && window.BtnBottomDlg1 && window.BtnBottomDlg2);
        window.FileNew();
        QVERIFY(window.CurrentDocument());
        // Triggering the action takes the same path as choosing the menu item; the modified flag
        // then proves that the command reached the current document.
        window.findChild<QAction*>("Balken1")->trigger();
        QVERIFY(window.CurrentDocument()->document()->isModified());
        window.Einstellungen1Click();
        QCOMPARE(questions.dialogs.size(), 1);
        QCOMPARE(questions.dialogs.first(), static_cast<QDialog*>(window.TabbedNotebookDlg));
    }

    // A control looked up by a name that finds nothing is reported, and
    // nothing reads through it.
    void missingControlIsReported() {
        EditorFixture editor;
        // This must come before the lookup. The text has to match exactly, and QTest fails the
        // test if the warning never arrives, so this line is itself the check that the missing
        // name is reported.
        QTest::ignoreMessage(QtWarningMsg, "Tagwright: Bedienelement \"Gibtsnicht\" fehlt");
        QCOMPARE(namedChild<QAction>(*editor.main, "Gibtsnicht"), nullptr);
    }

    void menuBarAndItems() {
        EditorFixture editor;
        QStringList captions;
        for (QAction* top : editor.main->menuBar()->actions())
            captions.append(top->text());
        // The ampersands are compared too, so the access keys are pinned along with the captions
        // and their order.
        QCOMPARE(captions, QStringList({"&Datei", "&Bearbeiten", "&Suchen", "&Elemente",
                                        "&Optionen", "&Fenster", "&Hilfe"}));
        QStringList file;
        // Separators are written as "-", so one list checks captions, order and grouping together.
        for (QAction* item : editor.main->findChild<QMenu*>("FileMenu")->actions())
            file.append(item->isSeparator() ? "-" : item->text());
        QCOMPARE(file, QStringList({"&Neu", "&Öffnen...", "&Speichern", "Speichern &Unter...", "-",
                                    "Dokument&vorschau", "-", "&Drucken", "Drucker&einrichtung...",
                                    "-", "&Homepage Assistent", "-", "&Beenden"}));
        QCOMPARE(editor.menuItem("FindNext1")->shortcut(), QKeySequence(Qt::Key_F3));
        QCOMPARE(editor.menuItem("H41")->text(), QString("H&4"));
        QCOMPARE(editor.menuItem("OLEObjek1")->text(), QString("&OLE Objekt"));
        QCOMPARE(editor.menuItem("HelpAboutItem")->text(), QString("Inf&o..."));
        // The pop-up's items bear their own names.
        auto* popup = editor.main->findChild<QMenu*>("PopupMenu1");
        QStringList names;
        for (QAction* item : popup->actions())
            names.append(item->objectName());
        QCOMPARE(names, QStringList({"H12", "H22", "H32", "H1", "H52", "H62"}));
        // Only "&Nächstes Suchen" (F3) and "Seite &prüfen" (F7) have short-cuts,
        // beside the added "Gehe zu &Zeile..." (Ctrl+G).
        QStringList withShortcut;
        // findChildren searches the whole tree below the menu bar, so items of nested menus count
        // as well.
        for (QAction* item : editor.main->menuBar()->findChildren<QAction*>())
            if (!item->shortcut().isEmpty())
                withShortcut.append(item->objectName() + ' ' + item->shortcut().toString());
        // Sorting frees the comparison from the order in which the actions were made. toString()
        // gives the portable form by default, so "Ctrl+G" does not depend on the system's
        // language.
        withShortcut.sort();
        QCOMPARE(withShortcut, QStringList({"FindNext1 F3", "GoToLine1 Ctrl+G", "Seiteprfen1 F7"}));
    }

    void toolBarGeometry_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("tip");
        // Positions are relative to each button's parent, so the equal corner 8, 4 of SpeedButton1
        // and SpeedButton9 does not by itself mean that they overlap.
        QTest::newRow("new") << "SpeedButton1" << QRect(8, 4, 25, 25) << ""
                             << "Neu";
        QTest::newRow("print") << "SpeedButton7" << QRect(85, 4, 25, 25) << ""
                               << "Drucken";
        QTest::newRow("help") << "SpeedButton8" << QRect(273, 4, 25, 25) << ""
                              << "Hilfeinhalt";
        QTest::newRow("headings") << "SpeedButton9" << QRect(8, 4, 65, 25) << "Überschrift"
                                  << "";
        QTest::newRow("paragraph") << "SpeedButton12" << QRect(208, 4, 33, 25) << "<P>"
                                   << "neuer Paragraph";
        QTest::newRow("table") << "SpeedButton22" << QRect(504, 4, 65, 25) << "Tabelle"
                               << "Tabelle einfügen";
    }
    void toolBarGeometry() {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QFETCH(QString, caption);
        QFETCH(QString, tip);
        EditorFixture editor;
        auto* button = editor.main->findChild<QToolButton*>(name);
        QVERIFY(button);
        QCOMPARE(button->geometry(), geometry);
        QCOMPARE(button->text(), caption);
        QCOMPARE(button->toolTip(), tip);
        QCOMPARE(editor.main->findChild<QFrame*>("SpeedBar")->height(), 33);
        auto* panel5 = editor.main->findChild<QFrame*>("Panel5");
        QCOMPARE(panel5->width(), 61);
        // QRect::right() is left + width - 1. With a bar 600 wide it must be 598, one short of the
        // last column 599; the panel, 61 wide, then starts at 538.
        QCOMPARE(panel5->geometry().right(),
                 editor.main->findChild<QFrame*>("SpeedBar")->width() - 2);
    }

    void enablingFollowsTheDocumentWindows() {
        EditorFixture editor;
        verifyDocumentCommands(editor, false);
        TForm1* first = editor.newDocument();
        verifyDocumentCommands(editor, true);
        TForm1* second = editor.newDocument();
        verifyDocumentCommands(editor, true);
        // Closing one of two documents must leave the commands on; they go off only when the last
        // one closes.
        second->close();
        verifyDocumentCommands(editor, true);
        first->close();
        verifyDocumentCommands(editor, false);
        // "&Nächstes Suchen" itself is left alone.
        QVERIFY(editor.menuItem("FindNext1")->isEnabled());
    }

    void exitAsksAndWritesNothing() {
        EditorFixture editor;
        editor.questions.boxAnswers = {BoxAnswer::No};
        editor.choose("FileExitItem");
        QCOMPARE(editor.questions.boxes.size(), 1);
        const MessageBoxRequest box = editor.questions.boxes.first();
        QCOMPARE(box.caption, QString("Bestätigen"));
        QCOMPARE(box.text, QString("Tagwright wirklich beenden?"));
        QCOMPARE(box.icon, BoxIcon::Question);
        QCOMPARE(box.buttons, BoxButtons::YesNo);
        QVERIFY(editor.main->isVisible());

        // "&Ja" ends the loop without the window's closing: nothing written.
        editor.questions.boxAnswers = {BoxAnswer::Yes};
        bool ended = false;
        // The command has to run inside the event loop, since a request to quit made before exec()
        // has no effect. The zero timer fires once the loop is running.
        QTimer::singleShot(0, [&] { editor.choose("FileExitItem"); });
        // Ends the loop with code 1 if the answer did not end it within two seconds, so a failure
        // shows as ended being false and not as a hang.
        QTimer::singleShot(2000, [&] { QApplication::exit(1); });
        ended = QApplication::exec() == 0;
        QVERIFY(ended);
        QVERIFY(!QFile::exists(optionsPath()));
    }

    void closingTheWindowWritesTheSwitch() {
        {
            // The inner scope destroys the fixture before the file is read, so whatever is written
            // on closing is on disk by then. The new document is untouched, hence no question is
            // expected.
            EditorFixture editor;
            editor.newDocument();
            editor.main->close();
            QVERIFY(editor.questions.boxes.isEmpty());
        }
        QFile file(optionsPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The file is opened without the Text flag, so the bytes are compared as stored, including
        // the \r\n line ends.
        QCOMPARE(file.readAll(), QByteArray("[Optionen]\r\nSichern=0\r\n"));
        // Left in place, the file could be found by later fixtures, and exitAsksAndWritesNothing
        // needs it to be absent.
        file.remove();
    }

    void tileMakesWideWindows() {
        EditorFixture editor;
        editor.main->resize(800, 600);
        TForm1* a = editor.newDocument();
        TForm1* b = editor.newDocument();
        editor.choose("WindowTileItem");
        const int areaWidth = editor.main->mdiArea()->viewport()->width();
        for (TForm1* document : {a, b}) {
            QCOMPARE(document->width(), areaWidth);
            QVERIFY(document->width() > document->height());
        }
        // bottom() is the last row inside the window, so adding 1 gives the first row below it:
        // with a at top 0 and 200 high, bottom() is 199 and b must start at 200.
        QCOMPARE(a->geometry().bottom() + 1, b->geometry().top());
    }

    void arrangeLinesUpMinimisedWindows() {
        EditorFixture editor;
        editor.main->resize(800, 600);
        TForm1* a = editor.newDocument();
        TForm1* b = editor.newDocument();
        TForm1* open = editor.newDocument();
        a->showMinimized();
        b->showMinimized();
        // The two are scattered first, so that the positions checked below can only come from the
        // arranging.
        a->move(300, 10);
        b->move(100, 100);
        const QRect openBefore = open->geometry();
        editor.choose("WindowArrangeItem");
        const int bottom = editor.main->mdiArea()->viewport()->height();
        QCOMPARE(a->geometry().bottom() + 1, bottom);
        QCOMPARE(b->geometry().bottom() + 1, bottom);
        // The minimised windows stand side by side from the left edge in order of creation,
        // without a gap; the open window keeps its geometry.
        QCOMPARE(a->x(), 0);
        QCOMPARE(b->x(), a->width());
        QCOMPARE(open->geometry(), openBefore);
    }

    void helpCalls() {
        EditorFixture editor;
        editor.choose("HelpContentsItem");
        editor.choose("HelpSearchItem");
        editor.choose("HelpHowToUseItem");
        editor.click("SpeedButton8");
        // Each entry is the command number, a space and the data, so a call without data ends in a
        // space. The tool button repeats the call of the contents item.
        QCOMPARE(editor.help.calls, QStringList({"3 ", "105 ", "4 ", "3 "}));
        editor.help.calls.clear();
        QVERIFY(editor.main->HelpJump("optionen"));
        // A jump takes two calls, and the second carries the topic. The list was cleared before
        // because it keeps growing from call to call.
        QCOMPARE(editor.help.calls, QStringList({"3 ", "102 JumpID(\"\",\"optionen\")"}));
        editor.help.calls.clear();
        // With the first call refused, the jump returns false and the second call is not made.
        editor.help.accept = false;
        QVERIFY(!editor.main->HelpJump("optionen"));
        QCOMPARE(editor.help.calls, QStringList({"3 "}));
    }

    void aboutBox() {
        EditorFixture editor;
        // The answer is a function that gets the dialog and acts as the user would. It clicks OK
        // and hands back the result that the click produced.
        editor.questions.dialogAnswers = {[](QDialog* box) {
            box->findChild<QPushButton*>("OKButton")->click();
            return box->result();
        }};
        editor.choose("HelpAboutItem");
        QCOMPARE(editor.questions.dialogs.size(), 1);
        QDialog* box = editor.questions.dialogs.first();
        QCOMPARE(box->windowTitle(), QString("Infos"));
        QCOMPARE(box->size(), QSize(425, 252));
        QCOMPARE(box->result(), int(QDialog::Accepted));
        QVERIFY(!box->isVisible());
    }

    void toolTipsFollowTheOption() {
        EditorFixture editor;
        auto* button = editor.main->findChild<QToolButton*>("SpeedButton1");
        // The event is built by hand and sent straight to the button, so the test does not wait
        // for the hover delay.
        QHelpEvent tip(QEvent::ToolTip, QPoint(2, 2), button->mapToGlobal(QPoint(2, 2)));
        // The switched-off case comes first, while no tip is showing; after the other case a tip
        // still on screen would spoil the check.
        editor.main->setHintsShown(false);
        QApplication::sendEvent(button, &tip);
        QVERIFY(!QToolTip::isVisible());
        editor.main->setHintsShown(true);
        QApplication::sendEvent(button, &tip);
        QVERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), QString("Neu"));
        // The tip is a window shared by the whole application, so it is hidden before the next
        // test begins.
        QToolTip::hideText();
    }

private:
    static QString optionsPath() {
        // The generic location carries no application name, so the folder is spelled out here.
        return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
               "/tagwright/tagwr.ini";
    }
};

// Supplies main() with a QApplication and runs the class. The moc output is included after it
// because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
