// The "&Suchen" menu on the real forms: the find and replace dialogs, their
// buttons and keys, the messages and what they do to the current document.

#include "document_form.h"
#include "editor_fixture.h"
#include "memo_edit.h"
#include "memo_search.h"
#include "named_child.h"
#include "search_dialogs.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// The whole text of the box that follows a successful find. The tests compare it character for
// character, escaped quotes included. Because a hit is answered by a box too, a test that finds
// something must script one answer for it, just as for a miss.
const QString kFound = "Gefunden! - Bitte Dialog schließen und auf \"Abbrechen\" klicken, um das "
                       "Ergebnis sichtbar zu machen.";

// The message for a search text that fits whole. The fixed words take 23 characters, so with the
// cut at 255 this form holds for search texts up to 232 characters; tests with longer ones spell
// out the cut message themselves.
QString notFound(const QString& searchText) {
    return "Konnte \"" + searchText + "\" nicht finden.";
}

// The text goes in before the selection, since start and length are positions in that text.
// Without them the caret stands at 0, from where a downward search sees the whole document. A
// second call opens a second document beside the first.
MemoEdit* openDocument(EditorFixture& editor, const QString& text, qsizetype start = 0,
                       qsizetype length = 0) {
    // The new document comes first because editor.memo() is asked for the memo only afterwards,
    // and the test is to work in the document just made.
    editor.newDocument();
    MemoEdit* memo = editor.memo();
    memo->setText(text);
    memo->setSel(start, length);
    return memo;
}

// A click toggles a box, so it is sent only where the state differs from the one wanted. The
// result is therefore the same whatever an earlier step left in the dialog.
void setOptions(TSearchDialog* dialog, bool matchCase, bool wholeWord) {
    if (dialog->MatchCaseBox->isChecked() != matchCase)
        dialog->MatchCaseBox->click();
    if (dialog->WholeWordBox->isChecked() != wholeWord)
        dialog->WholeWordBox->click();
}

// The texts the user types into the replace dialog, opened from the menu.
TReplaceDialog* replaceDialog(EditorFixture& editor, const QString& searchText,
                              const QString& replacement) {
    // The dialog is opened before its fields are filled, so the texts set here are the ones in
    // force whatever opening does to them. setText replaces the old content, and an empty string
    // clears a field.
    editor.choose("Replace1");
    TReplaceDialog* dialog = editor.main->ReplaceDialog1;
    dialog->FindEdit->setText(searchText);
    dialog->ReplaceEdit->setText(replacement);
    return dialog;
}

// The texts in the order of the recorded boxes. Comparing the whole list checks the wording, the
// order and the number of boxes at once, so one box too many fails the test as well.
QStringList boxTexts(const ScriptedQuestions& questions) {
    QStringList texts;
    for (const MessageBoxRequest& box : questions.boxes)
        texts.append(box.text);
    return texts;
}

// A selection as a column of test data. Positions count characters of the memo's text, in which a
// line end is two, CR and LF: in "ab\r\ncd" the c is at 4. A length of 0 is a plain caret.
struct Selection {
    qsizetype start;
    qsizetype length;
};

} // namespace

// Lets QTest carry a Selection through QVariant in addColumn and QFETCH. The macro has to stand at
// global scope, hence behind the closed namespace, and before the first use as a column type.
Q_DECLARE_METATYPE(Selection)

class TestFindReplace : public QObject {
    Q_OBJECT
private slots:
    // An empty control name stands for the dialog itself, whose window title is then compared. The
    // ampersands belong to the expected texts: they mark the access keys, so a moved or lost key
    // fails here too.
    void dialogTexts_data() {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("text");
        const char* const both[] = {"FindDialog1", "ReplaceDialog1"};
        for (const char* dialog : both) {
            // A QString, because comparing the const char* with a literal would compare addresses,
            // and because the row names below are put together with +.
            const QString d = dialog;
            QTest::newRow(dialog) << d << QString()
                                  << QString(d == "FindDialog1" ? "Suchen" : "Ersetzen");
            // newRow copies the name it is given, so the temporary behind qPrintable only has to
            // last for this statement.
            QTest::newRow(qPrintable(d + " label")) << d << "FindLabel"
                                                    << "Suchen &nach:";
            QTest::newRow(qPrintable(d + " word")) << d << "WholeWordBox"
                                                   << "Nur &ganzes Wort";
            QTest::newRow(qPrintable(d + " case")) << d << "MatchCaseBox"
                                                   << "Groß-/&Kleinschreibung beachten";
            QTest::newRow(qPrintable(d + " next")) << d << "FindNextButton"
                                                   << "&Weitersuchen";
            QTest::newRow(qPrintable(d + " cancel")) << d << "CancelButton"
                                                     << "Abbrechen";
            QTest::newRow(qPrintable(d + " help")) << d << "HelpButton"
                                                   << "&Hilfe";
        }
        // From here on come the controls that just one of the dialogs has: the direction group for
        // finding, the replacement field and its two buttons for replacing.
        QTest::newRow("direction") << "FindDialog1"
                                   << "DirectionBox"
                                   << "Richtung";
        QTest::newRow("up") << "FindDialog1"
                            << "UpButton"
                            << "Nach &oben";
        QTest::newRow("down") << "FindDialog1"
                              << "DownButton"
                              << "Nach &unten";
        QTest::newRow("replace label") << "ReplaceDialog1"
                                       << "ReplaceLabel"
                                       << "Ersetzen &durch:";
        QTest::newRow("replace") << "ReplaceDialog1"
                                 << "ReplaceButton"
                                 << "&Ersetzen";
        QTest::newRow("replace all") << "ReplaceDialog1"
                                     << "ReplaceAllButton"
                                     << "&Alle ersetzen";
    }
    void dialogTexts() {
        QFETCH(QString, dialog);
        QFETCH(QString, control);
        QFETCH(QString, text);
        EditorFixture editor;
        auto* window = namedChild<QDialog>(*editor.main, qPrintable(dialog));
        QVERIFY(window);
        if (control.isEmpty()) {
            QCOMPARE(window->windowTitle(), text);
            return;
        }
        // The lookup is by object name and as a plain QObject, so labels, boxes, buttons and the
        // group go through the same code.
        QObject* child = window->findChild<QObject*>(control);
        QVERIFY(child);
        // A group box keeps its caption in the property "title", the other controls in "text".
        // Reading a property the control does not have would give an empty string, which no row
        // with a control name expects.
        const char* property = qobject_cast<QGroupBox*>(child) ? "title" : "text";
        QCOMPARE(child->property(property).toString(), text);
    }

