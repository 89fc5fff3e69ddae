// The table builder: the pieces it inserts, its controls and what it keeps
// between showings.

#include "document_form.h"
#include "editor_fixture.h"
#include "inserted_pieces.h"
#include "memo_edit.h"
#include "spin_edit.h"
#include "string_grid.h"
#include "table_builder.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>

namespace {

using Preparation = std::function<void(TForm8*)>;

// Whatever is neither "oben" nor "unten" selects the third button, the one for no caption. Tests
// write "nicht" for it, but a misspelled placement would end up there too.
QRadioButton* placementButton(TForm8* form, const QString& placement) {
    if (placement == "oben")
        return form->RadioButton1;
    if (placement == "unten")
        return form->RadioButton2;
    return form->RadioButton3;
}

// Fills in the counts, cells row by row, border, placement and title.
Preparation layout(int rows, int columns, int border, const QString& placement,
                   const QString& title, const QStringList& cells = {}) {
    // Everything is captured by value, because the returned function runs only once the dialog is
    // showing, long after the arguments of layout() are gone.
    return [=](TForm8* form) {
        // The counts come before the cells, since the grid takes its size from them.
        form->SpinEdit1->setValue(rows);
        form->SpinEdit2->setValue(columns);
        form->SpinEdit3->setValue(border);
        placementButton(form, placement)->setChecked(true);
        form->Edit1->setText(title);
        // The list index turns into column i % columns and row i / columns, and setCell() takes
        // the column first. With two columns, index 3 goes to column 1, row 1. An empty list
        // leaves the cells as they were, and columns must not be 0 when there are cells.
        for (int i = 0; i < cells.size(); ++i)
            form->StringGrid1->setCell(i % columns, i / columns, cells[i]);
    };
}

// Answers the next showing of the table builder: prepares it, then closes it
// with the given action.
void answerTableBuilder(EditorFixture& editor, Preparation prepare,
                        std::function<void(TForm8*)> close) {
    // Both functions are copied into the queued callback, which runs when the dialog is opened
    // later. The close function has to end the dialog, since result() is read right after it.
    editor.questions.dialogAnswers.push_back([prepare, close](QDialog* dialog) {
        auto* form = qobject_cast<TForm8*>(dialog);
        // A dialog of another type is answered with Rejected, without preparing anything.
        if (!form)
            return int(QDialog::Rejected);
        prepare(form);
        close(form);
        return form->result();
    });
}

void pressOk(TForm8* form) {
    QTest::mouseClick(form->BitBtn1, Qt::LeftButton);
}

// Opens the table builder through "&Tabelle...", prepares it and presses OK.
void insertTable(EditorFixture& editor, Preparation prepare) {
    // The answer must be queued before the menu item opens the dialog. When choose() returns, the
    // dialog has been closed and the table inserted or refused, so callers can check the document
    // straight away.
    answerTableBuilder(editor, prepare, pressOk);
    editor.choose("Tabelle1");
}

// Sets up a new document holding both texts, with the caret where they meet, so that an inserted
// table lands between them. The document keeps ownership of the returned memo.
MemoEdit* documentWithCaretBetween(EditorFixture& editor, const QString& before,
                                   const QString& after) {
    MemoEdit* memo = editor.newDocument()->Memo1;
    memo->setText(before + after);
    // The arguments are start and length; length 0 makes it a plain caret, so the insertion
    // replaces nothing.
    memo->setSel(before.size(), 0);
    return memo;
}

void clickCell(StringGrid* grid, int column, int row) {
    // visualRect() gives coordinates of the viewport, which is why the click goes there and not to
    // the grid itself. The model takes the row first, the reverse of setCell(). The cell has to be
    // scrolled into view for the click to reach it.
    const QRect cell = grid->visualRect(grid->model()->index(row, column));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

} // namespace

// Each slot works on a fixture of its own, so counts, cells and title that the builder keeps
// between showings stay within one test. Most slots queue an answer, open the dialog and then
// compare the pieces recorded by InsertedPieces with the memo's text.
class TestTableBuilder : public QObject {
    Q_OBJECT

private slots:
    void workedSequence() {
        EditorFixture editor;
        MemoEdit* memo = documentWithCaretBetween(editor, "vorher\r\n", "\r\nnachher");
        InsertedPieces inserted(*editor.main);
        // Two rows of two columns, filled row by row, so "c" opens the second row. This gives
        // eleven insertions: the table tag, the caption, four for each row and the closing tag.
        insertTable(editor, layout(2, 2, 2, "oben", "Preise", {"a", "b", "c", "d"}));
        const QStringList expected{"<TABLE border=2>\r\n",
                                   "<CAPTION align=top>Preise</CAPTION>\r\n",
                                   "<TR>",
                                   "<TD>a</TD>",
                                   "<TD>b</TD>",
                                   "</TR>\r\n",
                                   "<TR>",
                                   "<TD>c</TD>",
                                   "<TD>d</TD>",
                                   "</TR>\r\n",
                                   "</TABLE>"};
        QCOMPARE(inserted.pieces, expected);
        QCOMPARE(memo->text(), "vorher\r\n" + expected.join("") + "\r\nnachher");
        // The caret stands behind the table: 8 is the length of "vorher" with its line break of
        // two characters.
        QCOMPARE(memo->selStart(), qsizetype(8 + expected.join("").size()));
        QVERIFY(inserted.clipboardRestored());
        QVERIFY(!editor.main->Form8->isVisible());
        QCOMPARE(editor.main->Form8->result(), int(QDialog::Accepted));
    }

