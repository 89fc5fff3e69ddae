// Spelling in the editor: misspelled words underlined while one types, the
// menu of an underlined word, and "&Rechtschreibung prüfen" with its list.

#include "check_results.h"
#include "document_form.h"
#include "editor_fixture.h"
#include "memo_edit.h"
#include "painted_texts.h"
#include "settings.h"
#include "spell_checker.h"
#include "spelling_menu.h"
#include "spelling_underline.h"
#include "test_files.h"
#include "timing.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTreeWidget>

namespace {

// A memo without an underline object counts as not up to date, so waiting on it runs into its time
// limit and does not end in a null pointer.
bool upToDate(MemoEdit* memo) {
    const SpellingUnderline* underline = SpellingUnderline::of(memo);
    return underline && underline->isUpToDate();
}

// The pieces of text that are drawn with a wavy underline, as the text
// control's layout holds them; neighbouring ranges (the letters and the
// entities of one word are coloured apart) as one piece.
QStringList drawnUnderlines(MemoEdit* memo) {
    // Only lines whose layout carries the format show up here, so this list can be shorter than
    // that of underlined(), which holds the words of the whole document.
    QStringList drawn;
    for (QTextBlock line = memo->document()->begin(); line.isValid(); line = line.next()) {
        QList<QTextLayout::FormatRange> ranges = line.layout()->formats();
        // Joining neighbours below needs the ranges from left to right, an order the layout does
        // not promise.
        std::sort(ranges.begin(), ranges.end(),
                  [](const auto& a, const auto& b) { return a.start < b.start; });
        // No range starts at -1, so the first piece of a line always opens a new entry. The value
        // is set anew for each line, and words on two lines are never joined.
        int end = -1;
        for (const QTextLayout::FormatRange& range : ranges) {
            if (range.format.underlineStyle() != QTextCharFormat::WaveUnderline)
                continue;
            const QString piece = line.text().mid(range.start, range.length);
            // For "Gr&uuml;" the ranges 0 to 2 and 2 to 8 touch and become one piece. Two
            // misspelled words have at least a space between them, so they stay apart.
            if (range.start == end)
                drawn.last() += piece;
            else
                drawn.append(piece);
            end = range.start + range.length;
        }
    }
    return drawn;
}

// Underlined words by where they are written.
QStringList underlined(MemoEdit* memo) {
    // The raw text has one character for each line end, as the positions of the text control do,
    // and keeps no-break spaces. The positions of the words fit this text.
    QStringList words;
    const QString text = memo->document()->toRawText();
    for (const PageWord& word : SpellingUnderline::of(memo)->words())
        words.append(text.mid(word.start, word.end - word.start));
    return words;
}

const char* const kPage =
    "<HTML>\r\n<BODY>\r\n<P>Der Verein trifft sich imer am Donnerstag.</P>\r\n"
    "<P>Herzliche Gr&uuml;&szlig;se vom Vorstand</P>\r\n</BODY>\r\n</HTML>";

// A page of about the size given: one misspelled paragraph (its word at
// column 27) and then twenty right ones, again and again.
struct RepeatedPage {
    static constexpr int kLinesPerPart = 21;
    QString text;
    int parts = 0;

    // Only whole parts are added, so the text may run past the size asked for by less than one
    // part. A part has 791 characters, so 30 KB, 30720, gives 39 parts and thus 39 misspellings.
    explicit RepeatedPage(qsizetype bytes) {
        QString part = "<P>Der Verein trifft sich imer am Donnerstag.</P>\r\n";
        for (int right = 1; right < kLinesPerPart; ++right)
            part += QString::fromUtf8("<P>Herzliche Grüße vom Vorstand</P>\r\n");
        while (text.size() < bytes) {
            text += part;
            ++parts;
        }
    }
};

// A moment as long as the test: only what does not wait for it shows.
constexpr int kLongMoment = 24 * 3600 * 1000;

// The two times go into the editor's timing before the check runs. Left at 0, they let the
// progress show as soon and as often as the check offers it, so the outcome does not hang on the
// speed of the machine.
struct ProgressCase {
    const char* name;
    qsizetype bytes;
    int shows;       // how often the progress shows: 0, 1, or 2 for at least twice
    int moment = 0;  // ms before the progress shows
    int repaint = 0; // ms before it shows again
};

// The small page shows no progress even with no wait at all. The two long moments each switch off
// one part: the first keeps the progress from showing at all, the second from showing a second
// time.
const ProgressCase kProgressCases[] = {
    {"30 KB", 30 * 1024, 0},
    {"2 MB", 2 * 1024 * 1024, 2},
    {"2 MB, a fast check", 2 * 1024 * 1024, 0, kLongMoment},
    {"2 MB, shown again after a long while", 2 * 1024 * 1024, 1, 0, kLongMoment},
};

} // namespace

