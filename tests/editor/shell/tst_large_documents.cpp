// Documents over 32 KB with "Große Dokumente erlauben": large generated
// pages open, take edits of every kind and save exactly what was edited; at
// the limits, the option decides what is refused and what the user is told.

#include "document.h"
#include "document_form.h"
#include "editor_fixture.h"
#include "generated_page.h"
#include "html_highlighter.h"
#include "main_form.h"
#include "memo_edit.h"
#include "recovery.h"
#include "recovery_format.h"
#include "search_dialogs.h"
#include "settings_dialog.h"
#include "test_files.h"
#include "timing.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <algorithm>
#include <functional>

namespace {

void allowLargeDocuments(EditorFixture& editor, bool allowed) {
    editor.main->TabbedNotebookDlg->switchBox(Switch::LargeDocuments)->setChecked(allowed);
}

TForm1* open(EditorFixture& editor, const QString& path) {
    editor.questions.fileAnswers.push_back(path);
    editor.choose("FileOpenItem");
    return editor.main->CurrentDocument();
}

// The page written to path and opened with large documents allowed, "Neu "
// typed at its start.
TForm1* openChanged(EditorFixture& editor, const QString& path, const QString& page) {
    writeFile(path, page.toLatin1());
    allowLargeDocuments(editor, true);
    TForm1* window = open(editor, path);
    window->Memo1->setFocus();
    window->Memo1->setSel(0, 0);
    QTest::keyClicks(window->Memo1, "Neu ");
    return window;
}

// From now on a snapshot is taken only when asked for, not after typing.
void snapshotOnlyWhenAsked() {
    EditorTiming timing = editorTiming();
    timing.recoveryIdleMs = timing.recoveryLongestMs = 24 * 3600 * 1000;
    setEditorTiming(timing);
}

QString status(EditorFixture& editor) {
    return editor.main->findChild<QLabel*>("Panel1")->text();
}

// The start of the line at about the given share of the text.
qsizetype lineStartNear(const QString& text, double share) {
    return text.indexOf("\r\n", static_cast<qsizetype>(text.size() * share)) + 2;
}

void replaceAll(EditorFixture& editor, const QString& searchText, const QString& replacement) {
    editor.choose("Replace1");
    TReplaceDialog* dialog = editor.main->ReplaceDialog1;
    dialog->FindEdit->setText(searchText);
    dialog->ReplaceEdit->setText(replacement);
    QTest::mouseClick(dialog->ReplaceAllButton, Qt::LeftButton);
    dialog->close();
}

// One command on the document, and the same change made to the expected
// text; each is one undo step.
struct Edit {
    const char* what;
    std::function<void(EditorFixture&, MemoEdit*)> apply;
    std::function<void(QString&)> expect;
};

// Types the text with real key events at a place given in the text's own
// CR LF positions.
Edit typing(const char* what, std::function<qsizetype(const QString&)> place, QString typed) {
    auto where = std::make_shared<qsizetype>(0);
    return {what,
            [place, typed, where](EditorFixture&, MemoEdit* memo) {
                memo->setFocus();
                memo->setSel(*where, 0);
                QTest::keyClicks(memo, typed);
            },
            [place, typed, where](QString& text) {
                *where = place(text);
                text.insert(*where, typed);
            }};
}

// What each character of a line looks like: its colour, its ground and
// whether it is set in italics, as the line's layout draws it (later
// ranges over earlier ones).
QStringList shownLook(const QTextBlock& line) {
    QList<QTextCharFormat> looks(line.length() - 1);
    for (const QTextLayout::FormatRange& range : line.layout()->formats())
        for (int i = range.start; i < range.start + range.length && i < looks.size(); ++i)
            looks[i].merge(range.format);
    QStringList described;
    for (const QTextCharFormat& look : looks)
        described.append(
            QString("%1/%2/%3")
                .arg(look.hasProperty(QTextFormat::ForegroundBrush) ? look.foreground().color().name()
                                                                    : "-",
                     look.hasProperty(QTextFormat::BackgroundBrush) ? look.background().color().name()
                                                                    : "-",
                     look.fontItalic() ? "i" : "-"));
    return described;
}

// Paints the memo with its caret at a place given in CR LF positions,
// scrolled there as a user would be.
void showPlace(MemoEdit* memo, qsizetype place) {
    memo->setFocus();
    memo->setSel(place, 0);
    memo->ensureCursorVisible();
    memo->viewport()->repaint();
    QCoreApplication::processEvents();
}

// The numbers of the first and the last line on the memo's screen.
std::pair<int, int> linesOnScreen(MemoEdit* memo) {
    return {memo->cursorForPosition(QPoint(0, 0)).blockNumber(),
            memo->cursorForPosition(QPoint(0, memo->viewport()->height() - 1)).blockNumber()};
}

// The look of the lines from first to last.
QList<QStringList> linesLook(MemoEdit* memo, int first, int last) {
    QList<QStringList> looks;
    for (int line = first; line <= last; ++line)
        looks.append(shownLook(memo->document()->findBlockByNumber(line)));
    return looks;
}

// A page long enough to be coloured in slices, in its own words, ending in
// plain text.
QString largeFiller() {
    return generated_page::page(HtmlHighlighter::kLargeText * 3 / 2);
}

} // namespace