    void asFirstOpened() {
        EditorFixture editor;
        MemoEdit* memo = documentWithCaretBetween(editor, "", "");
        InsertedPieces inserted(*editor.main);
        // The empty preparation leaves the dialog as it was created, so the expected pieces spell
        // out its defaults: one row, one column, border 2 and no caption.
        insertTable(editor, [](TForm8*) {});
        const QStringList expected{"<TABLE border=2>\r\n", "<TR>", "<TD></TD>", "</TR>\r\n",
                                   "</TABLE>"};
        QCOMPARE(inserted.pieces, expected);
        QCOMPARE(memo->text(), expected.join(""));
        // The label counts from 1, so the cell in column 0, row 0 reads X=1 Y=1.
        QCOMPARE(editor.main->Form8->Label5->text(), QString("Position: X=1 Y=1"));
    }

    void pieces_data() {
        // Each row carries a function that sets the dialog up. pieces() runs it inside the open
        // dialog and then presses OK.
        QTest::addColumn<Preparation>("prepare");
        QTest::addColumn<QStringList>("expected");
        const QString longCell(300, 'z');
        const QString longTitle(240, 't');
        QTest::newRow("border 0 writes no attribute")
            << layout(1, 1, 0, "nicht", "")
            << QStringList{"<TABLE>\r\n", "<TR>", "<TD></TD>", "</TR>\r\n", "</TABLE>"};
        QTest::newRow("border 10")
            << layout(1, 1, 10, "nicht", "")
            << QStringList{"<TABLE border=10>\r\n", "<TR>", "<TD></TD>", "</TR>\r\n", "</TABLE>"};
        // The title is filled in but the placement is "nicht", so no caption piece may appear at
        // all, not even an empty one.
        QTest::newRow("nicht ignores the title")
            << layout(1, 1, 2, "nicht", "Preise", {"x"})
            << QStringList{"<TABLE border=2>\r\n", "<TR>", "<TD>x</TD>", "</TR>\r\n", "</TABLE>"};
        QTest::newRow("oben with an empty title")
            << layout(1, 1, 2, "oben", "")
            << QStringList{"<TABLE border=2>\r\n",
                           "<CAPTION align=top></CAPTION>\r\n",
                           "<TR>",
                           "<TD></TD>",
                           "</TR>\r\n",
                           "</TABLE>"};
        // The placement changes just the align value. The caption is the second piece for "unten"
        // as well, ahead of the first row.
        QTest::newRow("unten still comes second")
            << layout(2, 1, 1, "unten", "Summe", {"1", "2"})
            << QStringList{"<TABLE border=1>\r\n",
                           "<CAPTION align=bottom>Summe</CAPTION>\r\n",
                           "<TR>",
                           "<TD>1</TD>",
                           "</TR>\r\n",
                           "<TR>",
                           "<TD>2</TD>",
                           "</TR>\r\n",
                           "</TABLE>"};
        // Cells and title are copied as they are, so "<" and "&" are not turned into entities and
        // the user can put tags into a cell.
        QTest::newRow("markup in cells goes in unchanged")
            << layout(1, 2, 2, "oben", "<I>A & B</I>", {"<B>fett</B>", "&auml; & <"})
            << QStringList{"<TABLE border=2>\r\n",
                           "<CAPTION align=top><I>A & B</I></CAPTION>\r\n",
                           "<TR>",
                           "<TD><B>fett</B></TD>",
                           "<TD>&auml; & <</TD>",
                           "</TR>\r\n",
                           "</TABLE>"};
        QTest::newRow("long cell and title are inserted whole")
            << layout(1, 1, 2, "unten", longTitle, {longCell})
            << QStringList{"<TABLE border=2>\r\n",
                           "<CAPTION align=bottom>" + longTitle + "</CAPTION>\r\n",
                           "<TR>",
                           "<TD>" + longCell + "</TD>",
                           "</TR>\r\n",
                           "</TABLE>"};
    }
    void pieces() {
        QFETCH(Preparation, prepare);
        QFETCH(QStringList, expected);
        EditorFixture editor;
        MemoEdit* memo = documentWithCaretBetween(editor, "", "");
        InsertedPieces inserted(*editor.main);
        insertTable(editor, prepare);
        QCOMPARE(inserted.pieces, expected);
        // The document started empty, so its text must be exactly the pieces joined together, with
        // nothing added between them.
        QCOMPARE(memo->text(), expected.join(""));
    }