// Each test makes its own editor, waits until the underline is up to date and then compares two
// views: the words the underline knows and the wavy lines the layout holds. The second may follow
// later, hence the QTRY comparisons.
class TestSpelling : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

    // A document holding the page, its underline up to date.
    MemoEdit* documentWith(EditorFixture& editor, const QString& page) {
        // Gives nullptr when the underline is not ready within 5 seconds, so callers check the
        // result first. The memo belongs to the editor and must not be used after it.
        editor.newDocument();
        MemoEdit* memo = editor.memo();
        memo->setText(page);
        // Checking goes on in the event loop, which qWaitFor keeps running; a plain sleep would
        // never see it finish.
        if (!QTest::qWaitFor([memo] { return upToDate(memo); }, 5000))
            return nullptr;
        return memo;
    }

private slots:
    // Qt Test calls this before each test function and each data row, so a word ignored or a
    // folder replaced in one test does not reach the next.
    void init() {
        // Each test with a checker of its own: nothing ignored yet.
        useDictionaryFolders(SpellChecker::systemDictionaryFolders());
    }

    void misspellingsAreUnderlinedAndNothingElseChanges() {
        EditorFixture editor;
        editor.newDocument();
        MemoEdit* memo = editor.memo();
        QVERIFY(memo->setText(QString::fromUtf8(kPage)));
        // Filling the memo is itself a change. Clearing the mark and noting the undo steps
        // afterwards means that whatever differs later comes from underlining.
        memo->document()->setModified(false);
        const int undoSteps = memo->document()->availableUndoSteps();
        const QString text = memo->text();
        QTRY_VERIFY(upToDate(memo));
        // The extra parentheses are needed because the comma between the two words would otherwise
        // split the macro's arguments.
        QCOMPARE(underlined(memo), (QStringList{"imer", "Gr&uuml;&szlig;se"}));
        QTRY_COMPARE(drawnUnderlines(memo), (QStringList{"imer", "Gr&uuml;&szlig;se"}));
        QCOMPARE(memo->text(), text);
        // Underlines are formats of the layout, not of the document. Were they set through the
        // document's text, they would add undo steps and mark the page as changed, so that closing
        // asks to save it.
        QCOMPARE(memo->document()->availableUndoSteps(), undoSteps);
        QVERIFY(!memo->document()->isModified());
        QVERIFY(!editor.main->CurrentDocument()->isWindowModified());
    }

    void typingMendsAndMakesMisspellings() {
        EditorFixture editor;
        MemoEdit* memo = documentWith(editor, "<P>Ein Hauss am See</P>");
        QVERIFY(memo);
        QCOMPARE(underlined(memo), QStringList{"Hauss"});
        // "Hauss" takes positions 7 to 11, so the cursor at 12 is right behind it and Backspace
        // leaves "Haus".
        memo->setSel(12, 0); // after "Hauss"
        QTest::keyClick(memo, Qt::Key_Backspace);
        QTRY_VERIFY(upToDate(memo));
        QCOMPARE(underlined(memo), QStringList());
        QTRY_COMPARE(drawnUnderlines(memo), QStringList());
        // The text is one character shorter now: "See" takes 15 to 17, and 18 is behind it. Typing
        // makes "Seen und Bergn", of which only the last word is wrong.
        memo->setSel(18, 0); // after "See"
        EditorFixture::type(memo, "n und Bergn");
        QTRY_VERIFY(upToDate(memo));
        QCOMPARE(underlined(memo), QStringList{"Bergn"});
        QTRY_COMPARE(drawnUnderlines(memo), QStringList{"Bergn"});
    }

    // Lines off screen get their underline when they come on screen.
    void linesFurtherDownAreUnderlinedWhenShown() {
        EditorFixture editor;
        QString page;
        for (int line = 0; line < 300; ++line)
            page += "<P>Ein Satz ohne Fehler.</P>\r\n";
        MemoEdit* memo = documentWith(editor, page + "<P>Am Ende ein Fehlr.</P>");
        QVERIFY(memo);
        // The word is known while its line is still far below the window, so checking covers the
        // whole page even though drawing does not.
        QCOMPARE(underlined(memo), QStringList{"Fehlr"});
        memo->moveCursor(QTextCursor::End);
        memo->ensureCursorVisible();
        QTRY_COMPARE(drawnUnderlines(memo), QStringList{"Fehlr"});
        // Typing at the start, off screen, moves the word; its mark goes along.
        memo->moveCursor(QTextCursor::Start);
        // The six characters move every position behind them, so the word kept from before must be
        // shifted by 6 or the mark would sit on the wrong letters.
        EditorFixture::type(memo, "Vorne ");
        QTRY_VERIFY(upToDate(memo));
        QCOMPARE(underlined(memo), QStringList{"Fehlr"});
        memo->moveCursor(QTextCursor::End);
        memo->ensureCursorVisible();
        QTRY_COMPARE(drawnUnderlines(memo), QStringList{"Fehlr"});
    }

    // A page past 32 KB (large documents allowed): the lines on screen are
    // underlined first, then the whole page.
    void largePageOnScreenFirst() {
        EditorFixture editor;
        // The page is about 200000 characters, far more than is allowed without this switch.
        editor.main->settings().setOn(Switch::LargeDocuments, true);
        editor.newDocument();
        MemoEdit* memo = editor.memo();
        QString page = "<P>Oben ein Fehlr.</P>\r\n";
        while (page.size() < 200000)
            page += "<P>Ein Satz ohne Fehler, der sich oft wiederholt.</P>\r\n";
        page += "<P>Unten ein Fehlerr.</P>";
        // What is underlined each time new marks are shown.
        QList<QStringList> shown;
        // Connected before the text is set, so the first round cannot be missed. The handler takes
        // down the words at that moment, as the list has grown by the time the test looks at it.
        connect(SpellingUnderline::of(memo), &SpellingUnderline::marksShown, this,
                [&shown, memo] { shown.append(underlined(memo)); });
        QVERIFY(memo->setText(page));
        QTRY_VERIFY(upToDate(memo));
        // Exactly two rounds: one for the lines on screen, one for the whole page. More would mean
        // needless repainting, and a single one that the reader waits for the whole page.
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown[0], QStringList{"Fehlr"});
        QCOMPARE(underlined(memo), (QStringList{"Fehlr", "Fehlerr"}));
        // Both words are known by now, but the last line is off screen and its mark is not drawn
        // before it is scrolled to.
        QCOMPARE(drawnUnderlines(memo), QStringList{"Fehlr"});
        memo->moveCursor(QTextCursor::End);
        memo->ensureCursorVisible();
        QTRY_COMPARE(drawnUnderlines(memo), (QStringList{"Fehlr", "Fehlerr"}));
    }

    void underlineWithoutSyntaxColoursAndSwitchedOff() {
        EditorFixture editor;
        MemoEdit* memo = documentWith(editor, QString::fromUtf8(kPage));
        QVERIFY(memo);
        Settings& settings = editor.main->settings();
        // Colours and underlines share the formats of a line, so switching the colours off must
        // not take the wavy lines with them.
        settings.setOn(Switch::Highlight, false);
        QTRY_COMPARE(drawnUnderlines(memo), (QStringList{"imer", "Gr&uuml;&szlig;se"}));
        settings.setOn(Switch::SpellAsYouType, false);
        QTRY_COMPARE(drawnUnderlines(memo), QStringList());
        // Switching off empties the list as well as the drawing. Otherwise a word no longer marked
        // could still be taken for misspelled.
        QCOMPARE(underlined(memo), QStringList());
        settings.setOn(Switch::SpellAsYouType, true);
        QTRY_VERIFY(upToDate(memo));
        QCOMPARE(drawnUnderlines(memo), (QStringList{"imer", "Gr&uuml;&szlig;se"}));
    }

    // Both files are given as bytes, because the point is what ends up on disk: the style of the
    // entities and the encoding must survive the replacement.
    void suggestionReplacesTheWordAsWritten_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("suggestion");
        QTest::addColumn<QByteArray>("saved");
        const QByteArray bom("\xEF\xBB\xBF");
        QTest::newRow("named entities") << QByteArray("<P>Gr&uuml;&szlig;se</P>")
                                        << QString::fromUtf8("Grüße")
                                        << QByteArray("<P>Gr&uuml;&szlig;e</P>");
        QTest::newRow("decimal entity") << QByteArray("<P>M&#228;dchn</P>")
                                        << QString::fromUtf8("Mädchen")
                                        << QByteArray("<P>M&#228;dchen</P>");
        QTest::newRow("hexadecimal entity") << QByteArray("<P>M&#xE4;dchn</P>")
                                            << QString::fromUtf8("Mädchen")
                                            << QByteArray("<P>M&#xE4;dchen</P>");
        // Without a byte order mark the page is in code page 1252 and ß is saved as the one byte
        // DF. In the next row the mark makes it UTF-8, where ß takes the two bytes C3 9F. The
        // literal is split because the "e" would count as a hexadecimal digit.
        QTest::newRow("code page 1252") << QByteArray("<P>Die Strase</P>")
                                        << QString::fromUtf8("Straße")
                                        << QByteArray("<P>Die Stra\xDF" "e</P>");
        QTest::newRow("UTF-8") << bom + "<P>Die Strase</P>" << QString::fromUtf8("Straße")
                               << bom + "<P>Die Stra\xC3\x9F" "e</P>";
    }

    void suggestionReplacesTheWordAsWritten() {
        QFETCH(QByteArray, file);
        QFETCH(QString, suggestion);
        QFETCH(QByteArray, saved);
        EditorFixture editor;
        const QString path = dir.filePath("vorschlag.htm");
        writeFile(path, file);
        TForm1* document = editor.open(path);
        MemoEdit* memo = document->Memo1;
        QTRY_VERIFY(upToDate(memo));
        QCOMPARE(SpellingUnderline::of(memo)->words().size(), 1);
        // A copy, because replacing the word changes the list it comes from.
        const PageWord word = SpellingUnderline::of(memo)->words().first();
        const QString before = memo->text();

        // The menu is built directly and never opened, so no popup has to be waited for. The test
        // owns it and deletes it at the end.
        std::unique_ptr<QMenu> menu(spellingMenu(memo, word, nullptr));
        QAction* chosen = nullptr;
        int offered = 0;
        // The menu has other entries too, so suggestions are told by their object name and not by
        // their place. An entry's text is the plain word, without entities.
        for (QAction* action : menu->actions())
            if (action->objectName() == "Suggestion") {
                ++offered;
                if (action->text() == suggestion)
                    chosen = action;
            }
        QVERIFY2(chosen, qPrintable(suggestion));
        QVERIFY(offered <= 8);
        chosen->trigger();
        const QString after = memo->text();
        QVERIFY(after != before);
        // The replacement must be one step for the user: a single undo brings back the old word
        // whole, not half of it.
        EditorFixture::verifyOneUndoStep(memo, before, after);
        QTRY_VERIFY(upToDate(memo));
        QCOMPARE(underlined(memo), QStringList());
        editor.choose("FileSaveItem");
        QCOMPARE(readFile(path), saved);
    }

    void ignoringAndThePersonalList() {
        EditorFixture editor;
        MemoEdit* first = documentWith(editor, "<P>Flitzomat und Tagwrighter</P>");
        // Two documents are open so that a choice made in the first has to reach the second.
        MemoEdit* second = documentWith(editor, "<P>Tagwrighter mit Flitzomat</P>");
        QVERIFY(first && second);
        QCOMPARE(underlined(second), (QStringList{"Tagwrighter", "Flitzomat"}));
        // Chooses an entry in the menu of the given word in the first document. It returns right
        // after the trigger, since the action changes the words the loop runs over. A word that is
        // not marked fails the test.
        const auto choose = [&](const char* action, const QString& word) {
            for (const PageWord& marked : SpellingUnderline::of(first)->words())
                if (marked.word == word) {
                    std::unique_ptr<QMenu> menu(spellingMenu(first, marked, nullptr));
                    menu->findChild<QAction*>(action)->trigger();
                    return;
                }
            QFAIL(qPrintable(word));
        };
        choose("IgnoreWord", "Flitzomat");
        // Both underlines have to be checked again, though the menu belonged to the first document
        // only.
        QTRY_VERIFY(upToDate(first) && upToDate(second));
        QCOMPARE(underlined(second), QStringList{"Tagwrighter"});
        choose("AddWord", "Tagwrighter");
        QTRY_VERIFY(upToDate(first) && upToDate(second));
        QCOMPARE(underlined(first), QStringList());
        QCOMPARE(underlined(second), QStringList());
        // Only the added word is written to the file; the ignored one is kept for this run alone.
        QCOMPARE(readFile(SpellChecker::personalListPath()), QByteArray("Tagwrighter\n"));
        QVERIFY(SpellChecker::personalListPath().startsWith(qEnvironmentVariable("XDG_DATA_HOME")));
        // The next run knows the added word, not the ignored one.
        useDictionaryFolders(SpellChecker::systemDictionaryFolders());
        MemoEdit* later = documentWith(editor, "<P>Tagwrighter und Flitzomat</P>");
        QVERIFY(later);
        QCOMPARE(underlined(later), QStringList{"Flitzomat"});
    }

    void rightClickOnAnUnderlinedWordShowsItsMenu() {
        EditorFixture editor;
        MemoEdit* memo = documentWith(editor, QString::fromUtf8(kPage));
        QVERIFY(memo);
        const PageWord word = SpellingUnderline::of(memo)->words().first();
        QTextCursor at(memo->document());
        // One behind the start puts the cursor between "i" and "m", so the click lands inside the
        // word and not on its edge, where it could count as beside it.
        at.setPosition(static_cast<int>(word.start) + 1);
        const QPoint point = memo->cursorRect(at).center();
        // The event carries the point twice, in the viewport and on the screen. Both must mean the
        // same place, as the first finds the word and the second can place the menu.
        QContextMenuEvent click(QContextMenuEvent::Mouse, point, memo->viewport()->mapToGlobal(point));
        QApplication::sendEvent(memo->viewport(), &click);
        QMenu* menu = nullptr;
        // The assignment is part of the condition, so each try asks for the popup again until
        // there is one. The second pair of parentheses marks it as intended.
        QTRY_VERIFY((menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())));
        QCOMPARE(menu->objectName(), QString("SpellingMenu"));
        QStringList texts;
        for (QAction* action : menu->actions())
            texts.append(action->text());
        QVERIFY2(texts.contains("immer"), qPrintable(texts.join(", ")));
        QVERIFY(texts.contains("Ignorieren"));
        QVERIFY(texts.contains(QString::fromUtf8("Zum Wörterbuch hinzufügen")));
        // Closed first, or the next search for an active popup could find this menu again.
        menu->close();
        // Elsewhere the text control's own menu.
        at.setPosition(memo->document()->toRawText().indexOf("Verein"));
        const QPoint elsewhere = memo->cursorRect(at).center();
        QContextMenuEvent other(QContextMenuEvent::Mouse, elsewhere,
                                memo->viewport()->mapToGlobal(elsewhere));
        QApplication::sendEvent(memo->viewport(), &other);
        QMenu* standard = nullptr;
        QTRY_VERIFY((standard = qobject_cast<QMenu*>(QApplication::activePopupWidget())));
        QVERIFY(standard->objectName() != "SpellingMenu");
        standard->close();
    }

    void savedBytesAreTheSameWithCheckingOnAndOff() {
        // The byte DF is ß in code page 1252 and is not valid UTF-8 here, so a save that changed
        // the encoding would show. "Strase" adds one more misspelling.
        const QByteArray file = QByteArray(kPage) + "\r\n<P>Stra\xDF" "e und Strase</P>";
        QByteArray saved[2];
        for (bool on : {true, false}) {
            EditorFixture editor;
            editor.main->settings().setOn(Switch::SpellAsYouType, on);
            const QString path = dir.filePath(on ? "an.htm" : "aus.htm");
            writeFile(path, file);
            TForm1* document = editor.open(path);
            // With checking switched off the underline must count as up to date too, with an empty
            // list; otherwise waiting for it would never end.
            QTRY_VERIFY(upToDate(document->Memo1));
            QCOMPARE(SpellingUnderline::of(document->Memo1)->words().isEmpty(), !on);
            QVERIFY(!document->isWindowModified());
            document->Memo1->moveCursor(QTextCursor::End);
            EditorFixture::type(document->Memo1, QString::fromUtf8(" Grüse"));
            QTRY_VERIFY(upToDate(document->Memo1));
            editor.choose("FileSaveItem");
            saved[on ? 0 : 1] = readFile(path);
        }
        QCOMPARE(saved[0], saved[1]);
        // The two files being equal is not enough, as both could be wrong in the same way. So the
        // bytes are also compared with the original plus the typed text, where ü is the one byte
        // FC.
        QCOMPARE(saved[0], file + " Gr\xFCse");
    }

    void commandListsEveryMisspelling() {
        EditorFixture editor;
        QAction* command = editor.menuItem("Rechtschreibungprfen1");
        QCOMPARE(command->text(), QString::fromUtf8("&Rechtschreibung prüfen"));
        // Right after "Seite &prüfen" and the separator before added commands.
        const QList<QAction*> search = editor.main->findChild<QMenu*>("Search1")->actions();
        const qsizetype at = search.indexOf(editor.menuItem("Seiteprfen1"));
        QVERIFY(at + 2 < search.size() && search[at + 1]->isSeparator());
        QCOMPARE(search[at + 2], command);
        // No document is open yet, so there is nothing to check and the command must not be
        // reachable.
        QVERIFY(!EditorFixture::reachable(command));
        MemoEdit* memo = documentWith(editor, QString::fromUtf8(kPage) + "\r\n<P>imer wieder</P>");
        QVERIFY(memo);
        QVERIFY(EditorFixture::reachable(command));
        editor.choose("Rechtschreibungprfen1");
        QVERIFY(editor.questions.boxes.isEmpty());
        auto* results = editor.main->findChild<CheckResults*>("CheckResults");
        QVERIFY(results && results->isVisible());
        QTreeWidget* list = results->list();
        QVERIFY2(results->heading()->text().endsWith(QString::fromUtf8("3 falsch geschriebene Wörter")),
                 qPrintable(results->heading()->text()));
        QCOMPARE(list->topLevelItemCount(), 3);
        // Joins the line, the column and the word of a row; both numbers count from 1. The
        // suggestions in column 3 are left out, as they depend on the dictionary installed.
        const auto row = [list](int i) {
            QStringList cells;
            for (int column = 0; column < 3; ++column)
                cells.append(list->topLevelItem(i)->text(column));
            return cells.join(' ');
        };
        QCOMPARE(row(0), QString("3 27 imer"));
        // When a word is written with entities, its reading comes first and the written form
        // follows in brackets, so it can be found in the source.
        QCOMPARE(row(1), QString::fromUtf8("4 14 Grüßse (Gr&uuml;&szlig;se)"));
        QCOMPARE(row(2), QString("7 4 imer"));
        QVERIFY2(list->topLevelItem(0)->text(3).contains("immer"),
                 qPrintable(list->topLevelItem(0)->text(3)));
        QCOMPARE(list->headerItem()->text(2), QString("Wort"));
        QCOMPARE(list->headerItem()->text(3), QString::fromUtf8("Vorschläge"));
        // Clears the selection, so what is selected afterwards can only come from the list.
        memo->setSel(0, 0);
        emit list->itemActivated(list->topLevelItem(1), 0);
        QCOMPARE(memo->selText(), QString("Gr&uuml;&szlig;se"));
        emit list->itemActivated(list->topLevelItem(2), 0);
        QCOMPARE(memo->selText(), QString("imer"));
        // "imer" stands on the page twice and the selected text alone would not tell which one was
        // meant; the position shows that row 2 leads to the last one.
        QCOMPARE(memo->selStart(), memo->text().lastIndexOf("imer"));
    }

    // A long page that takes longer than a moment tells how far the check
    // is, rising, while the window is painted; then the field is empty and
    // every misspelling is listed as without it.
    void commandShowsHowFarItIs_data() {
        // The column holds an index into the table of cases, so the struct need not be made known
        // to Qt's meta types.
        QTest::addColumn<int>("row");
        for (int i = 0; i < int(std::size(kProgressCases)); ++i)
            QTest::newRow(kProgressCases[i].name) << i;
    }
    void commandShowsHowFarItIs() {
        QFETCH(int, row);
        const ProgressCase& c = kProgressCases[row];
        EditorFixture editor;
        // Starts from the timing in force and changes two values, so the other short times of the
        // tests stay as they are.
        EditorTiming timing = editorTiming();
        timing.searchProgressMs = c.moment;
        timing.progressRepaintMs = c.repaint;
        setEditorTiming(timing);
        editor.main->settings().setOn(Switch::LargeDocuments, true);
        editor.newDocument();
        const RepeatedPage page(c.bytes);
        editor.memo()->setText(page.text);
        auto* field = editor.main->findChild<QLabel*>("Panel1");
        // Watches the field from before the command starts, as the texts are gone again when it
        // returns.
        PaintedTexts painted(field);
        // The command returns only when the check is done, so the results below are compared at
        // once, without waiting.
        editor.choose("Rechtschreibungprfen1");

        QVERIFY(editor.questions.boxes.isEmpty());
        if (c.shows > 0) {
            // Anchored at both ends, so any other text painted in the field during the check fails
            // the test.
            const QRegularExpression progress(QString::fromUtf8("^Prüfe Rechtschreibung\\.\\.\\. (\\d+) %$"));
            QList<int> percents;
            for (const QString& text : painted.texts) {
                const QRegularExpressionMatch match = progress.match(text);
                QVERIFY2(match.hasMatch(), qPrintable(text));
                percents.append(match.captured(1).toInt());
            }
            // A show may be painted more than once.
            const qsizetype shows = QSet<int>(percents.begin(), percents.end()).size();
            QVERIFY2(c.shows == 1 ? shows == 1 : shows >= 2, qPrintable(painted.texts.join(" | ")));
            QVERIFY2(std::is_sorted(percents.begin(), percents.end()),
                     qPrintable(painted.texts.join(" | ")));
            // The progress tells of work still going on, so 100 must not be shown; the field is
            // emptied at the end.
            QVERIFY(percents.last() < 100);
            QVERIFY(painted.allWhole);
        } else {
            QCOMPARE(painted.texts, QStringList());
        }
        QCOMPARE(field->text(), QString());

        QTreeWidget* list = editor.main->findChild<CheckResults*>("CheckResults")->list();
        // The list must be complete whether or not the progress was shown: one row for each part.
        QCOMPARE(list->topLevelItemCount(), page.parts);
        for (const int part : {0, page.parts / 2, page.parts - 1}) {
            const QTreeWidgetItem* item = list->topLevelItem(part);
            QCOMPARE(QString("%1 %2 %3").arg(item->text(0), item->text(1), item->text(2)),
                     QString("%1 27 imer").arg(part * RepeatedPage::kLinesPerPart + 1));
        }
    }

    void commandSaysWhichDictionaryIsMissing() {
        QTemporaryDir empty;
        // Takes the place of the folders set in init(), before the editor is made, so no
        // dictionary can be found.
        useDictionaryFolders({empty.path()});
        EditorFixture editor;
        MemoEdit* memo = documentWith(editor, "<P>Die Strase</P>");
        QVERIFY(memo);
        // Up to date with no words: typing goes on undisturbed, and only the command tells that
        // the dictionary is missing.
        QCOMPARE(underlined(memo), QStringList());
        // The answer has to be ready beforehand, because the command asks for it before it
        // returns.
        editor.questions.boxAnswers.push_back(BoxAnswer::Ok);
        editor.choose("Rechtschreibungprfen1");
        QCOMPARE(editor.questions.boxes.size(), 1);
        QVERIFY2(editor.questions.boxes[0].text.contains("hunspell-de-de"),
                 qPrintable(editor.questions.boxes[0].text));
        // The list may not exist yet or may be hidden. An empty list on show would look as if the
        // page had no mistakes.
        QVERIFY(!editor.main->findChild<CheckResults*>("CheckResults") ||
                !editor.main->findChild<CheckResults*>("CheckResults")->isVisible());
    }
};

// Windows, menus and painting are needed here, so this runs with the full widget application.
QTEST_MAIN(TestSpelling)
#include "tst_spelling.moc"