    // Both dialogs exist as soon as the main form does, before any menu item is chosen. Other
    // tests rely on that when they fill a dialog they have not opened.
    void startingState() {
        EditorFixture editor;
        TFindDialog* find = editor.main->FindDialog1;
        TReplaceDialog* replace = editor.main->ReplaceDialog1;
        QVERIFY(find->DownButton->isChecked());
        QVERIFY(!find->UpButton->isChecked());
        // The list needs a single element type, so both pointers are cast to the common base
        // class.
        for (TSearchDialog* dialog :
             {static_cast<TSearchDialog*>(find), static_cast<TSearchDialog*>(replace)}) {
            QVERIFY(!dialog->isVisible());
            QVERIFY(!dialog->isModal());
            QVERIFY(!dialog->MatchCaseBox->isChecked());
            QVERIFY(!dialog->WholeWordBox->isChecked());
            QVERIFY(dialog->FindNextButton->isDefault());
            QVERIFY(dialog->findText().isEmpty());
        }
        // The replace dialog offers no choice of direction, so its options must say downward on
        // their own.
        QVERIFY(!replace->findChild<QRadioButton*>());
        QVERIFY(replace->options().down);
    }

    // Haus und Maus: the aus of Haus, then the one of Maus, then no more.
    void findAgainWithF3() {
        EditorFixture editor;
        MemoEdit* memo = openDocument(editor, "Haus und Maus");
        editor.choose("Find1");
        TFindDialog* dialog = editor.main->FindDialog1;
        QVERIFY(dialog->isVisible());
        QTest::keyClicks(dialog->FindEdit, "aus");
        // One answer for each of the three searches below: the two hits bring a box as well as the
        // miss.
        editor.questions.boxAnswers = {BoxAnswer::Ok, BoxAnswer::Ok, BoxAnswer::Ok};

        QTest::mouseClick(dialog->FindNextButton, Qt::LeftButton);
        QCOMPARE(memo->selStart(), qsizetype(1));
        QCOMPARE(memo->selLength(), qsizetype(3));
        // The search goes on behind the selection: the first hit covers 1 to 4, so the next one
        // from 4 on is at 10. Starting at 1 again would find the same aus a second time.
        editor.choose("FindNext1");
        QCOMPARE(memo->selStart(), qsizetype(10));
        QCOMPARE(memo->selLength(), qsizetype(3));
        // The selection now ends at 13, the end of the text. The search does not wrap round to the
        // first aus, and a miss leaves the old selection standing.
        editor.choose("FindNext1");
        QCOMPARE(memo->selStart(), qsizetype(10));
        QCOMPARE(memo->selLength(), qsizetype(3));

        QCOMPARE(boxTexts(editor.questions), QStringList({kFound, kFound, notFound("aus")}));
        // The boxes for a hit and for a miss differ in their text alone; caption, icon and buttons
        // are the same.
        for (const MessageBoxRequest& box : editor.questions.boxes) {
            QCOMPARE(box.caption, QString("Tagwright"));
            QCOMPARE(box.icon, BoxIcon::None);
            QCOMPARE(box.buttons, BoxButtons::Ok);
        }
        QVERIFY(editor.questions.unexpected.isEmpty());
    }

    // The options as the user sets them in the find dialog.
    void findWithOptions_data() {
        // The column found is the start of the expected hit. Its length needs no column, because a
        // hit is as long as the search text.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("searchText");
        QTest::addColumn<bool>("up");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<bool>("wholeWord");
        QTest::addColumn<int>("found"); // -1: not found
        // Both occurrences have a letter directly before them, H and M, so neither is a whole
        // word.
        QTest::newRow("whole word aus")
            << "Haus und Maus" << 0 << "aus" << false << false << true << -1;
        QTest::newRow("haus") << "Haus und Maus" << 0 << "haus" << false << false << false << 0;
        QTest::newRow("haus, match case")
            << "Haus und Maus" << 0 << "haus" << false << true << false << -1;
        QTest::newRow("whole word Haus")
            << "Haus und Maus" << 0 << "Haus" << false << false << true << 0;
        // The caret stands inside Haus. The aus there runs from 1 to 4 and so past the caret at 2;
        // upward, a hit has to lie wholly before the caret.
        QTest::newRow("up from two in")
            << "Haus und Maus" << 2 << "aus" << true << false << false << -1;
        // Upward from the end the nearest occurrence counts, the one at 10 and not the one at 1.
        QTest::newRow("up from the end")
            << "Haus und Maus" << 13 << "aus" << true << false << false << 10;
        // Ignoring case has to cover letters beyond ASCII: ä matches Ä. The position 7 counts
        // characters; in UTF-8 bytes the Ö at the start would shift it to 8.
        QTest::newRow("umlauts") << "Öl und Äpfel" << 0 << "äPFEL" << false << false << false << 7;
        QTest::newRow("umlauts, match case")
            << "Öl und Äpfel" << 0 << "äPFEL" << false << true << false << -1;
    }
    void findWithOptions() {
        QFETCH(QString, text);
        QFETCH(int, caret);
        QFETCH(QString, searchText);
        QFETCH(bool, up);
        QFETCH(bool, matchCase);
        QFETCH(bool, wholeWord);
        QFETCH(int, found);
        EditorFixture editor;
        MemoEdit* memo = openDocument(editor, text, caret);
        editor.choose("Find1");
        TFindDialog* dialog = editor.main->FindDialog1;
        dialog->FindEdit->setText(searchText);
        setOptions(dialog, matchCase, wholeWord);
        (up ? dialog->UpButton : dialog->DownButton)->click();
        // Exactly one box comes whether the text is found or not, so one answer serves every row.
        editor.questions.boxAnswers = {BoxAnswer::Ok};
        QTest::mouseClick(dialog->FindNextButton, Qt::LeftButton);
        QCOMPARE(boxTexts(editor.questions),
                 QStringList(found >= 0 ? kFound : notFound(searchText)));
        // After a miss the caret is where it was and nothing is selected. After a hit the
        // selection covers the occurrence, for "aus" from the end 10 with length 3.
        QCOMPARE(memo->selStart(), qsizetype(found >= 0 ? found : caret));
        QCOMPARE(memo->selLength(), qsizetype(found >= 0 ? searchText.size() : 0));
    }