    void largestTable_data() {
        QTest::addColumn<QString>("placement");
        QTest::addColumn<int>("calls");
        // Each of the 50 rows takes 32 insertions, 30 cells plus its opening and closing tags,
        // which makes 1600. The table's own two tags bring it to 1602, and a caption adds one
        // more.
        QTest::newRow("without caption") << "nicht" << 1602;
        QTest::newRow("with caption") << "oben" << 1603;
    }
    void largestTable() {
        QFETCH(QString, placement);
        QFETCH(int, calls);
        EditorFixture editor;
        MemoEdit* memo = documentWithCaretBetween(editor, "vorher ", "nachher");
        InsertedPieces inserted(*editor.main);
        insertTable(editor, [placement](TForm8* form) {
            layout(50, 30, 2, placement, "Groß")(form);
            // Column 29, row 49 is the last cell of the grid, counted from 0.
            form->StringGrid1->setCell(29, 49, "Ende");
        });
        QCOMPARE(inserted.pieces.size(), calls);
        QCOMPARE(inserted.pieces.last(), QString("</TABLE>"));
        QCOMPARE(inserted.pieces.count("<TR>"), 50);
        QCOMPARE(inserted.pieces.count("</TR>\r\n"), 50);
        // Behind the last cell come just "</TR>\r\n" and "</TABLE>", so the cell is third from the
        // end: index 1599 of 1602.
        QCOMPARE(inserted.pieces.at(calls - 3), QString("<TD>Ende</TD>"));
        const QString table = inserted.pieces.join("");
        QCOMPARE(memo->text(), "vorher " + table + "nachher");
        // The caret stands directly behind "</TABLE>", on its line.
        QCOMPARE(memo->selStart(), qsizetype(7 + table.size()));
        QCOMPARE(memo->selLength(), qsizetype(0));
        // Eight characters before the caret begin "</TABLE>", and 15 are those eight plus the
        // seven of "nachher". This shows that no line break was put behind the table.
        QVERIFY(memo->text().mid(memo->selStart() - 8, 15) == "</TABLE>nachher");
    }

