// The help: the compiled help file beside the program, shown in the help
// window by the help commands, the help buttons of the dialogs and keyword
// jumps; a missing or damaged file.

#include "application.h"
#include "editor_fixture.h"
#include "help_engine.h"
#include "help_viewer.h"
#include "modal_questions.h"
#include "settings.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QHelpEngine>
#include <QHelpIndexWidget>
#include <QHelpSearchEngine>
#include <QHelpSearchQueryWidget>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QPrinter>
#include <QTimer>
#include <QToolBar>
#include <cstdio>
#include <cstdlib>

// Set in the environment of the test's own child process.
constexpr char kExitProbe[] = "TAGWRIGHT_HELP_EXIT_PROBE";

namespace {

// The values are compared with currentIndex() of the help window's tab widget, so their order has
// to follow the order of its pages: contents 0, index 1, search 2.
enum Tab { ContentsTab, IndexTab, SearchTab };

// Built from the directory of the running executable, not the working directory, so the tests can
// be started from anywhere. It needs an application object to exist first.
QString helpFileBesideTests() {
    return QDir(QCoreApplication::applicationDirPath()).filePath(kHelpFile);
}

// The macro text that help::Command takes: jump("bild") gives JumpID("","bild"). The id goes in
// unescaped, so it must not contain a double quote.
QString jump(const QString& id) {
    return QString("JumpID(\"\",\"%1\")").arg(id);
}

// Every keyword the editor's help buttons jump to, read from its sources.
QStringList contextStringsInTheSources() {
    // Matches calls with a string literal, also when white space or a line break follows the
    // bracket; a call that passes a variable is not found. Group 1 is the keyword without its
    // quotes.
    static const QRegularExpression helpJump("HelpJump\\(\\s*\"([^\"]+)\"\\s*\\)");
    QStringList found;
    QDirIterator files(EDITOR_SOURCE_DIR, {"*.cpp", "*.h"}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        // A file that cannot be opened is passed over without a failure. The caller guards against
        // an empty result by asking for one keyword that has to be there.
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        // A keyword used by several buttons is kept once, at the place where it was first found.
        for (const QRegularExpressionMatch& match : helpJump.globalMatch(text))
            if (!found.contains(match.captured(1)))
                found.append(match.captured(1));
    }
    return found;
}

// The help topic behind every context string, with its title.
const QList<std::pair<const char*, const char*>> contextTopics = {
    {"optionen", "Grundeinstellungen"},
    {"makelink", "Link legen"},
    {"bild", "Bild einfügen"},
    {"tabelle", "Tabelle einfügen"},
    {"assistent", "Homepage Assistent"},
    {"suchen", "Suchen und Ersetzen"},
    {"ersetzen", "Ersetzen"},
    {"farbe", "Farbe"},
    {"farbwert", "Farbwert als Hex"},
    {"sonderzeichen", "Sonderzeichen"},
    {"pruefen", "Seite prüfen"},
};

// The text cursor on the link with the given target in the shown topic.
QTextCursor linkTo(QTextBrowser* browser, const QString& href) {
    // A link is a run of text with its own character format, so the search goes through the
    // fragments of each block. The target is compared as the topic writes it, "tabelle.html" and
    // not a full URL.
    for (QTextBlock block = browser->document()->begin(); block.isValid(); block = block.next())
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment)
            if (fragment.fragment().charFormat().anchorHref() == href) {
                QTextCursor cursor(browser->document());
                // One past the start puts the cursor behind the link's first character: for a
                // fragment at 40 it stands at 41. clickLink relies on this when it steps back to
                // the left.
                cursor.setPosition(fragment.fragment().position() + 1);
                return cursor;
            }
    // A null cursor stands for "no such link"; clickLink tests for it.
    return {};
}

// Follows a link by a real mouse click, so the browser's own link handling runs. A failed check in
// here marks the test as failed but returns from this helper alone; the calling test goes on.
void clickLink(QTextBrowser* browser, const QString& href) {
    const QTextCursor cursor = linkTo(browser, href);
    QVERIFY2(!cursor.isNull(), qPrintable("no link to " + href));
    browser->ensureCursorVisible();
    browser->setTextCursor(cursor);
    // The scrolling has to come before the rectangle is taken: cursorRect() is in viewport
    // coordinates, and a link further down the topic would lie outside the visible part.
    browser->ensureCursorVisible();
    // The cursor stands between the first and second character; two pixels to the left is on the
    // first character and so inside the link, even if the link is very short.
    const QPoint at = browser->cursorRect(cursor).center() - QPoint(2, 0);
    QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, at);
}