    // The replace dialog's own find button searches with its own text and
    // options, downward, whatever the find dialog holds.
    void findNextOfTheReplaceDialog() {
        EditorFixture editor;
        MemoEdit* memo = openDocument(editor, "Haus und Maus", 13);
        // The find dialog gets another text and the other direction as a trap. Had its text been
        // used, the hit would be at 9; had its direction been used, nothing would be found above
        // the caret at 0.
        editor.main->FindDialog1->FindEdit->setText("Maus");
        editor.main->FindDialog1->UpButton->click();
        TReplaceDialog* dialog = replaceDialog(editor, "aus", "");
        // The caret goes to the start only after the dialog is open. From the 13 set at first, a
        // downward search would find nothing, so a hit at 1 shows that the caret is read when the
        // button is pressed.
        memo->setSel(0, 0);
        editor.questions.boxAnswers = {BoxAnswer::Ok};
        QTest::mouseClick(dialog->FindNextButton, Qt::LeftButton);
        QCOMPARE(boxTexts(editor.questions), QStringList(kFound));
        QCOMPARE(memo->selStart(), qsizetype(1));
        QCOMPARE(memo->text(), QString("Haus und Maus"));
    }

    // With nothing searched yet the search text is empty. The command still runs, although the
    // dialog's own button is disabled in that state: an empty text counts as not found, the
    // message shows empty quotes and the caret stays at 2.
    void f3BeforeAnySearch() {
        EditorFixture editor;
        MemoEdit* memo = openDocument(editor, "Haus", 2);
        editor.questions.boxAnswers = {BoxAnswer::Ok};
        editor.choose("FindNext1");
        QCOMPARE(boxTexts(editor.questions), QStringList(notFound("")));
        QCOMPARE(memo->selStart(), qsizetype(2));
    }

    // A long search text: the message is cut at 255 characters.
    void notFoundMessageIsCut() {
        EditorFixture editor;
        openDocument(editor, "Haus");
        editor.choose("Find1");
        // Of the 300 characters the search uses 255. A document of four characters cannot contain
        // them, so the miss is certain.
        editor.main->FindDialog1->FindEdit->setText(QString(300, 'x'));
        QCOMPARE(editor.main->FindDialog1->findText(), QString(255, 'x'));
        editor.questions.boxAnswers = {BoxAnswer::Ok};
        QTest::mouseClick(editor.main->FindDialog1->FindNextButton, Qt::LeftButton);
        // The words before the search text, with the opening quote, take 8 characters, which
        // leaves 247 of the 255 for the x. The closing quote and the rest of the sentence fall
        // away.
        QCOMPARE(boxTexts(editor.questions), QStringList("Konnte \"" + QString(247, 'x')));
    }

    // A replace-all that succeeds shows no box, so no answer is scripted. The caret ends behind
    // the last replacement, here at 5, the end of "b b b".
    void replaceAllWithoutMessage() {
        EditorFixture editor;
        MemoEdit* memo = openDocument(editor, "a a a");
        TReplaceDialog* dialog = replaceDialog(editor, "a", "b");
        QTest::mouseClick(dialog->ReplaceAllButton, Qt::LeftButton);
        QCOMPARE(memo->text(), QString("b b b"));
        QCOMPARE(memo->selStart(), qsizetype(5));
        QVERIFY(editor.questions.boxes.isEmpty());
    }

    // Without a selection the first press only selects; the second
    // replaces and, with nothing more ahead, says so.
    void replaceStepByStep() {
        EditorFixture editor;
        MemoEdit* memo = openDocument(editor, "x a x");
        TReplaceDialog* dialog = replaceDialog(editor, "a", "bb");
        editor.questions.boxAnswers = {BoxAnswer::Ok};
        // The empty selection does not equal "a", so nothing is replaced and the search selects
        // the a at 2. Unlike the find button, this one shows no box for a hit.
        QTest::mouseClick(dialog->ReplaceButton, Qt::LeftButton);
        QCOMPARE(memo->text(), QString("x a x"));
        QCOMPARE(memo->selStart(), qsizetype(2));
        QCOMPARE(memo->selLength(), qsizetype(1));
        QVERIFY(editor.questions.boxes.isEmpty());
        // Now the selection equals the search text. "bb" takes its place from 2 to 4, the search
        // goes on from 4, and what lies ahead, " x", holds no a.
        QTest::mouseClick(dialog->ReplaceButton, Qt::LeftButton);
        QCOMPARE(memo->text(), QString("x bb x"));
        QCOMPARE(memo->selStart(), qsizetype(4));
        QCOMPARE(memo->selLength(), qsizetype(0));
        QCOMPARE(boxTexts(editor.questions), QStringList(notFound("a")));
    }