    void tableThatDoesNotFitIsRefusedWhole_data() {
        QTest::addColumn<int>("shortOfRoom");
        QTest::addColumn<bool>("inserted");
        // The number says by how many bytes the free room falls short of the table. With 0 the
        // text fills up to exactly MemoEdit::MaxBytes.
        QTest::newRow("exactly fits") << 0 << true;
        QTest::newRow("one byte short") << 1 << false;
        // The table has 37 bytes, so 20 are left. "<TABLE>\r\n" and "<TR>" take 13 of them, and
        // the cell's 9 would no longer fit. Even so, the pieces that do fit must not be inserted.
        QTest::newRow("room for the first pieces only") << 17 << false;
    }
    void tableThatDoesNotFitIsRefusedWhole() {
        QFETCH(int, shortOfRoom);
        QFETCH(bool, inserted);
        const QString table = "<TABLE>\r\n<TR><TD></TD></TR>\r\n</TABLE>";
        EditorFixture editor;
        // Filler and table are plain ASCII, so the number of characters equals the number of bytes
        // counted by the limit.
        const QString text(MemoEdit::MaxBytes - table.size() + shortOfRoom, 'x');
        MemoEdit* memo = documentWithCaretBetween(editor, text, "");
        InsertedPieces pieces(*editor.main);
        insertTable(editor, layout(1, 1, 0, "nicht", ""));
        QCOMPARE(memo->text(), inserted ? text + table : text);
        // A refused table reports no insertion at all; an accepted one reports its five pieces.
        QCOMPARE(pieces.pieces.size(), inserted ? 5 : 0);
        QVERIFY(pieces.clipboardRestored());
    }

    void largestTableIsOneUndoStep() {
        EditorFixture editor;
        MemoEdit* memo = documentWithCaretBetween(editor, "vorher ", "nachher");
        insertTable(editor, layout(50, 30, 1, "oben", "Groß"));
        // Makes sure the table really has all 1500 cells before the undo is checked; a refused or
        // shortened table would make that check worthless.
        QVERIFY(memo->text().count("<TD></TD>") == 50 * 30);
        const QString after = memo->text();
        // More than 1600 insertions have to come back with one undo, without touching the text on
        // either side.
        EditorFixture::verifyOneUndoStep(memo, "vorher nachher", after);
    }