// The text of a help topic as the window shows it, from its source.
QString topicText(const QString& fileName) {
    // A file that cannot be read gives an empty text, in which a caller that looks for a word will
    // not find it.
    QFile file(QString(HELP_SOURCE_DIR) + "/" + fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QTextDocument document;
    // Going through a text document drops the tags, resolves the entities and folds line breaks,
    // so a phrase that is wrapped in the source is still found as one piece.
    document.setHtml(QString::fromUtf8(file.readAll()));
    return document.toPlainText();
}

// The texts of a window's buttons, without their access key marks.
QStringList buttonTexts(const QWidget* window) {
    // The search goes through all levels of children, so buttons inside a button box or a panel
    // count too. Without the mark, "&Hilfe" compares equal to "Hilfe".
    QStringList texts;
    for (const QAbstractButton* button : window->findChildren<QAbstractButton*>())
        texts.append(button->text().remove('&'));
    return texts;
}

// The title and button texts of the next modal dialog that opens; the
// dialog is cancelled.
void inspectNextDialog(QString& title, QStringList& buttons) {
    // Has to be called before the dialog is opened: opening it blocks the caller, and the timer
    // then fires from the dialog's own event loop. Both references must stay alive until then. If
    // no modal dialog is active at that moment, the strings stay as they were and the caller's
    // title check fails.
    QTimer::singleShot(0, [&title, &buttons] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        title = dialog->windowTitle();
        buttons = buttonTexts(dialog);
        // Ends the dialog's event loop; without it the call that opened the dialog would not
        // return.
        dialog->reject();
    });
}

// Receives the links that the help hands to the desktop.
class DesktopBrowser : public QObject {
    Q_OBJECT
public:
    // In the order of arrival, so a test can check both the address and that it came just once.
    QList<QUrl> opened;
public slots:
    // Called by its name through the meta-object system, as QDesktopServices::setUrlHandler
    // requires; it must therefore stay a slot that takes one QUrl.
    void open(const QUrl& url) { opened.append(url); }
};

} // namespace

// Qt Test runs the private slots as tests, and a slot with the ending _data supplies the rows for
// the test of the same name. The helpers stand outside the slots section so that they are not
// taken for tests.
class TestHelp : public QObject {
    Q_OBJECT

    // The editor with the program's help engine in place of the recording one.
    struct Editor {
        // The order of these two members matters: the fixture is set up first and the engine
        // installed after it, so that the engine replaces what the fixture put in place. On
        // destruction the engine goes first, while the main window still exists.
        EditorFixture fixture;
        QtHelpEngine engine;
        explicit Editor(const QString& directory = {}) : engine(directory) {
            HelpEngine::install(&engine);
        }
        // Null until a call has opened the help file with success; theHelpFile checks that failed
        // calls leave it null.
        HelpViewer* viewer() const { return engine.viewer(); }
        // The title of the shown topic, not of the window. Without a window it is an empty string,
        // so a comparison fails with a readable message instead of a crash.
        QString title() const {
            return viewer() ? viewer()->browser()->documentTitle() : QString();
        }
        // Goes straight to the engine with the main window as owner, past the menus and HelpJump,
        // so a test can use any command and see the engine's own result.
        bool call(unsigned command, const QString& data = {}) {
            return engine.call(fixture.main.get(), kHelpFile, command, data);
        }
    };

    // Opens a dialog through its menu item, presses its help button and
    // closes it; the title of the topic the help window showed meanwhile.
    static QString helpOfDialog(Editor& editor, const char* menuItem, const char* button) {
        QString title;
        bool stayedOpen = false;
        // The answer is queued before the menu item is chosen, because the dialog runs inside
        // choose(). The lambda writes to locals of this function through references, which are
        // valid for as long as choose() runs.
        editor.fixture.questions.dialogAnswers.push_back([&](QDialog* dialog) {
            auto* help = dialog->findChild<QAbstractButton*>(button);
            if (help)
                QTest::mouseClick(help, Qt::LeftButton);
            // Read between the click and reject(): afterwards the dialog would be hidden in any
            // case. The topic title is taken at the same point, while the dialog is still open.
            stayedOpen = dialog->isVisible();
            title = editor.title();
            dialog->reject();
            return dialog->result();
        });
        editor.fixture.choose(menuItem);
        // The flag is also still false if the dialog never appeared. The text returned matches no
        // topic title, so the caller's comparison fails and prints it. A button that is not found
        // leaves the title as it was, which in a new Editor is empty.
        if (!stayedOpen)
            return "dialog closed by its help button";
        return title;
    }

private slots:
    void theHelpFileIsBuiltBesideTheProgram() {
        QVERIFY(QFileInfo(helpFileBesideTests()).isFile());
        // Reads the namespace out of the file itself, so the check also shows that the file is a
        // compiled help file and not just something with the right name.
        QCOMPARE(QHelpEngineCore::namespaceName(helpFileBesideTests()),
                 QString("de.tagwright.hilfe"));
    }