    // What a replace does with a selection, and where it goes next.
    void replaceTheSelection_data() {
        // The test uses "haus" and "Heim" in every row. The column after is the selection once the
        // replace has also searched on, and notFound says whether that search ended with a
        // message.
        QTest::addColumn<QString>("text");
        QTest::addColumn<Selection>("selection");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<QString>("result");
        QTest::addColumn<Selection>("after");
        QTest::addColumn<bool>("notFound");
        // The selected HAUS is replaced although matching case is on: the comparison with the
        // selection ignores case. The search that follows does obey the option, passes over Haus
        // and reports a miss, so the caret stays behind Heim at 4.
        QTest::newRow("another case, match case on") << "HAUS und Haus" << Selection{0, 4} << true
                                                     << "Heim und Haus" << Selection{4, 0} << true;
        // The same start with the option off: the search behind Heim, from 4 on, now accepts Haus
        // and selects it at 9.
        QTest::newRow("another case, then the next") << "HAUS und Haus" << Selection{0, 4} << false
                                                     << "Heim und Haus" << Selection{9, 4} << false;
        // "Hausboot" begins with the search text but is longer, so it stays. The search starts
        // behind the whole selection, at 8, and selects the haus at 9.
        QTest::newRow("a selection that differs is kept")
            << "Hausboot haus" << Selection{0, 8} << false << "Hausboot haus" << Selection{9, 4}
            << false;
        // Nothing is replaced and nothing lies behind position 6, so besides the message the old
        // selection of all six characters remains.
        QTest::newRow("the selection's start alone is not enough")
            << "hausen" << Selection{0, 6} << false << "hausen" << Selection{0, 6} << true;
    }
    void replaceTheSelection() {
        QFETCH(QString, text);
        QFETCH(Selection, selection);
        QFETCH(bool, matchCase);
        QFETCH(QString, result);
        QFETCH(Selection, after);
        QFETCH(bool, notFound);
        EditorFixture editor;
        MemoEdit* memo = openDocument(editor, text, selection.start, selection.length);
        TReplaceDialog* dialog = replaceDialog(editor, "haus", "Heim");
        setOptions(dialog, matchCase, false);
        // The answer is there for the rows that end in a miss; in the others it stays unused.
        editor.questions.boxAnswers = {BoxAnswer::Ok};
        QTest::mouseClick(dialog->ReplaceButton, Qt::LeftButton);
        QCOMPARE(memo->text(), result);
        QCOMPARE(memo->selStart(), after.start);
        QCOMPARE(memo->selLength(), after.length);
        // The fetched bool notFound hides the function of the same name, so the function is called
        // with :: in front.
        QCOMPARE(boxTexts(editor.questions),
                 notFound ? QStringList(::notFound("haus")) : QStringList());
    }

    // A selection longer than the longest search text is never replaced
    // because its start equals the search text.
    void longSelectionIsComparedWhole() {
        EditorFixture editor;
        const QString text(300, 'a');
        MemoEdit* memo = openDocument(editor, text, 0, 300);
        // 255 is the longest search text a dialog gives, so a comparison limited to that length
        // would take the 300 selected letters for a match.
        TReplaceDialog* dialog = replaceDialog(editor, QString(255, 'a'), "b");
        editor.questions.boxAnswers = {BoxAnswer::Ok};
        QTest::mouseClick(dialog->ReplaceButton, Qt::LeftButton);
        QCOMPARE(memo->text(), text);
        // The selection reaches the end of the text, so the search behind it finds nothing. The
        // message is cut as for any long text: 8 characters and 247 letters.
        QCOMPARE(boxTexts(editor.questions), QStringList("Konnte \"" + QString(247, 'a')));
    }

    // Replace-all is one edit: one undo takes it back whole, and not the
    // typing before it.
    void replaceAllIsOneUndoStep() {
        EditorFixture editor;
        MemoEdit* memo = openDocument(editor, "");
        memo->setFocus();
        // The text is typed, not set, so that the undo history already has entries that the undo
        // below must leave in place.
        QTest::keyClicks(memo, "a a");
        QTest::keyClick(memo, Qt::Key_Return);
        QTest::keyClicks(memo, "a");
        // Typing left the caret at the end. Replace-all works from the caret on, so without this
        // step it would find nothing to replace.
        memo->setSel(0, 0);
        TReplaceDialog* dialog = replaceDialog(editor, "a", "bb");
        QTest::mouseClick(dialog->ReplaceAllButton, Qt::LeftButton);
        QCOMPARE(memo->text(), QString("bb bb\r\nbb"));
        // One undo has to bring back all three letters. If each replacement were a step of its
        // own, part of the bb would remain; if the edit were joined to the typing, typed text
        // would vanish too.
        memo->undo();
        QCOMPARE(memo->text(), QString("a a\r\na"));
        memo->redo();
        QCOMPARE(memo->text(), QString("bb bb\r\nbb"));
    }