    // The table comes in several pieces; undoing it leaves the caret where
    // the table went, so what is typed next lands there.
    void undoneTableLeavesTheCaretInPlace() {
        EditorFixture editor;
        MemoEdit* memo = documentWithCaretBetween(editor, "vorher ", "nachher");
        insertTable(editor, layout(2, 2, 1, "oben", ""));
        // One Ctrl+Z removes the whole table. The "X" typed next shows where the caret is: between
        // the two words, not at the start or end of the text.
        QTest::keyClick(memo, Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClicks(memo, "X");
        QCOMPARE(memo->text(), QString("vorher Xnachher"));
    }

    void positionLabelFollowsCurrentCell() {
        EditorFixture editor;
        editor.newDocument();
        // Two rows and three columns, so that a label with X and Y swapped would be noticed. The
        // first click goes to a cell other than the initial one, and the last returns to the first
        // cell.
        answerTableBuilder(editor, layout(2, 3, 2, "nicht", ""), [](TForm8* form) {
            const struct {
                int column, row;
                const char* shown;
            } clicks[] = {{2, 1, "Position: X=3 Y=2"},
                          {0, 1, "Position: X=1 Y=2"},
                          {1, 0, "Position: X=2 Y=1"},
                          {0, 0, "Position: X=1 Y=1"}};
            for (const auto& click : clicks) {
                // Clicks use indexes from 0 and the label shows them from 1: column 2, row 1 reads
                // X=3 Y=2.
                clickCell(form->StringGrid1, click.column, click.row);
                QCOMPARE(form->Label5->text(), QString(click.shown));
            }
            form->reject();
        });
        editor.choose("Tabelle1");
        QVERIFY(editor.questions.unexpected.isEmpty());
    }

    void rangeSelectionWithTheMouse() {
        EditorFixture editor;
        editor.newDocument();
        answerTableBuilder(editor, layout(3, 4, 2, "nicht", ""), [](TForm8* form) {
            // The focus is checked at the end, which needs an active window.
            QApplication::setActiveWindow(form);
            QVERIFY(QTest::qWaitForWindowActive(form));
            StringGrid* grid = form->StringGrid1;
            QWidget* cells = grid->viewport();
            const auto centre = [grid](int column, int row) {
                return grid->visualRect(grid->model()->index(row, column)).center();
            };
            QTest::mousePress(cells, Qt::LeftButton, {}, centre(1, 0));
            // The path goes right, down and then diagonally, so the selection has to grow in both
            // directions while the button is held.
            for (const QPoint to : {centre(2, 0), centre(2, 1), centre(3, 2)}) {
                // A move event names no button as its cause but lists the left one as held down.
                // The grid takes the move as a drag because of that held button; without it the
                // selection would not be extended.
                QMouseEvent drag(QEvent::MouseMove, to, cells->mapToGlobal(to), Qt::NoButton,
                                 Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(cells, &drag);
            }
            QTest::mouseRelease(cells, Qt::LeftButton, {}, centre(3, 2));
            const QList<QTableWidgetSelectionRange> ranges = grid->selectedRanges();
            QCOMPARE(ranges.size(), 1);
            // Both corners belong to a QRect built from two points, so one comparison covers all
            // four edges: columns 1 to 3 and rows 0 to 2.
            QCOMPARE(QRect(QPoint(ranges[0].leftColumn(), ranges[0].topRow()),
                           QPoint(ranges[0].rightColumn(), ranges[0].bottomRow())),
                     QRect(QPoint(1, 0), QPoint(3, 2)));
            // The current cell is the one where the drag ended, column 3, row 2, not the one where
            // it began.
            QCOMPARE(form->Label5->text(), QString("Position: X=4 Y=3"));
            // The in-place editor stands on the current cell again.
            QVERIFY(qobject_cast<QLineEdit*>(QApplication::focusWidget()));
            QVERIFY(grid->isAncestorOf(QApplication::focusWidget()));
            form->reject();
        });
        editor.choose("Tabelle1");
    }

    void countsChangeOnlyWithArrows() {
        EditorFixture editor;
        // The dialog is not opened here. Keys are sent straight to its controls, and the grid must
        // follow the counts all the same.
        TForm8* form = editor.main->Form8;
        QTest::keyClicks(form->SpinEdit1, "7");
        QTest::keyClicks(form->SpinEdit2, "9");
        // The typed digits are ignored: the value stays 1 and does not become 17 or 71.
        QCOMPARE(form->SpinEdit1->value(), 1);
        QCOMPARE(form->SpinEdit2->value(), 1);
        QTest::keyClick(form->SpinEdit1, Qt::Key_Up);
        QTest::keyClick(form->SpinEdit1, Qt::Key_Up);
        QCOMPARE(form->StringGrid1->rowCount(), 3);
        // Sixty steps are more than either range allows, so the counts must stop at 50 rows and 30
        // columns instead of running on or wrapping round.
        for (int i = 0; i < 60; ++i) {
            QTest::keyClick(form->SpinEdit1, Qt::Key_Up);
            QTest::keyClick(form->SpinEdit2, Qt::Key_Up);
        }
        QCOMPARE(form->SpinEdit1->value(), 50);
        QCOMPARE(form->SpinEdit2->value(), 30);
        QCOMPARE(form->StringGrid1->rowCount(), 50);
        QCOMPARE(form->StringGrid1->columnCount(), 30);
        // From 30, sixty steps down stop at 1, so the grid keeps at least one column.
        for (int i = 0; i < 60; ++i)
            QTest::keyClick(form->SpinEdit2, Qt::Key_Down);
        QCOMPARE(form->SpinEdit2->value(), 1);
        QCOMPARE(form->StringGrid1->columnCount(), 1);
    }

    void typedBorder_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shownAfterwards");
        QTest::addColumn<QString>("firstPiece");
        QTest::newRow("in range") << "7"
                                  << "7"
                                  << "<TABLE border=7>\r\n";
        QTest::newRow("above the range") << "15"
                                         << "10"
                                         << "<TABLE border=10>\r\n";
        // This number does not fit into a 32-bit int. It still has to count as too large and give
        // 10, not 0 like a text that holds no number.
        QTest::newRow("far above the range") << "99999999999"
                                             << "10"
                                             << "<TABLE border=10>\r\n";
        QTest::newRow("below the range") << "-4"
                                         << "0"
                                         << "<TABLE>\r\n";
        QTest::newRow("empty") << ""
                               << "0"
                               << "<TABLE>\r\n";
        // A sign without digits is no number and counts as 0, like the empty field.
        QTest::newRow("sign only") << "+"
                                   << "0"
                                   << "<TABLE>\r\n";
        QTest::newRow("letters are refused") << "x3y"
                                             << "3"
                                             << "<TABLE border=3>\r\n";
    }
    void typedBorder() {
        QFETCH(QString, typed);
        QFETCH(QString, shownAfterwards);
        QFETCH(QString, firstPiece);
        EditorFixture editor;
        documentWithCaretBetween(editor, "", "");
        InsertedPieces inserted(*editor.main);
        // Capturing by reference works here because insertTable() runs the preparation before it
        // returns.
        insertTable(editor, [&](TForm8* form) {
            SpinEdit* border = form->SpinEdit3;
            // The old value is deleted first, so the typed text stands alone. The "empty" row
            // types nothing and depends on this step to leave the field blank.
            border->selectAll();
            QTest::keyClick(border, Qt::Key_Delete);
            QTest::keyClicks(border, typed);
            // The field corrects its text when it loses the focus. Sending the event directly
            // brings this about without having to activate the window.
            QFocusEvent focusLost(QEvent::FocusOut, Qt::TabFocusReason);
            QApplication::sendEvent(border, &focusLost);
            QCOMPARE(border->text(), shownAfterwards);
        });
        // value(0) gives an empty string when nothing was inserted, so that case shows up as a
        // failed comparison and not as an access past the end.
        QCOMPARE(inserted.pieces.value(0), firstPiece);
    }

    void typedBorderCountsBeforeLeavingTheField() {
        EditorFixture editor;
        documentWithCaretBetween(editor, "", "");
        InsertedPieces inserted(*editor.main);
        insertTable(editor, [](TForm8* form) {
            form->SpinEdit3->selectAll();
            // The typing replaces the selected value, and no focus event is sent afterwards. The
            // 12 must still be brought down to 10 by the time OK writes the table.
            QTest::keyClicks(form->SpinEdit3, "12");
        });
        QCOMPARE(inserted.pieces.value(0), QString("<TABLE border=10>\r\n"));
    }

    void cellBeingTypedCountsAtEnter() {
        EditorFixture editor;
        MemoEdit* memo = documentWithCaretBetween(editor, "", "");
        InsertedPieces inserted(*editor.main);
        answerTableBuilder(editor, layout(1, 2, 0, "nicht", ""), [](TForm8* form) {
            QApplication::setActiveWindow(form);
            QVERIFY(QTest::qWaitForWindowActive(form));
            clickCell(form->StringGrid1, 1, 0);
            // Clicking a cell opens its in-place editor, a QLineEdit that takes the focus. The
            // keys have to go to it, not to the grid.
            QWidget* editor = QApplication::focusWidget();
            QVERIFY(qobject_cast<QLineEdit*>(editor));
            QTest::keyClicks(editor, "getippt");
            // Return does two things at once: it takes over the text still being typed and accepts
            // the dialog. Nothing here presses OK separately.
            QTest::keyClick(editor, Qt::Key_Return);
        });
        editor.choose("Tabelle1");
        // Index 3 is the second cell, behind the table tag, the row tag and the empty first cell.
        QCOMPARE(inserted.pieces.value(3), QString("<TD>getippt</TD>"));
        QCOMPARE(memo->text(),
                 QString("<TABLE>\r\n<TR><TD></TD><TD>getippt</TD></TR>\r\n</TABLE>"));
    }

    void escapeInACellCancels() {
        EditorFixture editor;
        MemoEdit* memo = documentWithCaretBetween(editor, "Text", "");
        InsertedPieces inserted(*editor.main);
        answerTableBuilder(editor, layout(1, 1, 0, "nicht", ""), [](TForm8* form) {
            QApplication::setActiveWindow(form);
            QVERIFY(QTest::qWaitForWindowActive(form));
            clickCell(form->StringGrid1, 0, 0);
            QWidget* editor = QApplication::focusWidget();
            QVERIFY(qobject_cast<QLineEdit*>(editor));
            QTest::keyClicks(editor, "Zelle");
            // A single Esc in the cell's editor must close the whole dialog, not merely end the
            // editing of the cell.
            QTest::keyClick(editor, Qt::Key_Escape);
        });
        editor.choose("Tabelle1");
        QVERIFY(!editor.main->Form8->isVisible());
        QCOMPARE(editor.main->Form8->result(), int(QDialog::Rejected));
        QVERIFY(inserted.pieces.isEmpty());
        QCOMPARE(memo->text(), QString("Text"));
    }

    void contentsSurviveEveryWayOfClosing() {
        EditorFixture editor;
        MemoEdit* memo = documentWithCaretBetween(editor, "Text", "");
        InsertedPieces inserted(*editor.main);
        // Filled in and cancelled with "Abbruch".
        answerTableBuilder(editor,
                           layout(3, 2, 5, "unten", "Titel", {"a", "b", "c", "d", "e", "f"}),
                           [](TForm8* form) { QTest::mouseClick(form->BitBtn2, Qt::LeftButton); });
        editor.choose("Tabelle1");
        // Opened again from the tool bar and left with Esc.
        answerTableBuilder(
            editor, [](TForm8*) {}, [](TForm8* form) { QTest::keyClick(form, Qt::Key_Escape); });
        editor.click("SpeedButton22");
        QVERIFY(inserted.pieces.isEmpty());
        QCOMPARE(memo->text(), QString("Text"));
        // Both openings count, the one from the menu and the one from the tool bar.
        QCOMPARE(editor.questions.dialogs.size(), 2);

        // The preparation changes nothing and just looks at what the two cancelled showings left
        // behind; OK then inserts that table.
        insertTable(editor, [](TForm8* form) {
            QCOMPARE(form->SpinEdit1->value(), 3);
            QCOMPARE(form->StringGrid1->rowCount(), 3);
            QCOMPARE(form->Edit1->text(), QString("Titel"));
            QVERIFY(form->RadioButton2->isChecked());
        });
        const QString table = "<TABLE border=5>\r\n<CAPTION align=bottom>Titel</CAPTION>\r\n"
                              "<TR><TD>a</TD><TD>b</TD></TR>\r\n"
                              "<TR><TD>c</TD><TD>d</TD></TR>\r\n"
                              "<TR><TD>e</TD><TD>f</TD></TR>\r\n</TABLE>";
        QCOMPARE(memo->text(), "Text" + table);
        // After OK, too, everything is still there: a second OK repeats the table.
        insertTable(editor, [](TForm8*) {});
        // The caret stood directly behind the first table, so the second follows it without a line
        // break between them.
        QCOMPARE(memo->text(), "Text" + table + table);
        QVERIFY(editor.questions.unexpected.isEmpty());
    }

    void loweredCountsLeaveCellsOut() {
        EditorFixture editor;
        MemoEdit* memo = documentWithCaretBetween(editor, "", "");
        insertTable(editor, [](TForm8* form) {
            // The cells are filled at two by two and the counts lowered afterwards, so "b", "c"
            // and "d" have been entered but lie outside the final size. Just "a" may reach the
            // document.
            layout(2, 2, 0, "nicht", "", {"a", "b", "c", "d"})(form);
            form->SpinEdit1->setValue(1);
            form->SpinEdit2->setValue(1);
        });
        QCOMPARE(memo->text(), QString("<TABLE>\r\n<TR><TD>a</TD></TR>\r\n</TABLE>"));
    }

    void helpKeepsTheDialogOpen() {
        EditorFixture editor;
        editor.newDocument();
        answerTableBuilder(
            editor, [](TForm8*) {},
            [&editor](TForm8* form) {
                QTest::mouseClick(form->BitBtn3, Qt::LeftButton);
                // Help must leave the dialog open, so the action still has to close it itself with
                // reject().
                QVERIFY(form->isVisible());
                QCOMPARE(editor.help.calls, QStringList({"3 ", "102 JumpID(\"\",\"tabelle\")"}));
                form->reject();
            });
        editor.choose("Tabelle1");
    }
};

QTEST_MAIN(TestTableBuilder)
#include "tst_table_builder.moc"