    // A program that ends through exit() while its help window is open (as
    // it does when the display goes away) ends without a crash.
    void endingWithTheHelpWindowOpen() {
        // A crash during exit() would take the test program down with it, so the case runs in a
        // child process and is judged from outside.
        QProcess probe;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // main() looks for this variable and then runs exitWithTheHelpWindowOpen instead of the
        // tests. The child is the same executable.
        environment.insert(kExitProbe, "1");
        probe.setProcessEnvironment(environment);
        probe.start(QCoreApplication::applicationFilePath(), {});
        // False if the child did not start or still hangs after 30 seconds.
        QVERIFY(probe.waitForFinished(30000));
        QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
        // The child returns 2 if the help could not be opened; a crash has already been caught by
        // the exit status above.
        QCOMPARE(probe.exitCode(), 0);
        // The line is printed after the help call succeeded. Without this check a child that ended
        // early with code 0 would pass too.
        QVERIFY2(probe.readAllStandardOutput().contains("Hilfe offen"),
                 probe.readAllStandardError().constData());
    }

    void theHelpWindowOpensAtTheFirstCall() {
        EditorFixture editor;
        HelpEngine::install(nullptr); // the program's own engine
        // Counts the windows by object name, since the program's own engine is not at hand here as
        // it is in Editor. Hidden windows count as well, so a second window could not go
        // unnoticed.
        const auto helpWindows = [] {
            int count = 0;
            for (QWidget* window : QApplication::topLevelWidgets())
                count += window->objectName() == "HelpViewer";
            return count;
        };
        QCOMPARE(helpWindows(), 0);
        editor.choose("HelpContentsItem");
        QCOMPARE(helpWindows(), 1);
        editor.choose("HelpSearchItem");
        // Still one: a further command uses the window that is already there.
        QCOMPARE(helpWindows(), 1);
    }

