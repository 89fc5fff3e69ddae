// The help window on an X11 desktop with a window manager, driven by real
// keys: it comes to the front at every help call, takes the typing of its
// index, and stays usable beside a modal dialog whose help button opened it.

#include "editor_fixture.h"
#include "help_engine.h"
#include "help_viewer.h"
#include "modal_questions.h"
#include "real_input.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

// Each test builds its own editor with a real help engine installed, sends keys through the X
// server and polls until the window, focus or page title has followed. The viewer may not exist
// before the first help call, so its pointer is checked until then. The modal case runs its steps
// from a timer, because the menu command does not return while the dialog is open.
class TestDesktopHelp : public QObject {
    Q_OBJECT

    struct Editor {
        EditorFixture fixture;
        QtHelpEngine engine;
        Editor() {
            HelpEngine::install(&engine);
            fixture.main->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(fixture.main.get()));
        }
        HelpViewer* viewer() const { return engine.viewer(); }
        QString title() const {
            return viewer() ? viewer()->browser()->documentTitle() : QString();
        }
    };

private slots:
    void everyHelpCallBringsTheWindowToTheFront() {
        Editor editor;
        QVERIFY(pressKeys({"alt+h", "i"}));
        QTRY_VERIFY(editor.viewer() && editor.viewer()->isActiveWindow());
        QCOMPARE(editor.title(), QString("Inhalt der Tagwright Hilfe"));

        // Puts the help window behind the editor again, so the second call has to raise a window
        // that already exists.
        editor.fixture.main->activateWindow();
        QTRY_VERIFY(editor.fixture.main->isActiveWindow());
        QVERIFY(pressKeys({"alt+h", "s"}));
        QTRY_VERIFY(editor.viewer()->isActiveWindow());
        QCOMPARE(editor.viewer()->tabs()->currentIndex(), 1);
        QTRY_VERIFY(editor.viewer()->indexField()->hasFocus());
        QVERIFY(pressKeys({"t", "a", "b", "e", "Return"}));
        QTRY_COMPARE(editor.title(), QString("Tabelle einfügen"));
        // The field keeps just the typed letters, although Return opened the page of a longer
        // entry.
        QCOMPARE(editor.viewer()->indexField()->text(), QString("tabe"));
    }

    void theHelpWorksBesideTheTableBuilder() {
        Editor editor;
        editor.fixture.newDocument();
        ModalQuestions::install(nullptr);
        // Both stay empty if a check inside the timer's function fails, since that leaves only the
        // function; the comparisons at the end then fail too.
        QString titleAfterHelp;
        QString titleAfterBack;
        QTimer watch;
        watch.setInterval(20);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            // Keys go to the active window, so being modal is not enough; the next tick looks
            // again.
            if (!dialog || !dialog->isActiveWindow())
                return;
            // The waits below process events, so a running timer would enter this function a
            // second time.
            watch.stop();
            // Closed however the checks below end.
            const auto close = qScopeGuard([dialog] { dialog->reject(); });
            QVERIFY(pressKeys({"alt+h"}));
            QTRY_VERIFY(editor.viewer() && editor.viewer()->isActiveWindow());
            titleAfterHelp = editor.title();
            // Going back reaches the contents page although only the table page was asked for, so
            // the contents must come first in the history.
            QVERIFY(pressKeys({"alt+Left"}));
            QTRY_COMPARE(editor.title(), QString("Inhalt der Tagwright Hilfe"));
            titleAfterBack = editor.title();
        });
        watch.start();
        editor.fixture.choose("Tabelle1");
        QCOMPARE(titleAfterHelp, QString("Tabelle einfügen"));
        QCOMPARE(titleAfterBack, QString("Inhalt der Tagwright Hilfe"));
    }
};

QTEST_MAIN(TestDesktopHelp)
#include "tst_desktop_help.moc"
