// Typing in a document: "</" completing the end tag, Enter keeping the
// indentation, and the marks on a tag and its partner. "|" in a snippet is
// the caret.

#include "advanced_page.h"
#include "closing_tag.h"
#include "document_form.h"
#include "editor_fixture.h"
#include "html_highlighter.h"
#include "memo_edit.h"
#include "settings.h"
#include "settings_dialog.h"

#include <QCheckBox>
#include <QTest>

namespace {

// A new document holding the snippet (line ends as LF), caret at the "|".
MemoEdit* documentWith(EditorFixture& editor, QString written) {
    // The document comes from the menu command of the fixture, so a snippet passes through the
    // same control a user types into.
    MemoEdit* memo = editor.newDocument()->Memo1;
    // The snippet has to contain a "|". The first one counts, and its index stays valid after the
    // removal because the text before it doesn't change.
    const qsizetype caret = written.indexOf('|');
    written.remove(caret, 1);
    // A null result tells the caller that the control did not take the text.
    if (!memo->setText(written))
        return nullptr;
    // A document counts a line end as one position, so the index in the LF text is the cursor
    // position: in "a\n\tb|\nc" it is 4.
    QTextCursor cursor = memo->textCursor();
    cursor.setPosition(static_cast<int>(caret));
    memo->setTextCursor(cursor);
    return memo;
}

// text() of the control gives line ends as CR LF while the snippets are written with LF. The
// argument must not hold CR LF already, or its CR would be doubled.
QString withCrLf(QString text) {
    return text.replace("\n", "\r\n");
}

// The marked tags as "text@position", in order, once the marks caught up.
QStringList markedTags(MemoEdit* memo) {
    QCoreApplication::processEvents();
    QStringList marked;
    for (const QTextEdit::ExtraSelection& selection : memo->extraSelections()) {
        // The control may have other extra selections; the background colour tells the tag marks
        // apart from them.
        if (selection.format.background().color() != HtmlHighlighter::matchingTagBackground())
            continue;
        // selectedText() gives a line end as U+2029. It is turned back into LF so that a tag
        // across two lines can be expected as "<P\n  class=x>".
        marked.append(
            QString("%1@%2")
                .arg(selection.cursor.selectedText().replace(QChar::ParagraphSeparator, '\n'))
                .arg(selection.cursor.selectionStart()));
    }
    // Sorted as strings, not by position: "</ul>@27" comes before "<ul>@0" because "/" sorts
    // before "u". Expected lists have to be written in that order.
    marked.sort();
    return marked;
}

} // namespace

// A slot with a "_data" twin runs once per row. Each run makes its own EditorFixture, and the
// options count as off until a test switches them on through settings().
class TestTypingAids : public QObject {
    Q_OBJECT

private slots:
    void optionsOnTheAdvancedPageAndOff() {
        EditorFixture editor;
        const struct {
            Switch which;
            const char* caption;
        } options[] = {
            {Switch::CloseTags, "End&marken ergänzen"},
            {Switch::AutoIndent, "Einrückung &übernehmen"},
            {Switch::LastSession, "Zuletzt offene Dokumente beim Start ö&ffnen"},
        };
        // The box and the setting are both checked as off before the tick. The setting must follow
        // at once, without the dialog being confirmed.
        for (const auto& option : options) {
            QCheckBox* box = editor.main->TabbedNotebookDlg->Erweitert->switchBox(option.which);
            QVERIFY(box);
            QCOMPARE(box->text(), QString::fromUtf8(option.caption));
            QVERIFY(!box->isChecked());
            QVERIFY(!editor.main->settings().isOn(option.which));
            box->setChecked(true);
            QVERIFY(editor.main->settings().isOn(option.which));
        }
    }