    // Undo and redo of a replace-all: one step each way, the text back byte
    // for byte, the caret (without a selection) after undo behind the last
    // occurrence replaced, after redo behind its replacement, as after the
    // replace-all itself. Hits at the very start and end, several on a line
    // and on lines of their own, the text between them over line ends, a
    // selected occurrence, a caret after the first hits, line ends in the
    // replacement and in the search text.
    void undoAndRedoOfAReplaceAll_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Selection>("selection");
        QTest::addColumn<QString>("searchText");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<QString>("result");
        QTest::addColumn<qsizetype>("caretAfterUndo");
        QTest::addColumn<qsizetype>("caretAfterRedo");
        // Four occurrences in three spellings, at 0, 8, 19 and 35, in 40 characters. The expected
        // carets follow from that: replacing all four five-letter words by "Feld" gives 40 - 4 =
        // 36.
        const QString lines = "Zelle a zelle\r\n\r\nb ZELLE c\r\nkeine\r\nZelle";
        QTest::newRow("start and end")
            << lines << Selection{0, 0} << "zelle"
            << "Feld"
            << "Feld a Feld\r\n\r\nb Feld c\r\nkeine\r\nFeld" << lines.size() << qsizetype(36);
        // Each replacement is 8 characters longer than the word, so the caret ends at 40 + 4 * 8 =
        // 72.
        QTest::newRow("longer") << lines << Selection{0, 0} << "zelle"
                                << "Tabellenzelle"
                                << "Tabellenzelle a Tabellenzelle\r\n\r\nb Tabellenzelle "
                                   "c\r\nkeine\r\nTabellenzelle"
                                << lines.size() << qsizetype(72);
        // An empty replacement deletes the four words: 40 - 20 = 20. The line ends around them
        // must survive.
        QTest::newRow("by nothing") << lines << Selection{0, 0} << "zelle"
                                    << ""
                                    << " a \r\n\r\nb  c\r\nkeine\r\n"
                                    << lines.size() << qsizetype(20);
        // Position 15 is the start of the empty second line. The two occurrences before it stay,
        // two become shorter by one character, and the text ends at 38.
        QTest::newRow("caret after the first line")
            << lines << Selection{15, 0} << "zelle"
            << "Feld"
            << "Zelle a zelle\r\n\r\nb Feld c\r\nkeine\r\nFeld" << lines.size() << qsizetype(38);
        // A selected occurrence is itself replaced: the work begins at the start of the selection,
        // 8, not behind it. The first word stays and three change, which gives 37.
        QTest::newRow("selected occurrence in the middle")
            << lines << Selection{8, 5} << "zelle"
            << "Feld"
            << "Zelle a Feld\r\n\r\nb Feld c\r\nkeine\r\nFeld" << lines.size() << qsizetype(37);
        // The caret belongs behind the occurrence, at 5, and not at the end of the text, which is
        // 6. With c and x equally long it is the same after undo and redo.
        QTest::newRow("one occurrence") << "ab\r\ncd" << Selection{0, 0} << "c"
                                        << "x"
                                        << "ab\r\nxd" << qsizetype(5) << qsizetype(5);
        // The replacement is four characters long with its line end. Three of them for three
        // single letters turn 6 characters into 6 - 3 + 12 = 15.
        QTest::newRow("line ends in the replacement")
            << "a a\r\na" << Selection{0, 0} << "a"
            << "x\r\ny"
            << "x\r\ny x\r\ny\r\nx\r\ny" << qsizetype(6) << qsizetype(15);
        // The bare LF in the search text matches the CR LF of the document. The second occurrence
        // covers 5 to 9, hence the 9 after undo; after redo its replacement ends at 3.
        QTest::newRow("line ends in the search text")
            << "a\r\nb a\r\nb\r\nc" << Selection{0, 0} << "a\nb"
            << "c"
            << "c c\r\nc" << qsizetype(9) << qsizetype(3);
    }
    void undoAndRedoOfAReplaceAll() {
        QFETCH(QString, text);
        QFETCH(Selection, selection);
        QFETCH(QString, searchText);
        QFETCH(QString, replacement);
        QFETCH(QString, result);
        QFETCH(qsizetype, caretAfterUndo);
        QFETCH(qsizetype, caretAfterRedo);
        EditorFixture editor;
        MemoEdit* memo = openDocument(editor, text, selection.start, selection.length);
        TReplaceDialog* dialog = replaceDialog(editor, searchText, replacement);
        QTest::mouseClick(dialog->ReplaceAllButton, Qt::LeftButton);
        QCOMPARE(memo->text(), result);
        QCOMPARE(memo->selStart(), caretAfterRedo);
        QCOMPARE(memo->selLength(), qsizetype(0));
        memo->undo();
        QCOMPARE(memo->text(), text);
        QCOMPARE(memo->selStart(), caretAfterUndo);
        QCOMPARE(memo->selLength(), qsizetype(0));
        // Nothing is left to undo: the whole replace-all was a single step, and setting the text
        // when the document was opened left none behind.
        QVERIFY(!memo->document()->isUndoAvailable());
        memo->redo();
        QCOMPARE(memo->text(), result);
        QCOMPARE(memo->selStart(), caretAfterRedo);
        QCOMPARE(memo->selLength(), qsizetype(0));
        QVERIFY(!memo->document()->isRedoAvailable());
        // A second undo after the redo has to land in the same state as the first, so the redo
        // must not have changed what the step remembers.
        memo->undo();
        QCOMPARE(memo->text(), text);
        QCOMPARE(memo->selStart(), caretAfterUndo);
    }

    // A full document: "a" by "aa" would pass the limit and is refused
    // whole; "a" by "b" keeps the size and is done.
    void replaceAllOnAFullDocument_data() {
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<bool>("done");
        QTest::newRow("longer") << "aa" << false;
        QTest::newRow("as long") << "b" << true;
        QTest::newRow("shorter") << "" << true;
    }
    void replaceAllOnAFullDocument() {
        QFETCH(QString, replacement);
        QFETCH(bool, done);
        EditorFixture editor;
        // 16379 times two characters fill the document to the last byte, which the comparison with
        // MaxBytes below confirms. Should the limit change, that check fails first and not the
        // ones that build on it.
        const QString full = QString("a ").repeated(16379);
        // The caret at 4 leaves the first two letters out of the replace-all, so 16377 of them are
        // affected.
        MemoEdit* memo = openDocument(editor, full, 4);
        QCOMPARE(memo->byteLength(), MemoEdit::MaxBytes);
        TReplaceDialog* dialog = replaceDialog(editor, "a", replacement);
        QTest::mouseClick(dialog->ReplaceAllButton, Qt::LeftButton);
        if (done) {
            QCOMPARE(memo->text(), "a a " + QString(replacement + ' ').repeated(16377));
        } else {
            QCOMPARE(memo->text(), full);
            QCOMPARE(memo->selStart(), qsizetype(4));
            // The refusal also leaves no trace in the undo history. The replacements may not be
            // made first and taken back afterwards as ordinary edits.
            QVERIFY(!memo->document()->isUndoAvailable());
        }
        QVERIFY(editor.questions.boxes.isEmpty());
    }

    // A line break pasted into a field is a line end of the document: it
    // finds one, and it counts two bytes against the limit.
    void lineBreaksInTheTexts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("searchText");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<QString>("result");
        QTest::newRow("in the replacement") << "a a"
                                            << "a"
                                            << "x\ny"
                                            << "x\r\ny x\r\ny";
        QTest::newRow("in the search text") << "a\r\nb a"
                                            << "a\nb"
                                            << "c"
                                            << "c a";
        // 5 characters and MaxBytes - 7 spaces leave two bytes free. Each a turned into CR LF
        // needs one byte more, three in all, so the result would be one byte too long. Counted as
        // a single byte, the line break would wrongly seem to fit.
        const QString nearlyFull = "a a a" + QString(MemoEdit::MaxBytes - 7, ' ');
        QTest::newRow("past the limit") << nearlyFull << "a"
                                        << "\n"
                                        << nearlyFull;
        // Again two bytes are free, but with two letters to replace the result is exactly MaxBytes
        // long, which is still allowed.
        const QString lessFull = "a a" + QString(MemoEdit::MaxBytes - 5, ' ');
        QTest::newRow("up to the limit") << lessFull << "a"
                                         << "\n"
                                         << QString(lessFull).replace("a", "\r\n");
    }
    void lineBreaksInTheTexts() {
        QFETCH(QString, text);
        QFETCH(QString, searchText);
        QFETCH(QString, replacement);
        QFETCH(QString, result);
        EditorFixture editor;
        MemoEdit* memo = openDocument(editor, text);
        TReplaceDialog* dialog = replaceDialog(editor, searchText, replacement);
        QTest::mouseClick(dialog->ReplaceAllButton, Qt::LeftButton);
        QCOMPARE(memo->text(), result);
        // The limit must hold in every row, including the one that fills the document up to it.
        QVERIFY(memo->byteLength() <= MemoEdit::MaxBytes);
    }

    // The search in a document finds, from every caret and selection, what
    // the search through its text with CR LF line ends finds: patterns with
    // and without line ends, upper and lower case, whole words beside line
    // ends, upward and downward.
    void documentSearchFindsWhatTheTextSearchFinds_data() {
        QTest::addColumn<QString>("pattern");
        // Some patterns hold just half of a line end, such as "\r" or "\nw", where a search on the
        // document's own lines could easily differ from one on the text. In the row names CR and
        // LF are written out, as they would be invisible there.
        for (const char* pattern : {"tür", "TÜR", "wort", "ort", "ÿ", "x", " ", "\r\n", "\n",
                                    "\r", "r\r\nä", "r\r", "\nw"})
            QTest::newRow(QByteArray(pattern).replace("\r", "CR").replace("\n", "LF"))
                << QString::fromUtf8(pattern);
    }
    void documentSearchFindsWhatTheTextSearchFinds() {
        QFETCH(QString, pattern);
        EditorFixture editor;
        // The text mixes CR LF with a lone CR and a lone LF, and has an empty line, words beside
        // line ends and letters whose upper and lower case lie outside ASCII.
        MemoEdit* memo = openDocument(editor, "Größe der Tür\r\nÄrger, tür TÜR\r\n\r\n"
                                              "wort\rWort wort2 ÿ Ÿ\nx");
        // The text is read back and not taken from the literal, since the memo turns the lone CR
        // and LF into CR LF. The positions below refer to this form, and the next line makes sure
        // of it.
        const QString text = memo->text();
        QVERIFY(text.contains("\r\n\r\nwort\r\nWort"));
        int found = 0;
        // The eight values run through every on and off combination of the three options. Bit 0 is
        // read inverted, the other two as they are.
        for (const int flags : {0, 1, 2, 3, 4, 5, 6, 7}) {
            const SearchOptions options{(flags & 1) == 0, (flags & 2) != 0, (flags & 4) != 0};
            // The bound is inclusive, so the caret behind the last character is tried as well.
            for (qsizetype start = 0; start <= text.size(); ++start) {
                for (const qsizetype length : {0, 3}) {
                    memo->setSel(start, length);
                    // Read back from the memo, because it need not take the wanted selection as
                    // given: one of three characters near the end of the text runs past it, and
                    // one may begin within a line end.
                    TextSelection expected{memo->selStart(), memo->selLength()};
                    const TextSelection from = expected;
                    // This overload changes the selection passed to it into its result, so the
                    // starting point is kept in from.
                    const bool expectedFound = SearchMemo(text, expected, pattern, options);
                    // Half a line end cannot be selected: the document
                    // selects what it can of it.
                    memo->setSel(expected.start, expected.length);
                    // The expected selection takes the same way through the memo as the real one,
                    // so that both are adjusted alike before they are compared.
                    expected = {memo->selStart(), memo->selLength()};
                    // Adjusting the expected result moved the memo's selection. It has to go back
                    // to the starting point, or the search below would begin at the hit.
                    memo->setSel(from.start, from.length);
                    const bool wasFound = SearchMemo(*memo, pattern, options);
                    const TextSelection got{memo->selStart(), memo->selLength()};
                    // Names the options and the selection of this pass, since the row name alone
                    // would not tell which of the many combinations failed. It is a named variable
                    // so that the pointer from constData stays valid.
                    const QByteArray where =
                        QString("options %1, from %2 (%3)").arg(flags).arg(start).arg(length).toUtf8();
                    QVERIFY2(wasFound == expectedFound, where.constData());
                    // Compared after a miss too: then both searches have to leave the same
                    // selection behind.
                    QVERIFY2(got == expected, where.constData());
                    found += wasFound;
                }
            }
        }
        // Guards against an empty success: if a pattern were found by neither search from
        // anywhere, all comparisons would agree and prove little. Each pattern has to be found at
        // least once.
        QVERIFY(found > 0);
    }

    void replaceThatWouldNotFitIsRefused() {
        EditorFixture editor;
        const QString full = QString("a ").repeated(16379);
        // The first a is selected, so the button would replace it at once and not search first.
        // The document is full, and "aa" would need one byte more.
        MemoEdit* memo = openDocument(editor, full, 0, 1);
        TReplaceDialog* dialog = replaceDialog(editor, "a", "aa");
        QTest::mouseClick(dialog->ReplaceButton, Qt::LeftButton);
        QCOMPARE(memo->text(), full);
        // The selection stays on the refused letter. Had the command searched on, it would have
        // moved to the next a at 2.
        QCOMPARE(memo->selStart(), qsizetype(0));
        QCOMPARE(memo->selLength(), qsizetype(1));
        QVERIFY(editor.questions.boxes.isEmpty());
    }

    // With two documents and a dialog holding the focus, the commands act
    // on the current document and leave the other alone.
    void actsOnTheCurrentDocumentWhileTheDialogHasTheFocus_data() {
        QTest::addColumn<bool>("replace");
        QTest::newRow("find") << false;
        QTest::newRow("replace all") << true;
    }
    void actsOnTheCurrentDocumentWhileTheDialogHasTheFocus() {
        QFETCH(bool, replace);
        EditorFixture editor;
        // The two texts hold Maus at different places, 9 and 0, so a search in the wrong document
        // shows in the position.
        openDocument(editor, "Haus und Maus");
        openDocument(editor, "Maus und Haus");
        TSearchDialog* dialog =
            replace ? static_cast<TSearchDialog*>(replaceDialog(editor, "Maus", "Ratte"))
                    : static_cast<TSearchDialog*>(editor.main->FindDialog1);
        // The replace dialog was already opened by replaceDialog; the find dialog still has to be
        // opened from the menu.
        if (!replace) {
            editor.choose("Find1");
            dialog->FindEdit->setText("Maus");
        }
        // Activation comes from the window system with a delay, so it is waited for. The keys
        // below are meant for a dialog that really holds the focus.
        QTRY_COMPARE(QApplication::activeWindow(), dialog);
        QCOMPARE(QApplication::focusWidget(), dialog->FindEdit);

        TForm1* current = editor.main->CurrentDocument();
        QVERIFY(current);
        const QString before = current->Memo1->text();
        editor.questions.boxAnswers = {BoxAnswer::Ok};
        // There are just two documents, so the one that is not the first is the last. Which of
        // them is current is asked, not assumed.
        auto* other = editor.main->documents().first() == current
                          ? editor.main->documents().last()
                          : editor.main->documents().first();
        const QString otherText = other->Memo1->text();
        // Both ways go through the keyboard: Alt+A is the access key in "&Alle ersetzen", and
        // Return in the field presses the default button, which searches.
        if (replace)
            QTest::keyClick(dialog->FindEdit, Qt::Key_A, Qt::AltModifier);
        else
            QTest::keyClick(dialog->FindEdit, Qt::Key_Return);

        QCOMPARE(editor.main->CurrentDocument(), current);
        if (replace) {
            // An access key clicks its button after a short flash.
            QTRY_COMPARE(current->Memo1->text(), QString(before).replace("Maus", "Ratte"));
        } else {
            QCOMPARE(current->Memo1->selStart(), before.indexOf("Maus"));
            QCOMPARE(current->Memo1->selLength(), qsizetype(4));
        }
        QCOMPARE(other->Memo1->text(), otherText);
        // The caret of the other document is still at the start, where openDocument put it: it was
        // not searched either.
        QCOMPARE(other->Memo1->selStart(), qsizetype(0));
        QCOMPARE(other->Memo1->selLength(), qsizetype(0));
    }

    // F3 searches again while either dialog has the focus.
    void f3InADialog_data() {
        QTest::addColumn<QString>("menuItem");
        QTest::newRow("find dialog") << "Find1";
        QTest::newRow("replace dialog") << "Replace1";
    }
    void f3InADialog() {
        QFETCH(QString, menuItem);
        EditorFixture editor;
        MemoEdit* memo = openDocument(editor, "Haus und Maus");
        // The text goes into the find dialog in both rows. In the second, F3 is pressed in the
        // replace dialog, whose own field this test leaves alone, and Maus must still be found at
        // 9.
        editor.main->FindDialog1->FindEdit->setText("Maus");
        editor.choose(qPrintable(menuItem));
        QTRY_VERIFY(qobject_cast<TSearchDialog*>(QApplication::activeWindow()));
        QWidget* dialog = QApplication::activeWindow();
        editor.questions.boxAnswers = {BoxAnswer::Ok};
        // The key is sent to the dialog and not chosen from the menu, because the shortcut has to
        // work while the main window is not the active one.
        QTest::keyClick(dialog, Qt::Key_F3);
        QCOMPARE(boxTexts(editor.questions), QStringList(kFound));
        QCOMPARE(memo->selStart(), qsizetype(9));
    }

    void escapeCloses() {
        EditorFixture editor;
        openDocument(editor, "Haus");
        for (const char* item : {"Find1", "Replace1"}) {
            editor.choose(item);
            // The wait makes sure the dialog is active before the key is sent. The second round
            // checks the other dialog in the same way, after the first has closed.
            QTRY_VERIFY(qobject_cast<TSearchDialog*>(QApplication::activeWindow()));
            auto* dialog = qobject_cast<TSearchDialog*>(QApplication::activeWindow());
            QTest::keyClick(dialog->FindEdit, Qt::Key_Escape);
            QVERIFY(!dialog->isVisible());
        }
        QVERIFY(editor.questions.boxes.isEmpty());
    }

    // Closing the dialog gives the current document the focus back, so its
    // found text shows as selected; a document shown as an icon comes back
    // to its window first.
    void foundTextShowsAfterTheDialogCloses_data() {
        QTest::addColumn<bool>("minimised");
        QTest::newRow("document window") << false;
        QTest::newRow("document icon") << true;
    }
    void foundTextShowsAfterTheDialogCloses() {
        QFETCH(bool, minimised);
        EditorFixture editor;
        MemoEdit* memo = openDocument(editor, "Haus und Maus");
        TForm1* document = editor.main->CurrentDocument();
        // The document is turned into an icon before the search, so the search itself also has to
        // work on a minimised document.
        if (minimised) {
            document->showMinimized();
            QTRY_VERIFY(document->isMinimized());
        }
        editor.choose("Find1");
        TFindDialog* dialog = editor.main->FindDialog1;
        dialog->FindEdit->setText("Maus");
        editor.questions.boxAnswers = {BoxAnswer::Ok};
        QTest::mouseClick(dialog->FindNextButton, Qt::LeftButton);
        // Just what the found message tells the user to do: "Abbrechen" closes the dialog without
        // giving up the selection.
        QTest::mouseClick(dialog->CancelButton, Qt::LeftButton);
        QVERIFY(!dialog->isVisible());
        // Window and focus change with a delay after the dialog closes, so both are waited for
        // before the remaining state is checked at once.
        QTRY_COMPARE(QApplication::activeWindow(), editor.main.get());
        QTRY_COMPARE(QApplication::focusWidget(), memo);
        QVERIFY(!document->isMinimized());
        QVERIFY(memo->isVisible());
        QCOMPARE(memo->selText(), QString("Maus"));
    }

    // Both dialogs keep what was left in them; opening an open one brings it
    // to the front.
    void dialogsKeepTheirTexts() {
        EditorFixture editor;
        openDocument(editor, "Haus");
        TReplaceDialog* replace = replaceDialog(editor, "alt", "neu");
        setOptions(replace, true, true);
        // reject only hides the dialog. The object lives on with its fields, which is why the same
        // pointer is used again below.
        replace->reject();
        editor.choose("Find1");
        TFindDialog* find = editor.main->FindDialog1;
        find->FindEdit->setText("suche");
        find->UpButton->click();
        // The two dialogs get different settings, match case on in one and off in the other, so a
        // state shared between them would show.
        setOptions(find, false, true);
        find->reject();

        editor.choose("Replace1");
        QCOMPARE(replace->findText(), QString("alt"));
        QCOMPARE(replace->replaceText(), QString("neu"));
        QVERIFY(replace->MatchCaseBox->isChecked() && replace->WholeWordBox->isChecked());
        editor.choose("Find1");
        QCOMPARE(find->findText(), QString("suche"));
        QVERIFY(find->UpButton->isChecked() && find->WholeWordBox->isChecked());
        QVERIFY(!find->MatchCaseBox->isChecked());
        QTRY_COMPARE(QApplication::activeWindow(), find);

        // Puts the main window in front while the find dialog stays open. Choosing the menu item
        // again then has to bring that dialog forward, not merely leave it visible.
        editor.main->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), editor.main.get());
        editor.choose("Find1");
        QTRY_COMPARE(QApplication::activeWindow(), find);
        QVERIFY(find->isVisible() && replace->isVisible());
        // Opening it several times must show the one dialog again and not create another.
        QCOMPARE(editor.main->findChildren<TFindDialog*>().size(), 1);
    }

    // Tab leads from the search text to the replacement text, then to the
    // options and the buttons.
    void tabOrder_data() {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QStringList>("order");
        // Tab enters the direction group once; the arrow keys move in it.
        QTest::newRow("find") << "FindDialog1"
                              << QStringList{"FindEdit",  "WholeWordBox",   "MatchCaseBox",
                                             "UpButton",  "FindNextButton", "CancelButton",
                                             "HelpButton"};
        QTest::newRow("replace") << "ReplaceDialog1"
                                 << QStringList{
                                        "FindEdit",         "ReplaceEdit",    "WholeWordBox",
                                        "MatchCaseBox",     "FindNextButton", "ReplaceButton",
                                        "ReplaceAllButton", "CancelButton",   "HelpButton"};
    }
    void tabOrder() {
        QFETCH(QString, dialog);
        QFETCH(QStringList, order);
        EditorFixture editor;
        openDocument(editor, "Haus");
        editor.choose(dialog == "FindDialog1" ? "Find1" : "Replace1");
        auto* window = editor.main->findChild<TSearchDialog*>(dialog);
        // With an empty search text the find and replace buttons are disabled, and Tab passes over
        // disabled controls, so the order would come out too short.
        window->FindEdit->setText("H");
        QTRY_COMPARE(QApplication::activeWindow(), window);
        QStringList visited;
        for (qsizetype i = 0; i < order.size(); ++i) {
            // The name is noted before Tab is sent, so the list begins with the control that has
            // the focus when the dialog opens.
            visited.append(QApplication::focusWidget()->objectName());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(visited, order);
        // After as many Tabs as there are controls the focus is back at the start: the ring is
        // closed, and no further control is in it.
        QCOMPARE(QApplication::focusWidget(), window->FindEdit);
    }

    void searchButtonsNeedASearchText() {
        EditorFixture editor;
        openDocument(editor, "Haus");
        // A replacement text alone must not enable anything; it is the search text that counts.
        TReplaceDialog* replace = replaceDialog(editor, "", "x");
        const QList<QPushButton*> buttons = {replace->FindNextButton, replace->ReplaceButton,
                                             replace->ReplaceAllButton,
                                             editor.main->FindDialog1->FindNextButton};
        for (QPushButton* button : buttons)
            QVERIFY(!button->isEnabled());
        replace->FindEdit->setText("H");
        // Each dialog watches its own field, so the find dialog needs a text of its own. It is not
        // opened here, yet its button has to follow the field.
        editor.main->FindDialog1->FindEdit->setText("H");
        for (QPushButton* button : buttons)
            QVERIFY(button->isEnabled());
        QVERIFY(replace->CancelButton->isEnabled() && replace->HelpButton->isEnabled());
    }

    void findEnablesFindNext() {
        EditorFixture editor;
        openDocument(editor, "Haus");
        QAction* findNext = editor.menuItem("FindNext1");
        QVERIFY(findNext->isEnabled());
        // The item is enabled from the start, so it is switched off by hand. Otherwise the last
        // check would pass even if opening the find dialog did nothing to it.
        findNext->setEnabled(false);
        editor.choose("Find1");
        QVERIFY(findNext->isEnabled());
    }

    // Each dialog's help shows its own topic.
    void helpButtons_data() {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("keyword");
        QTest::newRow("find") << "FindDialog1"
                              << "suchen";
        QTest::newRow("replace") << "ReplaceDialog1"
                                 << "ersetzen";
    }
    void helpButtons() {
        QFETCH(QString, dialog);
        QFETCH(QString, keyword);
        EditorFixture editor;
        auto* window = namedChild<TSearchDialog>(*editor.main, qPrintable(dialog));
        // The dialog is not opened from the menu first; the help request does not depend on an
        // earlier search or an open dialog.
        QTest::mouseClick(window->HelpButton, Qt::LeftButton);
        // Two calls in this order and no others. Only the keyword in the second differs between
        // the dialogs: for the find dialog it reads 102 JumpID("","suchen").
        QCOMPARE(editor.help.calls,
                 QStringList({"3 ", "102 JumpID(\"\",\"" + keyword + "\")"}));
    }
};

// Supplies main with a QApplication, which the real forms need, and runs the private slots. A slot
// whose name ends in _data is not a test itself but fills the table for the slot of the same name
// without that ending, so the two have to be renamed together.
QTEST_MAIN(TestFindReplace)
#include "tst_find_replace.moc"