class TestLargeDocuments : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

private slots:
    // Large pages open whole, take typing at the start, in the middle and at
    // the end, an element, a replace-all of 10 000 or 100 000 hits, and
    // every one of them comes back with one undo; what is saved is byte for
    // byte the text edited in the same way here.
    void editsOfALargePageAreSavedExactly_data() {
        QTest::addColumn<qsizetype>("size");
        QTest::newRow("1 MB") << qsizetype(1);
        QTest::newRow("10 MB") << qsizetype(10);
    }
    void editsOfALargePageAreSavedExactly() {
        QFETCH(qsizetype, size);
        const QString page = generated_page::page(size * 1024 * 1024);
        const QString path = dir.filePath(QString("seite%1.htm").arg(size));
        writeFile(path, page.toLatin1());

        EditorFixture editor;
        allowLargeDocuments(editor, true);
        TForm1* document = open(editor, path);
        QVERIFY(editor.questions.boxes.isEmpty());
        MemoEdit* memo = document->Memo1;
        QCOMPARE(document->caption(), path);
        QCOMPARE(memo->text().size(), page.size());
        QVERIFY(memo->text() == page);

        const std::vector<Edit> edits = {
            typing("typed at the start", [](const QString&) { return qsizetype(0); }, "Anfang "),
            typing("typed in the middle", [](const QString& t) { return lineStartNear(t, 0.5); },
                   "<P>Mitte &amp; mehr</P>"),
            typing("typed at the end", [](const QString& t) { return t.size(); }, "Ende"),
            {"a rule inserted",
             [](EditorFixture& editor, MemoEdit* memo) {
                 memo->setSel(lineStartNear(memo->text(), 0.25), 0);
                 editor.choose("Balken1");
             },
             [](QString& text) { text.insert(lineStartNear(text, 0.25), "<HR>"); }},
            {"every cell replaced",
             [](EditorFixture& editor, MemoEdit* memo) {
                 memo->setSel(0, 0);
                 replaceAll(editor, generated_page::kCellWord, "Feld");
             },
             [](QString& text) { text.replace(generated_page::kCellWord, "Feld"); }},
        };
        QCOMPARE(generated_page::cellCount(page),
                 page.count("<TR><TD>") * 2); // the replace-all has its hits
        std::vector<QString> stages = {page};
        for (const Edit& edit : edits) {
            QString expected = stages.back();
            edit.expect(expected);
            QVERIFY2(expected != stages.back(), edit.what);
            edit.apply(editor, memo);
            QVERIFY2(memo->text() == expected, edit.what);
            stages.push_back(expected);
        }
        QVERIFY(editor.questions.boxes.isEmpty());

        editor.choose("FileSaveItem");
        QVERIFY(editor.questions.boxes.isEmpty());
        const QByteArray saved = readFile(path);
        QCOMPARE(saved.size(), stages.back().toLatin1().size());
        QVERIFY(saved == stages.back().toLatin1());
        QVERIFY(!memo->document()->isModified());

        for (std::size_t step = edits.size(); step > 0; --step) {
            QTest::keyClick(memo, Qt::Key_Z, Qt::ControlModifier);
            QVERIFY2(memo->text() == stages[step - 1], edits[step - 1].what);
        }
        QVERIFY(memo->text() == page);
        QVERIFY(memo->document()->isModified());
    }

    // A large text is coloured line by line as it comes on screen: the last
    // lines, shown after Ctrl+End, look exactly as the same lines do in a
    // small text, also after an edit far above them (off the screen)
    // changes what they are in.
    void aLargeTextLooksAsASmallOne_data() {
        QTest::addColumn<QString>("lines");
        QTest::addColumn<QString>("typed");
        QTest::newRow("comment over lines")
            << "<P>vor <!-- ein\r\nlanger &amp; Kommentar\r\n--> nach &amp; mehr</P>\r\n"
            << "<!--";
        QTest::newRow("script and style")
            << "<SCRIPT>\r\nif (a < b) x = '<B>';\r\n</SCRIPT><B>fett</B>\r\n<STYLE>\r\n"
               "P { color: red }\r\n</STYLE>ende\r\n"
            << "<SCRIPT>";
        QTest::newRow("values over lines")
            << "<A HREF=\"seite\r\nzwei.htm\" TITLE='a&lt;b'>z</A> a < b &#x41; &nbsp\r\n"
               "<IMG SRC=bild.gif ALT=\"x\">\r\n"
            << "<A TITLE=\"";
    }
    void aLargeTextLooksAsASmallOne() {
        QFETCH(QString, lines);
        QFETCH(QString, typed);
        // More lines than a screen holds: the edit at their start is above
        // the last screen.
        const QString tail = QString("Text &amp; <B>mehr</B> Text\r\n").repeated(150);
        const QString smallText = lines + tail;
        const QString smallPath = dir.filePath("klein.htm");
        const QString largePath = dir.filePath("gross.htm");
        writeFile(smallPath, smallText.toLatin1());
        const QString large = largeFiller() + smallText;
        QVERIFY(large.size() > HtmlHighlighter::kLargeText);
        writeFile(largePath, large.toLatin1());
        EditorFixture editor;
        allowLargeDocuments(editor, true);
        MemoEdit* small = open(editor, smallPath)->Memo1;
        MemoEdit* big = open(editor, largePath)->Memo1;
        QVERIFY(editor.questions.boxes.isEmpty());
        QVERIFY(big->text() == large);
        const qsizetype offset = large.size() - smallText.size();
        const int lineOffset = big->document()->blockCount() - small->document()->blockCount();

        // The lines on the large text's screen, shown with the caret at a
        // place of the small text, against the same lines of the small one.
        const auto compareAt = [&](qsizetype place, const char* where) {
            // The large text first: it is painted before anything else runs.
            showPlace(big, offset + place);
            showPlace(small, place);
            // Lines of the page above the small text's are not compared.
            const auto [top, last] = linesOnScreen(big);
            const int first = std::max(top, lineOffset);
            QVERIFY2(first < last, where);
            const QList<QStringList> expected =
                linesLook(small, first - lineOffset, last - lineOffset);
            // The small text has colours to compare with.
            QVERIFY2(std::any_of(expected.cbegin(), expected.cend(),
                                 [](const QStringList& line) {
                                     return line.size() > line.count("-/-/-");
                                 }),
                     where);
            QCOMPARE(linesLook(big, first, last), expected);
        };
        compareAt(0, "the lines, opened");
        compareAt(smallText.size(), "the end, opened");
        if (QTest::currentTestFailed())
            return;
        // At the start of the plain lines, above the last screen: all of
        // them become a comment, a script, a value.
        small->setSel(lines.size(), 0);
        QTest::keyClicks(small, typed);
        big->setSel(offset + lines.size(), 0);
        QTest::keyClicks(big, typed);
        const int editedLine = big->textCursor().blockNumber();
        compareAt(smallText.size() + typed.size(), "the end, edited");
        QVERIFY(linesOnScreen(big).first > editedLine);
    }

    // A comment that runs to the end of the text shows its "<!--" as a fault,
    // in a large text as in a small one once the text has been read to its
    // end; typing that opens, moves or closes such a comment moves the mark.
    // The lines stand at the end of the text and fit on one screen.
    void anUnclosedCommentIsMarkedInALargeText_data() {
        QTest::addColumn<QString>("lines");
        QTest::addColumn<int>("place"); // where typed goes in, in lines
        QTest::addColumn<QString>("typed");
        // Whether a fault is shown before and after the typing.
        QTest::addColumn<bool>("before");
        QTest::addColumn<bool>("after");
        const QString unclosed = "<P>vor <!-- nie\r\ngeschlossen &amp; mehr\r\nText\r\n";
        QTest::newRow("never closed") << unclosed << 0 << QString() << true << true;
        QTest::newRow("closed by typing")
            << unclosed << int(unclosed.indexOf("Text")) << "-->" << true << false;
        QTest::newRow("opened by typing")
            << "<P>vor\r\n<B>fett</B> &amp;\r\nText\r\n" << 8 << "<!--" << false << true;
        QTest::newRow("opened earlier by typing") << unclosed << 3 << "<!--" << true << true;
        QTest::newRow("opened again after one closed")
            << "<P>vor <!-- zu\r\n--> Text <!-- offen\r\nText\r\n" << 0 << QString() << true
            << true;
    }
    void anUnclosedCommentIsMarkedInALargeText() {
        QFETCH(QString, lines);
        QFETCH(int, place);
        QFETCH(QString, typed);
        QFETCH(bool, before);
        QFETCH(bool, after);
        const QString smallPath = dir.filePath("offen-klein.htm");
        const QString largePath = dir.filePath("offen-gross.htm");
        writeFile(smallPath, lines.toLatin1());
        const QString large = largeFiller() + lines;
        writeFile(largePath, large.toLatin1());
        EditorFixture editor;
        allowLargeDocuments(editor, true);
        MemoEdit* small = open(editor, smallPath)->Memo1;
        MemoEdit* big = open(editor, largePath)->Memo1;
        QVERIFY(big->findChild<HtmlHighlighter*>()->isLargeText());
        const qsizetype offset = large.size() - lines.size();
        const int lineOffset = big->document()->blockCount() - small->document()->blockCount();
        const QString fault = HtmlHighlighter::format(HtmlPart::Error).background().color().name();
        // The lines at the end, shown (and coloured) before the large text
        // has been read to its end, look as in the small text; whether a
        // fault is shown among them.
        bool faultShown = false;
        const auto compareLines = [&] {
            showPlace(big, big->text().size());
            showPlace(small, small->text().size());
            const QList<QStringList> expected =
                linesLook(small, 0, small->document()->blockCount() - 1);
            faultShown = std::any_of(expected.cbegin(), expected.cend(),
                                     [&](const QStringList& line) {
                                         return line.join(' ').contains(fault);
                                     });
            QTRY_COMPARE(linesLook(big, lineOffset, big->document()->blockCount() - 1), expected);
        };
        compareLines();
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(faultShown, before);
        if (typed.isEmpty())
            return;
        big->setSel(offset + place, 0);
        QTest::keyClicks(big, typed);
        small->setSel(place, 0);
        QTest::keyClicks(small, typed);
        compareLines();
        QCOMPARE(faultShown, after);
    }

    // Typing in a large text changes its own line and nothing else, however
    // many lines were coloured before: the change the document reports (and
    // that the layout and every watcher of the text then work through) is
    // the keystroke's.
    void aKeystrokeInALargeTextIsAChangeOfItsLine() {
        const QString page = largeFiller();
        const QString path = dir.filePath("tippen.htm");
        writeFile(path, page.toLatin1());
        EditorFixture editor;
        allowLargeDocuments(editor, true);
        MemoEdit* memo = open(editor, path)->Memo1;
        memo->setFocus();
        // Lines coloured at the top, in the middle and at the end.
        for (const double share : {0.0, 0.5, 1.0}) {
            memo->setSel(lineStartNear(page, share) % page.size(), 0);
            memo->ensureCursorVisible();
            memo->viewport()->repaint();
            QTest::qWait(20);
        }
        const qsizetype middle = lineStartNear(page, 0.5);
        memo->setSel(middle, 0);
        const int position = memo->textCursor().position();
        QSignalSpy changes(memo->document(), &QTextDocument::contentsChange);
        QTest::keyClicks(memo, "x");
        QCOMPARE(changes.size(), 1);
        QCOMPARE(changes.first(), QVariantList({position, 0, 1}));
        memo->viewport()->repaint();
        QCOMPARE(shownLook(memo->textCursor().block()).size(),
                 memo->textCursor().block().length() - 1);
        QVERIFY(!memo->textCursor().block().layout()->formats().isEmpty());
    }

    // A line drawn again for its overlay (the spelling's underline) right
    // after an edit above it, before anything is painted, is read from the
    // state the edit left: here the edit opens a comment.
    void aLineRedrawnRightAfterAnEditTakesTheEditsState() {
        const QString page = largeFiller();
        const QString path = dir.filePath("neu.htm");
        writeFile(path, page.toLatin1());
        EditorFixture editor;
        allowLargeDocuments(editor, true);
        MemoEdit* memo = open(editor, path)->Memo1;
        auto* highlighter = memo->findChild<HtmlHighlighter*>();
        QVERIFY(highlighter && highlighter->isLargeText());
        memo->setFocus();
        memo->setSel(lineStartNear(page, 0.5), 0);
        QTest::keyClicks(memo, "<!-- offen");
        QTest::keyClick(memo, Qt::Key_Return);
        const QTextBlock next = memo->textCursor().block();
        QVERIFY(!next.text().contains("-->"));
        highlighter->redraw(next);
        const QStringList look = shownLook(next);
        QVERIFY(!look.isEmpty());
        QCOMPARE(look, QStringList(look.size(), "#707070/-/i"));
    }

    // The snapshot of a large changed document is written off the window's
    // thread from a copy of the text taken when it was asked for: what a
    // restore would give back is exactly that text, and typing on meanwhile
    // does not reach it. Saving removes it.
    void aLargeSnapshotHoldsTheTextOfItsMoment() {
        const QString page = generated_page::page(1024 * 1024);
        const QString path = dir.filePath("gesichert.htm");
        EditorFixture editor;
        TForm1* window = openChanged(editor, path, page);
        MemoEdit* memo = window->Memo1;
        editor.main->recovery()->snapshotNow(window);
        QTest::keyClicks(memo, "danach ");
        const QDir session(editor.main->recovery()->sessionPath());
        QTRY_COMPARE(session.entryList({"*.json"}).size(), 1);
        const QString file = session.filePath(session.entryList({"*.json"}).first());
        std::optional<Snapshot> snapshot;
        QTRY_VERIFY((snapshot = parseSnapshot(readFile(file))).has_value());
        QCOMPARE(snapshot->fileName, path);
        QCOMPARE(snapshot->text.size(), page.size() + 4);
        QVERIFY(snapshot->text == "Neu " + page);
        editor.choose("FileSaveItem");
        editor.main->recovery()->waitForWrites();
        QVERIFY(!QFile::exists(file));
    }

    // The copy of a text of megabytes is taken in parts, between which the
    // window goes on. Whatever is typed meanwhile, before or behind what is
    // copied already, the snapshot holds a text the document really had: the
    // one it has when the copy is done. Saving meanwhile leaves none.
    void aSnapshotTakenInPartsHoldsARealText_data() {
        QTest::addColumn<QStringList>("meanwhile");
        QTest::newRow("nothing typed") << QStringList();
        QTest::newRow("typed at the start") << QStringList{"start"};
        QTest::newRow("typed at the end") << QStringList{"end"};
        QTest::newRow("typed at the end, then at the start") << QStringList{"end", "start"};
        QTest::newRow("saved") << QStringList{"saved"};
    }
    void aSnapshotTakenInPartsHoldsARealText() {
        QFETCH(QStringList, meanwhile);
        EditorFixture editor;
        snapshotOnlyWhenAsked();
        TForm1* window = openChanged(editor, dir.filePath("in-teilen.htm"),
                                     generated_page::page(5 * 1024 * 1024));
        MemoEdit* memo = window->Memo1;
        Recovery* recovery = editor.main->recovery();
        recovery->snapshotNow(window);
        QVERIFY(recovery->snapshotsUnderWay());
        QCoreApplication::processEvents(); // one more part copied
        for (const QString& what : meanwhile) {
            QVERIFY(recovery->snapshotsUnderWay());
            if (what == "saved") {
                editor.choose("FileSaveItem");
                continue;
            }
            memo->setSel(what == "start" ? 2 : memo->text().size(), 0);
            QTest::keyClicks(memo, "xyz");
        }
        const QString expected = memo->text();
        QTRY_VERIFY(!recovery->snapshotsUnderWay());
        const QDir session(recovery->sessionPath());
        if (meanwhile.contains("saved")) {
            QCoreApplication::processEvents();
            QCOMPARE(session.entryList({"*.json"}), QStringList());
            return;
        }
        QTRY_COMPARE(session.entryList({"*.json"}).size(), 1);
        const QString file = session.filePath(session.entryList({"*.json"}).first());
        std::optional<Snapshot> snapshot;
        QTRY_VERIFY((snapshot = parseSnapshot(readFile(file))).has_value());
        QCOMPARE(snapshot->text.size(), expected.size());
        QVERIFY(snapshot->text == expected);
    }

    // What follows the snapshot of a large text while its write is still
    // under way comes after that write, and the window does not wait for it:
    // the snapshot of a text undone to the saved one goes, the snapshot of a
    // text made small meanwhile is what stays.
    void whatFollowsAWriteComesAfterIt_data() {
        QTest::addColumn<QString>("then");
        QTest::addColumn<QString>("left"); // the snapshot's text; none when empty
        QTest::newRow("undone to the saved text") << "undone" << QString();
        QTest::newRow("made small") << "made small" << QString("klein");
    }
    void whatFollowsAWriteComesAfterIt() {
        QFETCH(QString, then);
        QFETCH(QString, left);
        EditorFixture editor;
        snapshotOnlyWhenAsked();
        TForm1* window = openChanged(editor, dir.filePath("geschrieben.htm"),
                                     generated_page::page(5 * 1024 * 1024));
        MemoEdit* memo = window->Memo1;
        Recovery* recovery = editor.main->recovery();
        recovery->snapshotNow(window);
        while (recovery->snapshotsUnderWay())
            QCoreApplication::processEvents();
        // The writer has only begun with the copy.
        if (then == "undone") {
            while (window->document()->isModified() && memo->document()->isUndoAvailable())
                memo->undo();
            QVERIFY(!window->document()->isModified());
        } else {
            memo->selectAll();
            QTest::keyClicks(memo, left);
            recovery->snapshotNow(window);
        }
        recovery->waitForWrites();
        const QDir session(recovery->sessionPath());
        const QStringList files = session.entryList({"*.json"});
        if (left.isEmpty()) {
            QCOMPARE(files, QStringList());
            return;
        }
        QCOMPARE(files.size(), 1);
        const std::optional<Snapshot> snapshot = parseSnapshot(readFile(session.filePath(files.first())));
        QVERIFY(snapshot.has_value());
        QCOMPARE(snapshot->text, left);
    }

    // At 32 KB the option decides: without it the limit and its messages
    // stand as ever; with it the same edits and the same file go through.
    void theLimitFollowsTheOption_data() {
        QTest::addColumn<bool>("allowed");
        QTest::addColumn<QString>("how");
        for (const char* how : {"typed", "pasted", "inserted", "replaced", "opened"}) {
            QTest::addRow("off, %s", how) << false << QString(how);
            QTest::addRow("on, %s", how) << true << QString(how);
        }
    }
    void theLimitFollowsTheOption() {
        QFETCH(bool, allowed);
        QFETCH(QString, how);
        EditorFixture editor;
        allowLargeDocuments(editor, allowed);
        const QString full = QString("a ").repeated(MemoEdit::MaxBytes / 2);
        QCOMPARE(full.size(), MemoEdit::MaxBytes);
        if (how == "opened") {
            const QString path = dir.filePath("voll.htm");
            writeFile(path, (full + "b").toLatin1());
            TForm1* document = open(editor, path);
            if (allowed) {
                QVERIFY(editor.questions.boxes.isEmpty());
                QCOMPARE(document->Memo1->text(), full + "b");
                QCOMPARE(document->caption(), path);
            } else {
                QCOMPARE(editor.questions.boxes.size(), 1);
                QCOMPARE(editor.questions.boxes.first().text, QString("Text ist größer als 32 KB."));
                QCOMPARE(document->caption(), QString("unbenannt"));
            }
            return;
        }
        editor.newDocument();
        MemoEdit* memo = editor.memo();
        QVERIFY(memo->setText(full));
        memo->setFocus();
        memo->moveCursor(QTextCursor::End);
        QString grown;
        if (how == "typed") {
            QTest::keyClicks(memo, "z");
            grown = full + "z";
        } else if (how == "pasted") {
            QApplication::clipboard()->setText("zz");
            QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
            grown = full + "zz";
        } else if (how == "inserted") {
            editor.choose("Balken1");
            grown = full + "<HR>";
        } else {
            memo->setSel(0, 0);
            replaceAll(editor, "a", "aa");
            grown = QString("aa ").repeated(MemoEdit::MaxBytes / 2);
        }
        QCOMPARE(memo->text(), allowed ? grown : full);
        const bool noted = how != "replaced";
        QCOMPARE(status(editor), !allowed && noted
                                     ? QString("Nicht eingefügt: über 32 KB")
                                     : QString());
        QVERIFY(editor.questions.boxes.isEmpty());
    }

    // A character the encoding lacks is named once it comes into a large
    // text, however it comes: by a replace-all, by the undo or the redo of
    // one made while the encoding held it, by a paste anywhere in a long
    // inserted text (a character outside the basic plane whole, wherever
    // it lies).
    void theUnheldNoteFollowsLargeEdits_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("at");
        QTest::addColumn<QString>("character");
        const QString zhe = QString::fromUtf8("Ж");
        const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80");
        QTest::newRow("replaced") << "replaced" << 0 << zhe;
        QTest::newRow("undone") << "undone" << 0 << zhe;
        QTest::newRow("redone") << "redone" << 0 << zhe;
        for (const int at : {0, 16383, 16384, 32767, 39998})
            QTest::addRow("pasted, at %d", at) << "pasted" << at << smile;
    }
    void theUnheldNoteFollowsLargeEdits() {
        QFETCH(QString, how);
        QFETCH(int, at);
        QFETCH(QString, character);
        EditorFixture editor;
        const QString path = dir.filePath("unheld.htm");
        TForm1* window = openChanged(editor, path, generated_page::page(1024 * 1024));
        MemoEdit* memo = window->Memo1;
        Document* document = window->document();
        const QString cell = generated_page::kCellWord;
        const auto replaceFromTheTop = [&](const QString& searchText, const QString& replacement) {
            memo->setSel(0, 0);
            replaceAll(editor, searchText, replacement);
        };
        if (how == "pasted") {
            QString pasted = QString("p").repeated(40000);
            pasted.replace(at, character.size(), character);
            memo->setSel(lineStartNear(memo->text(), 0.5), 0);
            QVERIFY(memo->insertInPlaceOfSelection(pasted));
        } else {
            QVERIFY(!document->setSaveEncoding(TextEncoding::Utf8));
            replaceFromTheTop(cell, character);
            if (how == "undone")
                replaceFromTheTop(character, cell);
            else
                memo->undo();
            QVERIFY(!memo->text().contains(character));
            QVERIFY(!document->setSaveEncoding(TextEncoding::Cp1252));
            QVERIFY(!editor.main->findChild<QLabel*>("Panel2")->text().contains("fehlt"));
            if (how == "undone")
                memo->undo();
            else if (how == "redone")
                memo->redo();
            else
                replaceFromTheTop(cell, character);
        }
        QVERIFY(memo->text().contains(character));
        const QString said = QString("„%1“ fehlt in Windows-1252 und wird als &#%2; gespeichert")
                                 .arg(character)
                                 .arg(character.toUcs4().first());
        QVERIFY2(editor.main->findChild<QLabel*>("Panel2")->text().contains(said),
                 qPrintable(editor.main->findChild<QLabel*>("Panel2")->text()));
    }

    // A file beyond the large limit is refused by its size, before a byte
    // of it is read; the message names it and its size.
    void aFileBeyondTheLargeLimitIsRefused() {
        const QString path = dir.filePath("riesig.htm");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Sparse: no disk space, but its size.
        QVERIFY(file.resize(MemoEdit::LargeMaxBytes + 1024 * 1024));
        file.close();
        EditorFixture editor;
        allowLargeDocuments(editor, true);
        TForm1* document = open(editor, path);
        QCOMPARE(editor.questions.boxes.size(), 1);
        const MessageBoxRequest box = editor.questions.boxes.first();
        QCOMPARE(box.icon, BoxIcon::Stop);
        QCOMPARE(box.text, QString("Die Datei %1 ist 257,0 MB groß; Tagwright öffnet Dokumente "
                                   "bis 256 MB.")
                               .arg(path));
        QCOMPARE(document->caption(), QString("unbenannt"));
        QVERIFY(document->Memo1->text().size() < 1000);
    }
};

QTEST_MAIN(TestLargeDocuments)
#include "tst_large_documents.moc"