    // Typing "</" at the caret with the option on: the text after it, and
    // one undo gives back the "</" alone.
    void endTagCompletion_data() {
        // "completed" holds only what is added behind the typed "</", so "BODY>" stands for a
        // finished "</BODY>".
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("completed"); // "": nothing added to "</"
        QTest::newRow("nested") << "<HTML>\n<BODY>\n<P>Text</P>\n|"
                                << "BODY>";
        QTest::newRow("lower case") << "<ul><li>a</li>|</ul>"
                                    << "ul>";
        // The name is taken over as the start tag spells it, not in lower case.
        QTest::newRow("case as written") << "<Table><tr><td>1</td></tr>|"
                                         << "Table>";
        // BR, img, hr and input have no end tag, so they are passed over and the p before them is
        // still the innermost open element.
        QTest::newRow("void elements") << "<p>a<BR><img src=x.gif><hr><input>|"
                                       << "p>";
        QTest::newRow("comment") << "<em><!-- <b> -->|"
                                 << "em>";
        // Neither "a<b" nor the quoted "<p>" opens an element within the script, and the script
        // itself is closed, which leaves div.
        QTest::newRow("script") << "<div><script>if (a<b) s='<p>';</script>|"
                                << "div>";
        // Here the script is still open: its content is not markup, so script is completed and not
        // p.
        QTest::newRow("inside a script") << "<script>s='<p>';|"
                                         << "script>";
        // Only the text before the caret decides. The "</b>" behind it doesn't count as closing,
        // and the result is "<b>x</b>y</b>".
        QTest::newRow("in the middle") << "<b>x|y</b>"
                                       << "b>";
        QTest::newRow("nothing open") << "<p>a</p>|"
                                      << "";
        QTest::newRow("empty document") << "|"
                                        << "";
        // The p is open, but within a quoted value "</" is plain text and gets no completion.
        QTest::newRow("inside an attribute value") << "<p><a href=\"|\">"
                                                   << "";
        QTest::newRow("inside an opening tag") << "<p><a |"
                                               << "";
    }
    void endTagCompletion() {
        QFETCH(QString, written);
        QFETCH(QString, completed);
        EditorFixture editor;
        editor.main->settings().setOn(Switch::CloseTags, true);
        MemoEdit* memo = documentWith(editor, written);
        QVERIFY(memo);
        QTest::keyClicks(memo, "</");
        // The text as it stands between the typed "</" and its completion, which is what a single
        // undo must bring back.
        const QString typed = withCrLf(QString(written).replace("|", "</"));
        const QString after = withCrLf(QString(written).replace("|", "</" + completed));
        QCOMPARE(memo->text(), after);
        // selStart() counts CR LF as two. In the row "nested" the "|" is at 26 with LF and at 29
        // with CR LF; 2 for "</" and 5 for "BODY>" make 36.
        const qsizetype caret = withCrLf(written).indexOf('|') + 2 + completed.size();
        QCOMPARE(memo->selStart(), caret);
        // With nothing completed, both texts are equal and there is no separate step to undo.
        if (!completed.isEmpty())
            EditorFixture::verifyOneUndoStep(memo, typed, after);
    }

    // In a document long enough for the completion to keep where it stands
    // after some tags: typing and undoing before and after those places, and
    // "</" then completes as the whole text before it tells.
    void endTagCompletionInALongDocument() {
        // Every seventh block, starting with the first, leaves its div open, so 572 are open at
        // the end. The "</div>" in the scripts and the "</p>" in the comments must not close
        // anything.
        QString page = "<html><body>\n";
        for (int i = 0; i < 4000; ++i)
            page += QString("<div class=\"b%1\"><p>Absatz <em>\u00e4</em></p>\n"
                            "<script>s='</div>';</script><!-- </p> -->\n%2")
                        .arg(i)
                        .arg(i % 7 ? "</div>\n" : "");
        EditorFixture editor;
        editor.main->settings().setOn(Switch::CloseTags, true);
        editor.main->settings().setOn(Switch::LargeDocuments, true);
        MemoEdit* memo = documentWith(editor, page + "|");
        QVERIFY(memo);
        enum class Act { EndTag, Type, Undo };
        // The steps build on each other in one document, so their order matters. A place is worked
        // out from the length the text has at that step; Undo ignores it.
        const struct {
            Act act;
            double where; // a part of the document's length
            const char* typed;
        } steps[] = {
            {Act::EndTag, 1.0, ""},     {Act::EndTag, 0.9, ""},  {Act::Undo, 0, ""},
            {Act::Type, 0.02, "<!--"},  {Act::EndTag, 0.95, ""}, {Act::EndTag, 0.5, ""},
            {Act::Undo, 0, ""},         {Act::Undo, 0, ""},      {Act::Undo, 0, ""},
            {Act::EndTag, 0.97, ""},    {Act::Type, 0.6, "<ul><li>x"}, {Act::EndTag, 0.6, ""},
            {Act::EndTag, 0.3, ""},     {Act::Type, 0.1, "<script>"},  {Act::EndTag, 0.8, ""},
            {Act::Undo, 0, ""},         {Act::Undo, 0, ""},      {Act::EndTag, 0.99, ""},
        };
        for (const auto& step : steps) {
            // Undo and Type check nothing themselves. A wrong state left by them shows at a later
            // EndTag step.
            if (step.act == Act::Undo) {
                memo->undo();
                continue;
            }
            // The raw text has one character per cursor position, so "at" serves as an index into
            // it as well.
            const QString before = memo->document()->toRawText();
            QTextCursor cursor = memo->textCursor();
            // A part of 1.0 puts the caret before the last character, not behind it.
            cursor.setPosition(int(step.where * (before.size() - 1)));
            memo->setTextCursor(cursor);
            const int at = cursor.position();
            if (step.act == Act::Type) {
                QTest::keyClicks(memo, step.typed);
                continue;
            }
            // The expected name is found from the whole text before the caret, taken before "</"
            // is typed. An empty name means that "</" stays alone.
            const QString open = innermostOpenElement(QStringView(before).left(at));
            QTest::keyClicks(memo, "</");
            const QString expected =
                QString(before).insert(at, "</" + (open.isEmpty() ? "" : open + ">"));
            // Compared with == so that a failure prints the place and the name instead of two very
            // long texts.
            QVERIFY2(memo->document()->toRawText() == expected,
                     qPrintable(QString("\"</\" at %1, \"%2\" expected").arg(at).arg(open)));
        }
    }