    void helpCommands_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("tab");
        QTest::newRow("Inhalt") << "HelpContentsItem"
                                << "Inhalt der Tagwright Hilfe" << int(ContentsTab);
        QTest::newRow("Hilfeinhalt button") << "SpeedButton8"
                                            << "Inhalt der Tagwright Hilfe" << int(ContentsTab);
        QTest::newRow("Hilfe benutzen") << "HelpHowToUseItem"
                                        << "Hilfe benutzen" << int(ContentsTab);
        // The search command brings up the index without a keyword, so the topic beside it is the
        // contents page.
        QTest::newRow("Suchen") << "HelpSearchItem"
                                << "Inhalt der Tagwright Hilfe" << int(IndexTab);
    }

    void helpCommands() {
        QFETCH(QString, item);
        QFETCH(QString, title);
        QFETCH(int, tab);
        Editor editor;
        // The item's name decides the way in: a tool button is clicked, anything else is chosen
        // from the menu.
        if (item.startsWith("SpeedButton"))
            editor.fixture.click(qPrintable(item));
        else
            editor.fixture.choose(qPrintable(item));
        QVERIFY(editor.viewer());
        QVERIFY(editor.viewer()->isVisible());
        QCOMPARE(editor.viewer()->windowTitle(), QString("Tagwright Hilfe"));
        QCOMPARE(editor.viewer()->tabs()->currentIndex(), tab);
        QCOMPARE(editor.title(), title);
        // No keyword was given, so the field must be empty and ready for typing.
        if (tab == IndexTab)
            QCOMPARE(editor.viewer()->indexField()->text(), QString());
        QVERIFY(editor.fixture.questions.boxes.isEmpty());
    }

    void contextStrings_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("title");
        // One row for each entry of contextTopics, named by its id; a new entry there is tested
        // without a change here.
        for (const auto& [id, title] : contextTopics)
            QTest::newRow(id) << id << title;
    }

    void contextStrings() {
        QFETCH(QString, id);
        QFETCH(QString, title);
        Editor editor;
        QVERIFY(editor.fixture.main->HelpJump(id));
        QCOMPARE(editor.title(), title);
        // A successful jump stays on the contents page; the index comes up for a keyword that is
        // not known, see unknownKeywordShowsTheIndexWithIt.
        QCOMPARE(editor.viewer()->tabs()->currentIndex(), int(ContentsTab));
    }

    // A help button added without a topic of its own fails here.
    void everyContextStringOfTheProgramHasATopic() {
        const QStringList used = contextStringsInTheSources();
        // A wrong source directory or a pattern that no longer fits would give an empty list, and
        // the loop below would pass without checking anything.
        QVERIFY(used.contains("tabelle"));
        for (const QString& id : used) {
            // Comparing a QString with the C string compares the text, not the pointer. The check
            // goes one way: a listed topic that no button uses is not reported.
            const bool known = std::any_of(contextTopics.begin(), contextTopics.end(),
                                           [&id](const auto& topic) { return id == topic.first; });
            QVERIFY2(known, qPrintable("no help topic listed for \"" + id + "\""));
        }
    }

    // The buttons are found by object name, which differs between the dialogs, so each row carries
    // it along with the menu item.
    void dialogHelpButtons_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("title");
        QTest::newRow("Grundeinstellungen") << "Einstellungen1"
                                            << "BitBtn3"
                                            << "Grundeinstellungen";
        QTest::newRow("Link legen") << "Link1"
                                    << "HelpBtn"
                                    << "Link legen";
        QTest::newRow("Bild") << "Bild1"
                              << "HelpBtn"
                              << "Bild einfügen";
        QTest::newRow("Tabelle einfügen") << "Tabelle1"
                                          << "BitBtn3"
                                          << "Tabelle einfügen";
        QTest::newRow("Homepage Assistent") << "HomepageAssistent1"
                                            << "BitBtn4"
                                            << "Homepage Assistent";
        QTest::newRow("Farbe") << "Farbe1"
                               << "HelpBtn"
                               << "Farbe";
        QTest::newRow("Farbwert als Hex") << "FarbwertalsHex1"
                                          << "HelpBtn"
                                          << "Farbwert als Hex";
    }

    void dialogHelpButtons() {
        QFETCH(QString, item);
        QFETCH(QString, button);
        QFETCH(QString, title);
        Editor editor;
        editor.fixture.newDocument();
        // The Editor is new and has shown no topic yet, so the title can only come from this press
        // of the button.
        QCOMPARE(helpOfDialog(editor, qPrintable(item), qPrintable(button)), title);
        QVERIFY(editor.fixture.questions.unexpected.isEmpty());
    }

    // The windows that stay open beside the document: their help, a button
    // or a context menu item, by name.
    void modelessWindowHelp_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("help");
        QTest::addColumn<QString>("title");
        QTest::newRow("Suchen") << "Find1"
                                << "FindDialog1"
                                << "HelpButton"
                                << "Suchen und Ersetzen";
        QTest::newRow("Ersetzen") << "Replace1"
                                  << "ReplaceDialog1"
                                  << "HelpButton"
                                  << "Ersetzen";
        QTest::newRow("Sonderzeichen") << "Sonderzeichen1"
                                       << "BtnBottomDlg2"
                                       << "HelpItem"
                                       << "Sonderzeichen";
    }

    void modelessWindowHelp() {
        QFETCH(QString, item);
        QFETCH(QString, window);
        QFETCH(QString, help);
        QFETCH(QString, title);
        Editor editor;
        editor.fixture.newDocument();
        editor.fixture.choose(qPrintable(item));
        // These windows are looked up below the main window, which is their parent although they
        // appear as windows of their own.
        auto* shown = editor.fixture.main->findChild<QWidget*>(window);
        QVERIFY(shown);
        QVERIFY(shown->isVisible());
        // The search windows have a button; the special characters window has a menu action
        // instead, which is triggered directly without opening the context menu.
        if (auto* button = shown->findChild<QAbstractButton*>(help))
            QTest::mouseClick(button, Qt::LeftButton);
        else if (auto* action = shown->findChild<QAction*>(help))
            action->trigger();
        else
            QFAIL("no help control");
        QCOMPARE(editor.title(), title);
        // Asking for help must not close the window it was asked from.
        QVERIFY(shown->isVisible());
    }

    // With Qt's own modal showing: while the table builder waits for its OK,
    // the help window that its help button opened takes clicks.
    void theHelpWindowWorksBesideAModalDialog() {
        Editor editor;
        editor.fixture.newDocument();
        // The fixture's prepared answers would keep the dialog from really running; with null the
        // dialog is shown modally and blocks input to other windows as in the program.
        ModalQuestions::install(nullptr);
        // Opens the help window before the dialog. The button's jump then shows the contents first
        // and its topic second, so the history is "Hilfe benutzen", "Inhalt der Tagwright Hilfe",
        // "Tabelle einfügen", and one step back leads to the contents.
        QVERIFY(editor.call(help::HelpOnHelp));
        QString titleAfterHelp;
        QString titleAfterBack;
        bool dialogWasOpen = false;
        // Set before choose(), which blocks while the dialog is open; the lambda runs in the
        // dialog's event loop and closes it at the end. If there is no dialog, dialogWasOpen stays
        // false and the test fails on that.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            dialogWasOpen = true;
            QTest::mouseClick(dialog->findChild<QAbstractButton*>("BitBtn3"), Qt::LeftButton);
            titleAfterHelp = editor.title();
            QToolBar* bar = editor.viewer()->findChild<QToolBar*>("HelpToolBar");
            QWidget* back = bar->widgetForAction(editor.viewer()->findChild<QAction*>("HelpBack"));
            // Through the window, as the window system delivers a click.
            const QPoint at = back->mapTo(editor.viewer(), back->rect().center());
            // A click sent to the widget itself would reach it even while a modal dialog blocks
            // the window. Sent to the window, it passes Qt's modality check, which is what this
            // test is about.
            QTest::mouseClick(editor.viewer()->windowHandle(), Qt::LeftButton, {}, at);
            titleAfterBack = editor.title();
            dialog->reject();
        });
        editor.fixture.choose("Tabelle1");
        QVERIFY(dialogWasOpen);
        QCOMPARE(titleAfterHelp, QString("Tabelle einfügen"));
        QCOMPARE(titleAfterBack, QString("Inhalt der Tagwright Hilfe"));
    }

    void unknownKeywordShowsTheIndexWithIt() {
        Editor editor;
        // Puts a known topic in the window first, so that the last check can tell that the failed
        // jump left it alone.
        QVERIFY(editor.call(help::Contents));
        // The call reports failure, yet the window helps on: it turns to the index with the
        // keyword filled in.
        QVERIFY(!editor.call(help::Command, jump("gibtesnicht")));
        QCOMPARE(editor.viewer()->tabs()->currentIndex(), int(IndexTab));
        QCOMPARE(editor.viewer()->indexField()->text(), QString("gibtesnicht"));
        QCOMPARE(editor.title(), QString("Inhalt der Tagwright Hilfe"));
    }

    void macrosOtherThanAJumpFail_data() {
        QTest::addColumn<QString>("macro");
        QTest::newRow("empty") << "";
        QTest::newRow("other macro") << "CloseWindow(\"main\")";
        // The first argument names a help file; here it is not empty, and the call fails although
        // "tabelle" is a known id.
        QTest::newRow("other file") << "JumpID(\"andere.hlp\",\"tabelle\")";
        QTest::newRow("no id") << "JumpID(\"\",\"\")";
    }

    void macrosOtherThanAJumpFail() {
        QFETCH(QString, macro);
        Editor editor;
        // Starts from a topic other than the contents page, so that a fallback to the contents
        // would show up as a changed title.
        QVERIFY(editor.call(help::HelpOnHelp));
        QVERIFY(!editor.call(help::Command, macro));
        QCOMPARE(editor.title(), QString("Hilfe benutzen"));
    }

    void keywordIndex_data() {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QString>("title");
        QTest::newRow("Tabelle") << "Tabelle"
                                 << "Tabelle einfügen";
        QTest::newRow("Link") << "Link"
                              << "Link legen";
        QTest::newRow("Bild") << "Bild"
                              << "Bild einfügen";
        QTest::newRow("Farbe") << "Farbe"
                               << "Farbe";
        QTest::newRow("Sonderzeichen") << "Sonderzeichen"
                                       << "Sonderzeichen";
        QTest::newRow("Suchen") << "Suchen"
                                << "Suchen und Ersetzen";
        QTest::newRow("Zeilennummer") << "Zeilennummer"
                                      << "Gehe zu Zeile";
        QTest::newRow("Ordner") << "Ordner durchsuchen"
                                << "In Dateien suchen";
        // The last two rows type just a part: "tabel" and "belle" both have to find "Tabelle", so
        // the filter ignores case and matches inside a word.
        QTest::newRow("typed in lower case") << "tabel"
                                             << "Tabelle einfügen";
        QTest::newRow("from the middle of a word") << "belle"
                                                   << "Tabelle einfügen";
    }

    // Typed into the index field, the keyword narrows the list; Return opens
    // its topic.
    void keywordIndex() {
        QFETCH(QString, keyword);
        QFETCH(QString, title);
        Editor editor;
        // An empty partial key opens the index page with an empty field, so the keys typed below
        // are the whole keyword.
        QVERIFY(editor.call(help::PartialKey, ""));
        HelpViewer* viewer = editor.viewer();
        // Qt fills the index model in the background. Typed before it is filled, the keyword would
        // narrow an empty list and Return would have nothing to open.
        QTRY_VERIFY(viewer->helpEngine()->indexModel()->rowCount() > 0);
        QTest::keyClicks(viewer->indexField(), keyword);
        QTest::keyClick(viewer->indexField(), Qt::Key_Return);
        QCOMPARE(editor.title(), title);
    }

    // The search page's query runs on the index that is built in the
    // background once the file is open; until then it finds nothing.
    void fullTextSearch() {
        Editor editor;
        QVERIFY(editor.call(help::Contents));
        QHelpSearchEngine* search = editor.viewer()->helpEngine()->searchEngine();
        QHelpSearchQueryWidget* query = search->queryWidget();
        // The query widget gives no access to its search button, so it is taken as the first push
        // button among its children.
        auto* start = query->findChild<QPushButton*>();
        QVERIFY(start);
        query->setSearchInput("Außenrahmendicke");
        const auto pagesFound = [&] {
            // The spy has to be connected before the click, or a search that finishes quickly
            // could be missed. If the wait runs out, whatever results there are get read and the
            // attempt simply does not match.
            QSignalSpy searched(search, &QHelpSearchEngine::searchingFinished);
            start->click();
            searched.wait(5000);
            QStringList pages;
            for (const QHelpSearchResult& result :
                 search->searchResults(0, search->searchResultCount()))
                pages.append(result.url().fileName());
            return pages;
        };
        // The macro evaluates the call again until the result fits, so a new search is started at
        // each try. This bridges the time in which the index is still being built. The word must
        // be found in this one page and no other.
        QTRY_COMPARE_WITH_TIMEOUT(pagesFound(), QStringList({"tabelle.html"}), 20000);
    }

    void linksBetweenTopicsAndBack() {
        Editor editor;
        QVERIFY(editor.call(help::Contents));
        HelpBrowser* browser = editor.viewer()->browser();
        clickLink(browser, "tabelle.html");
        // Waits, since the link may be followed after the click has returned; clicking the next
        // link before that would search the wrong topic.
        QTRY_COMPARE(editor.title(), QString("Tabelle einfügen"));
        clickLink(browser, "assistent.html");
        QTRY_COMPARE(editor.title(), QString("Homepage Assistent"));
        auto* back = editor.viewer()->findChild<QAction*>("HelpBack");
        auto* forward = editor.viewer()->findChild<QAction*>("HelpForward");
        back->trigger();
        QCOMPARE(editor.title(), QString("Tabelle einfügen"));
        back->trigger();
        QCOMPARE(editor.title(), QString("Inhalt der Tagwright Hilfe"));
        // The first topic shown is the start of the history, so after two steps back there is
        // nothing before it.
        QVERIFY(!back->isEnabled());
        // The history is contents, table, assistant, and the position is now at its start; one
        // step forward gives the table and not the assistant.
        forward->trigger();
        QCOMPARE(editor.title(), QString("Tabelle einfügen"));
    }

    void webLinksGoToTheDesktopBrowser() {
        DesktopBrowser desktop;
        // Applies to the whole process and to this scheme alone. The handler is named as a string,
        // the slot of DesktopBrowser.
        QDesktopServices::setUrlHandler("https", &desktop, "open");
        Editor editor;
        QVERIFY(editor.call(help::Command, jump("makelink")));
        clickLink(editor.viewer()->browser(), "https://www.w3.org/");
        // Removed before the comparisons, because a failed one returns at once and would leave the
        // handler set for the tests that follow. The handler object is a local and must not
        // outlive its registration.
        QDesktopServices::unsetUrlHandler("https");
        // Comparing the whole list also shows that the link was handed over exactly once.
        QCOMPARE(desktop.opened, QList<QUrl>({QUrl("https://www.w3.org/")}));
        QCOMPARE(editor.title(), QString("Link legen"));
    }

    // With no browser to be found, a web link of a topic is not followed and
    // the user is told so; the topic stays.
    void aWebLinkThatCannotBeOpenedSaysSo() {
        QTemporaryDir noPrograms;
        // Kept so that the later tests, which share this process, get their environment back.
        const QByteArray path = qgetenv("PATH");
        const QByteArray browser = qgetenv("BROWSER");
        // An empty directory as the search path: no program that could open a link is found in it.
        // The variables below could name a browser directly and are taken away as well.
        qputenv("PATH", QFile::encodeName(noPrograms.path()));
        qunsetenv("BROWSER");
        qunsetenv("DEFAULT_BROWSER");
        Editor editor;
        QVERIFY(editor.call(help::Command, jump("makelink")));
        // The answer has to be waiting before the click, since the message box is raised while the
        // click is being handled.
        editor.fixture.questions.boxAnswers.push_back(BoxAnswer::Ok);
        clickLink(editor.viewer()->browser(), "https://www.w3.org/");
        // Put back before the checks, because a failed check leaves the function at once.
        qputenv("PATH", path);
        if (!browser.isEmpty())
            qputenv("BROWSER", browser);
        QCOMPARE(editor.fixture.questions.boxes.size(), 1);
        const MessageBoxRequest& box = editor.fixture.questions.boxes.first();
        // The message has to name the address, so the user can open it by hand, and say that it
        // was not opened.
        QVERIFY2(box.text.contains("https://www.w3.org/") && box.text.contains("nicht geöffnet"),
                 qPrintable(box.text));
        QCOMPARE(box.icon, BoxIcon::Exclamation);
        QCOMPARE(editor.title(), QString("Link legen"));
    }

    // The colour dialog serves two commands; its help shows the topic of the
    // command that opened it, each time.
    void theColourDialogsHelpFollowsItsCommand() {
        Editor editor;
        editor.fixture.newDocument();
        // Hex, colour, hex again: neighbouring calls expect different topics, so a topic left over
        // from the call before would be noticed, and so would a topic that is set the first time
        // and then kept.
        QCOMPARE(helpOfDialog(editor, "FarbwertalsHex1", "HelpBtn"), QString("Farbwert als Hex"));
        QCOMPARE(helpOfDialog(editor, "Farbe1", "HelpBtn"), QString("Farbe"));
        QCOMPARE(helpOfDialog(editor, "FarbwertalsHex1", "HelpBtn"), QString("Farbwert als Hex"));
    }

    // "Hilfe benutzen" names every window that has no "Hilfe" button, and
    // these windows indeed have none.
    void windowsWithoutAHelpButtonAreNamedInTheHelp_data() {
        QTest::addColumn<QString>("window");
        QTest::newRow("palette") << "Sonderz.";
        QTest::newRow("Infos") << "Infos";
        QTest::newRow("print dialog") << "Drucken";
        QTest::newRow("printer set-up") << "Druckereinrichtung";
    }
    void windowsWithoutAHelpButtonAreNamedInTheHelp() {
        QFETCH(QString, window);
        EditorFixture editor;
        editor.newDocument();
        QString title;
        QStringList buttons;
        // The windows come up in three ways: the palette stays open beside the document, the about
        // dialog goes through the fixture's answers, and the print dialogs are Qt's own.
        if (window == "Sonderz.") {
            editor.choose("Sonderzeichen1");
            auto* palette = editor.main->findChild<QWidget*>("BtnBottomDlg2");
            QVERIFY(palette && palette->isVisible());
            title = palette->windowTitle();
            buttons = buttonTexts(palette);
        } else if (window == "Infos") {
            editor.questions.dialogAnswers.push_back([&](QDialog* dialog) {
                title = dialog->windowTitle();
                buttons = buttonTexts(dialog);
                return int(QDialog::Accepted);
            });
            editor.choose("HelpAboutItem");
        } else {
            // Qt's own dialogs, as the program shows them: in German.
            setUpApplication(*qApp);
            // A local object is called directly, so the real dialogs appear even though the
            // fixture's questions are still in place.
            QtModalQuestions questions;
            QPrinter printer;
            // Arranged first, since the calls below return only after the dialog has been closed.
            inspectNextDialog(title, buttons);
            if (window == "Drucken")
                questions.printDialog(editor.main.get(), printer);
            else
                questions.printSetupDialog(editor.main.get(), printer);
        }
        QCOMPARE(title, window);
        // An empty list would let the check for "Hilfe" pass without looking at anything. The
        // palette is excepted, as it may have no buttons.
        QVERIFY(!buttons.isEmpty() || window == "Sonderz.");
        QVERIFY2(!buttons.contains("Hilfe"), qPrintable(buttons.join(", ")));
        const QString topic = topicText("hilfe_benutzen.html");
        // Looked for with its quotation marks, „Infos“ for example, so that the same word in
        // running text does not count as naming the window.
        QVERIFY2(topic.contains("„" + window + "“"), qPrintable(topic));
    }

    // The settings dialog's "Hilfe" shows this topic: it names every option
    // of the page "Erweitert" by its caption.
    void theSettingsTopicNamesEveryAdvancedOption() {
        const QString topic = topicText("einstellungen.html");
        QStringList captions;
        // Rows without a caption are left out; there is no text that the topic could name.
        for (const SwitchRow& row : switchRows())
            if (row.caption)
                captions.append(QString(row.caption).remove('&'));
        // These captions may end in a colon before their list, which the running text does not
        // have: a caption "&Name:" would be looked for as "Name".
        for (const ChoiceRow& row : choiceRows())
            captions.append(QString(row.caption).remove('&').remove(':'));
        // With no captions collected, the loop would pass without checking anything.
        QVERIFY(!captions.isEmpty());
        for (const QString& caption : captions)
            QVERIFY2(topic.contains(caption), qPrintable(caption));
    }

    // Rendered, no topic has a full stop doubled by an abbreviation at the
    // end of a sentence ("Sonderz.."); an ellipsis ("Öffnen...") is fine.
    void noTopicDoublesAFullStop() {
        const QStringList topics =
            QDir(HELP_SOURCE_DIR).entryList({"*.html"}, QDir::Files, QDir::Name);
        // Shows that the directory was really read; an empty list would pass the loop.
        QVERIFY(topics.contains("sonderzeichen.html"));
        // Two full stops with none before and none after. "Sonderz.." matches; in "Öffnen..." any
        // pair has a third one beside it and does not.
        static const QRegularExpression doubled("(?<!\\.)\\.\\.(?!\\.)");
        for (const QString& topic : topics) {
            const QString text = topicText(topic);
            const QRegularExpressionMatch found = doubled.match(text);
            // The message quotes 40 characters from up to 30 before the hit. A hit near the start,
            // at 12 say, would give -18, so the start is held at 0.
            QVERIFY2(!found.hasMatch(),
                     qPrintable(topic + ": " + text.mid(qMax(0, found.capturedStart() - 30), 40)));
        }
    }

    void theWindowKeepsItsPlaceAndComesToTheFront() {
        Editor editor;
        QVERIFY(editor.call(help::Contents));
        HelpViewer* viewer = editor.viewer();
        const QRect placed(70, 60, 640, 480);
        viewer->setGeometry(placed);
        // Closing must just hide the window: the checks below expect the same object again, at the
        // same place and size.
        viewer->close();
        QVERIFY(!viewer->isVisible());
        QVERIFY(editor.call(help::Command, jump("bild")));
        QCOMPARE(editor.viewer(), viewer);
        QVERIFY(viewer->isVisible());
        QCOMPARE(viewer->geometry(), placed);
        // A minimised window still counts as visible, so it is a case of its own: the call has to
        // restore it.
        viewer->showMinimized();
        QVERIFY(editor.call(help::PartialKey, "Farbe"));
        QVERIFY(!viewer->isMinimized());
        QCOMPARE(viewer->indexField()->text(), QString("Farbe"));
    }

    void theHelpWindowClosesWithItsOwner() {
        auto editor = std::make_unique<Editor>();
        QVERIFY(editor->call(help::Contents));
        // Turns null by itself when the window is destroyed, which a plain pointer could not show.
        QPointer<HelpViewer> viewer = editor->viewer();
        // Only the main window is destroyed; the engine in the Editor lives on. So the help window
        // has to go with its owner and not with the engine.
        editor->fixture.main.reset();
        QVERIFY(viewer.isNull());
    }

    // The file beside the program whatever the case of its name; a missing or
    // unreadable one is reported and every call fails.
    void theHelpFile_data() {
        // The name of the file put into the directory; empty means that no file is created.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content"); // empty: the compiled help file
        // The message that each failed call must show; empty means that the calls must succeed.
        QTest::addColumn<QString>("message");
        QTest::newRow("lower case") << "tagwr.hlp" << QByteArray() << "";
        QTest::newRow("upper case") << "TAGWR.HLP" << QByteArray() << "";
        QTest::newRow("mixed case") << "TagWr.Hlp" << QByteArray() << "";
        QTest::newRow("missing") << "" << QByteArray()
                                 << "Die Hilfedatei tagwr.hlp wurde nicht gefunden.";
        QTest::newRow("other name")
            << "tagwr.hl_" << QByteArray() << "Die Hilfedatei tagwr.hlp wurde nicht gefunden.";
        // Starts with the header of an SQLite database, which a compiled help file is, but has no
        // valid content after it. The length is given because the text contains a zero byte, at
        // which it would otherwise end. The message uses the name as it is spelled on disk.
        QTest::newRow("damaged")
            << "TAGWR.HLP" << QByteArray("SQLite format 3\0garbage", 24)
            << "Die Hilfedatei TAGWR.HLP ist beschädigt und kann nicht gelesen werden.";
        QTest::newRow("not a help file")
            << "tagwr.hlp" << QByteArray("<HTML></HTML>\r\n")
            << "Die Hilfedatei tagwr.hlp ist beschädigt und kann nicht gelesen werden.";
    }

    void theHelpFile() {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        // A new directory for each row, so no help file of an earlier row can be found.
        QTemporaryDir directory;
        if (!name.isEmpty()) {
            const QString path = directory.filePath(name);
            if (content.isEmpty()) {
                QVERIFY(QFile::copy(helpFileBesideTests(), path));
            } else {
                QFile file(path);
                QVERIFY(file.open(QIODevice::WriteOnly));
                file.write(content);
            }
        }
        Editor editor(directory.path());
        const bool works = message.isEmpty();
        QCOMPARE(editor.fixture.main->HelpJump("tabelle"), works);
        QCOMPARE(editor.call(help::PartialKey, ""), works);
        // A failed call must not leave an empty help window behind.
        QCOMPARE(editor.viewer() != nullptr, works);
        if (works) {
            // The index call came after the jump and must not have changed the topic.
            QCOMPARE(editor.title(), QString("Tabelle einfügen"));
            QVERIFY(editor.fixture.questions.boxes.isEmpty());
            return;
        }
        // The jump stops after its failed contents call: one message each.
        QCOMPARE(editor.fixture.questions.boxes.size(), 2);
        for (const MessageBoxRequest& box : editor.fixture.questions.boxes) {
            QCOMPARE(box.text, message);
            QCOMPARE(box.caption, QString("Tagwright"));
            QCOMPARE(box.buttons, BoxButtons::Ok);
        }
    }
};

// The child of endingWithTheHelpWindowOpen: opens the help through the
// program's own engine, then ends through exit().
int exitWithTheHelpWindowOpen(int argc, char** argv) {
    // An application object of its own: main() branches here before it creates one.
    QApplication application(argc, argv);
    QWidget owner;
    owner.show();
    // The code 2 tells a help that would not open from a normal end and reaches the parent as the
    // exit code.
    if (!HelpEngine::current().call(&owner, "tagwr.hlp", help::Contents, {}))
        return 2;
    std::printf("Hilfe offen\n");
    // Into a pipe the output is buffered; flushed here, it reaches the parent even if the process
    // crashes in exit().
    std::fflush(stdout);
    // Does not unwind the stack: the application, the owner and the open help window are not
    // destroyed in order, while static objects are. That is the situation the parent test is
    // about.
    std::exit(0);
}

int main(int argc, char** argv) {
    // Tested before anything else. A child that went on to the tests would run
    // endingWithTheHelpWindowOpen itself and start another child.
    if (qEnvironmentVariableIsSet(kExitProbe))
        return exitWithTheHelpWindowOpen(argc, argv);
    QApplication application(argc, argv);
    TestHelp test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_help.moc"