    // A start tag typed far before the end of a long page of paragraphs is
    // the innermost open element at the end, also after "</" was completed
    // there before; removed again, the paragraphs' BODY is.
    void endTagCompletionAfterAnEditFarBefore() {
        QString page = "<html><body>\n";
        for (int i = 0; i < 20000; ++i)
            page += "<p>Absatz</p>\n";
        EditorFixture editor;
        editor.main->settings().setOn(Switch::CloseTags, true);
        editor.main->settings().setOn(Switch::LargeDocuments, true);
        MemoEdit* memo = documentWith(editor, page + "|");
        QVERIFY(memo);
        // Types at a position, returns what then stands between it and the caret, completion
        // included, and removes that again. The page is left as it was, so later positions still
        // hold.
        const auto typeAndRemove = [memo](int at, const char* typed) {
            QTextCursor cursor = memo->textCursor();
            cursor.setPosition(at);
            memo->setTextCursor(cursor);
            QTest::keyClicks(memo, typed);
            cursor = memo->textCursor();
            const QString written = memo->document()->toRawText().mid(at, cursor.position() - at);
            cursor.setPosition(at, QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
            return written;
        };
        const int end = int(page.size());
        QCOMPARE(typeAndRemove(end, "</"), QString("</body>"));
        QTextCursor cursor = memo->textCursor();
        // The page has 13 characters and then 14 per paragraph, 280013 in all. A third is 93337,
        // exactly the start of a paragraph line, so the "<em>" lands between two paragraphs and
        // not inside a tag.
        cursor.setPosition(end / 3);
        memo->setTextCursor(cursor);
        QTest::keyClicks(memo, "<em>");
        // The end has moved by the four characters of "<em>".
        QCOMPARE(typeAndRemove(end + 4, "</"), QString("</em>"));
        cursor.setPosition(end / 3);
        cursor.setPosition(end / 3 + 4, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        // Makes sure that neither the helper nor the removal left anything behind, since the last
        // check reuses the old end.
        QCOMPARE(memo->toPlainText(), page);
        QCOMPARE(typeAndRemove(end, "</"), QString("</body>"));
    }

    // Switching the option on works for a document already open. The earlier "</" is left alone;
    // only the newly typed one is completed, with p still open.
    void endTagCompletionOff() {
        EditorFixture editor;
        MemoEdit* memo = documentWith(editor, "<p>Text|");
        QTest::keyClicks(memo, "</");
        QCOMPARE(memo->text(), QString("<p>Text</"));
        editor.main->settings().setOn(Switch::CloseTags, true);
        QTest::keyClicks(memo, "<");
        QTest::keyClicks(memo, "/");
        QCOMPARE(memo->text(), QString("<p>Text</</p>"));
    }

    // A "/" typed elsewhere stays a "/".
    void slashWithoutAngle() {
        // The slashes after "a" and "x" follow no "<". The one in "</" brings "p>", which puts the
        // caret behind ">", so the last slash stays plain too.
        EditorFixture editor;
        editor.main->settings().setOn(Switch::CloseTags, true);
        MemoEdit* memo = documentWith(editor, "<p>a|");
        QTest::keyClicks(memo, "/ x/y <//");
        QCOMPARE(memo->text(), QString("<p>a/ x/y </p>/"));
    }

    void autoIndent_data() {
        QTest::addColumn<bool>("on");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("after");
        QTest::newRow("on, blanks and tab") << true << "  \t<li>a|"
                                            << "  \t<li>a\r\n  \t";
        QTest::newRow("on, no indentation") << true << "<ul>|"
                                            << "<ul>\r\n";
        // Only the two blanks before the caret are copied. With the two that stood behind it, the
        // new line begins with four.
        QTest::newRow("on, caret inside the indentation") << true << "  |  x"
                                                          << "  \r\n    x";
        QTest::newRow("on, second line") << true << "a\n\tb|\nc"
                                         << "a\r\n\tb\r\n\t\r\nc";
        QTest::newRow("off") << false << "  \t<li>a|"
                             << "  \t<li>a\r\n";
    }
    void autoIndent() {
        QFETCH(bool, on);
        QFETCH(QString, written);
        QFETCH(QString, after);
        EditorFixture editor;
        editor.main->settings().setOn(Switch::AutoIndent, on);
        MemoEdit* memo = documentWith(editor, written);
        QTest::keyClick(memo, Qt::Key_Return);
        QCOMPARE(memo->text(), after);
        // The line end and the copied indentation have to form one undo step, so one undo must
        // lead back to the text before Enter.
        const QString before = withCrLf(QString(written).remove('|'));
        EditorFixture::verifyOneUndoStep(memo, before, after);
    }

    void matchingTags_data() {
        QTest::addColumn<QString>("written");
        QTest::addColumn<QStringList>("marked");
        // Positions count a line end as one: 5 for the first line and 11 for each item put "</ul>"
        // at 27.
        QTest::newRow("start tag, partner lines below")
            << "<ul>\n<li>a</li>\n<li>b</li>\n</u|l>" << QStringList({"</ul>@27", "<ul>@0"});
        // "P" and "p" are partners in spite of their case, and the mark covers the whole start tag
        // with its attribute and line end.
        QTest::newRow("end tag across lines")
            << "<P\n  class=x>Text\n</|p>" << QStringList({"</p>@18", "<P\n  class=x>@0"});
        // Without a partner, the tag at the caret isn't marked either.
        QTest::newRow("missing partner") << "<div>\n<p|>Text\n</div>" << QStringList();
        QTest::newRow("caret in the text") << "<b>x|y</b>" << QStringList();
    }
    void matchingTags() {
        QFETCH(QString, written);
        QFETCH(QStringList, marked);
        EditorFixture editor;
        MemoEdit* memo = documentWith(editor, written);
        QCOMPARE(markedTags(memo), marked);
        // The caret before the first "<" is in no tag name: the marks go.
        memo->moveCursor(QTextCursor::Start);
        QCOMPARE(markedTags(memo), QStringList());
    }

    // The marks follow the caret as the user types.
    void matchingTagsFollowTyping() {
        EditorFixture editor;
        MemoEdit* memo = documentWith(editor, "|");
        // The option for end tags is not switched on here, so "</p>" arrives just as it is typed.
        for (const char* line : {"<div>", "<p>x</p>"}) {
            QTest::keyClicks(memo, line);
            QTest::keyClick(memo, Qt::Key_Return);
        }
        QTest::keyClicks(memo, "</div>");
        // Behind the ">" the caret is no longer in the tag. One step left puts it at the end of
        // the name, which counts as in it.
        QCOMPARE(markedTags(memo), QStringList());
        QTest::keyClick(memo, Qt::Key_Left);
        QCOMPARE(markedTags(memo), QStringList({"</div>@15", "<div>@0"}));
        QTest::keyClick(memo, Qt::Key_Up);
        QTest::keyClick(memo, Qt::Key_End);
        QTest::keyClick(memo, Qt::Key_Left);
        QCOMPARE(markedTags(memo), QStringList({"</p>@10", "<p>@6"}));
        QTest::keyClick(memo, Qt::Key_Home);
        QCOMPARE(markedTags(memo), QStringList());
    }
};

// Makes the QApplication that widgets need. The class is defined in a source file, so its moc
// output has to be included below it.
QTEST_MAIN(TestTypingAids)
#include "tst_typing_aids.moc"
