// "Seite prüfen": the check with HTML Tidy and its result list.

#include "check_results.h"
#include "document_form.h"
#include "editor_fixture.h"
#include "memo_edit.h"
#include "check_messages.h"
#include "page_check.h"
#include "caret_position.h"

#include <tidy/tidy.h>

#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTreeWidget>

namespace {

// A page around a body, as the skeleton command writes it, with a title.
QString page(const QString& body) {
    // The text around the body fixes the line numbers of all expectations: five lines from HTML to
    // the blank one, BODY on the sixth, the body from the seventh. A line added here has to be
    // added to kBodyLine too.
    return "<HTML>\r\n<HEAD>\r\n<TITLE>Seite </TITLE>\r\n</HEAD>\r\n\r\n<BODY>\r\n" + body +
           "\r\n</BODY>\r\n</HTML>";
}

// The body starts on this line of page().
constexpr int kBodyLine = 7;

// The body line counts from 0 and the column from 1. For example, at(1, 3, "UNKNOWN_ENTITY") gives
// "8:3 UNKNOWN_ENTITY".
QString at(int bodyLine, int column, const char* code) {
    return QString("%1:%2 %3").arg(kBodyLine + bodyLine).arg(column).arg(code);
}

// "line:column code" of every finding.
QStringList places(const PageCheck& check) {
    // Order and repetitions are kept, so comparing the list also checks the sequence of the
    // findings and how often each is reported.
    QStringList found;
    for (const Finding& finding : check.findings)
        found.append(QString("%1:%2 %3").arg(finding.line).arg(finding.column).arg(finding.code));
    return found;
}

// What each element command writes, with "Text" selected for the wrapping
// ones, in the places where a page would have them.
const char* const kElementCommandOutput[] = {
    "<H1>Text </H1>",                                                            // 0
    "<H2>Text </H2>",                                                            // 1
    "<H3>Text </H3>",                                                            // 2
    "<H4>Text </H4>",                                                            // 3
    "<H5>Text </H5>",                                                            // 4
    "<H6>Text </H6>",                                                            // 5
    "<HR>",                                                                      // 6
    "<P>",                                                                       // 7
    "<CENTER>Text </CENTER><BR>",                                                // 8
    "<UL type=square>\r\n<LI>Text\r\n</UL>",                                     // 9-11
    "<UL type=circle>\r\n<LI>Text\r\n</UL>",                                     // 12-14
    "<UL type=disc>\r\n<LI>Text\r\n</UL>",                                       // 15-17
    "<OL type=A>\r\n<LI>Text\r\n</OL>",                                          // 18-20
    "<OL>\r\n<LI>Text\r\n</OL>",                                                 // 21-23
    "<B>Text </B><I>Text </I><U>Text </U><BLINK>Text </BLINK>",                  // 24
    "<PRE>Text </PRE>",                                                          // 25
    "<FONT color=#FF0000> </FONT>",                                              // 26
    "<IMG dynsrc=\"\">",                                                         // 27
    "<SOUND src=\"\">",                                                          // 28
    "<SCRIPT language=\"JavaScript\">\r\n\r\n</SCRIPT>",                         // 29-31
    "<APPLET code=Objektklasse.class width= height= src=\"\">\r\n\r\n</APPLET>", // 32-34
    "<EMBED src=\"\">",                                                          // 35
    "<BLOCKQUOTE>Text </BLOCKQUOTE>",                                            // 36
    "<!--Text -->",                                                              // 37
    "<ADDRESS>Text </ADDRESS>",                                                  // 38
    "<FORM action=\"URL\" method=id>",                                           // 39
    "<INPUT name=\"inbox\" size=40 maxlength=60>",                               // 40
    "<INPUT name=\"keybox\" type=password size=40 maxlength=60>",                // 41
    "<TEXTAREA name=\"memo\" rows=10 cols=50 wrap=virtual> </TEXTAREA>",         // 42
    "<input type=submit value=\"Abschicken\">",                                  // 43
    "<input type=reset value=\"Löschen\">\r\n\r\n</FORM>",                       // 44-46
};

// Every message code of Tidy's report, with the number of arguments its
// English text takes.
struct TidyCode {
    // The number under which both tidyDefaultString() and germanMessage() look up a text.
    unsigned code;
    // The constant's name as text, shown when a check fails so that the message concerned can be
    // found.
    const char* key;
};
// Tidy's list macros call this once for each name. #name turns the name into a string, and the
// comma at the end separates the entries; an initializer list may end with one.
#define TIDY_CODE(name) TidyCode{name, #name},
// Filled from the list in Tidy's own header, so building against a library with further messages
// puts them under test without a change here.
const TidyCode kReportCodes[] = {FOREACH_REPORT_MSG(TIDY_CODE)};
// Texts that are not findings themselves. They serve only as a source of English words in
// englishWords().
const TidyCode kWordCodes[] = {FOREACH_MSG_MISC(TIDY_CODE)};
#undef TIDY_CODE

// Each argument begins with a percent sign, while "%%" is a literal one and counts twice in the
// first number. "%s is 100%% of %s" has four signs and one pair, so 4 - 2 = 2 arguments.
int argumentCount(unsigned code) {
    const QString text = QString::fromUtf8(tidyDefaultString(code));
    return int(text.count('%') - 2 * text.count("%%"));
}

QStringList someArguments(int count) {
    QStringList arguments;
    for (int i = 0; i < count; ++i)
        arguments.append(QString("A%1").arg(i));
    return arguments;
}

// The words of a message, without what comes from the page: tags and
// quoted values.
QStringList wordsOf(QString text) {
    // Removes whole tags and whatever is in single or double quotes. From "<p>: ungültiger
    // Attributname "clas%2" (Wert "x")" the words ungültiger, Attributname and Wert remain. Being
    // static, the expression is built once.
    static const QRegularExpression pagePieces(R"(<[^>]*>|"[^"]*"|'[^']*')");
    text.remove(pagePieces);
    // Splits at everything that is not a letter in the Unicode sense, so umlauts stay within their
    // words while digits and punctuation drop out. The case of the letters is kept.
    return text.split(QRegularExpression(R"([^\p{L}]+)"), Qt::SkipEmptyParts);
}

// The English words of Tidy's messages that none of the German texts uses.
QSet<QString> englishWords() {
    // The German words have to be complete before the first English one is judged, since a word
    // found in both languages must not count as English. The comparison heeds upper and lower
    // case.
    QSet<QString> german;
    for (const TidyCode& code : kReportCodes)
        for (const QString& word :
             wordsOf(germanMessage(code.code, someArguments(argumentCount(code.code)))))
            german.insert(word);
    QSet<QString> english;
    // Words of a single letter are left out: they are mostly remains of placeholders, as "%s"
    // leaves an s behind when it is split.
    auto add = [&](const TidyCode& code) {
        for (const QString& word : wordsOf(QString::fromUtf8(tidyDefaultString(code.code))))
            if (word.size() >= 2 && !german.contains(word))
                english.insert(word);
    };
    for (const TidyCode& code : kReportCodes)
        add(code);
    for (const TidyCode& code : kWordCodes)
        add(code);
    return english;
}

// Entries are joined by line breaks, and some contain breaks of their own, so the numbers at the
// right of the table are body lines and not array indexes. They are the first argument of at() in
// the expectations. The texts are decoded as UTF-8 because of the umlaut in one of them.
QString elementCommandPage() {
    QStringList body;
    for (const char* output : kElementCommandOutput)
        body.append(QString::fromUtf8(output));
    return page(body.join("\r\n"));
}

// An editor with one document holding the text, checked.
struct CheckedDocument {
    // The order matters: the command needs an open document, and the text must be in it before the
    // check runs. The result panel is then looked up by its object name in the main window.
    explicit CheckedDocument(const QString& text) {
        document = editor.newDocument();
        document->Memo1->setText(text);
        editor.choose("Seiteprfen1");
        results = editor.main->findChild<CheckResults*>("CheckResults");
    }

    // The four cells are line, column, kind and message text, all as the strings shown in the
    // list.
    QStringList row(int index) const {
        QStringList cells;
        QTreeWidgetItem* item = results->list()->topLevelItem(index);
        for (int column = 0; column < 4; ++column)
            cells.append(item->text(column));
        return cells;
    }

    // Drives the list with mouse events on its viewport, so the real path from the click to the
    // selection in the document is tested. The QVERIFY inside leaves only this function when it
    // fails; the calling test goes on with its next line.
    void doubleClick(int index) const {
        QTreeWidget* list = results->list();
        // Laid out as the user sees it.
        QCoreApplication::processEvents();
        QVERIFY(list->viewport()->isVisible());
        // The place is asked for after the events were processed, since an item in a list that has
        // not been laid out has no usable rectangle. The index has to be that of an existing row.
        const QRect place = list->visualItemRect(list->topLevelItem(index));
        // What the window system delivers: press, release, double click,
        // release.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, place.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, place.center());
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, place.center());
    }

    // Declared first, so it is created before the constructor body uses it. The two pointers below
    // are not owned by this structure; they are valid only as long as the editor and its windows
    // exist.
    EditorFixture editor;
    TForm1* document = nullptr;
    CheckResults* results = nullptr;
};

} // namespace

// Works on two levels: some tests call checkPage() directly and compare findings, others go
// through CheckedDocument and with it the menu command, the result list and the selection in the
// window. The second kind starts an editor of its own each time, so no state passes between rows.
class TestPageCheck : public QObject {
    Q_OBJECT
private slots:
    // Each row gives a page, the standard it is expected to be checked against, and the complete
    // list of findings in order. An empty list therefore means that nothing at all may be
    // reported.
    void pages_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("standard");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("skeleton alone")
            << "<HTML>\r\n<HEAD>\r\n\r\n</HEAD>\r\n\r\n<BODY>\r\n\r\n</BODY>\r\n</HTML>"
            << "HTML 4.01 Transitional" << QStringList{"2:1 MISSING_TITLE_ELEMENT"};
        QTest::newRow("skeleton with a title")
            << page("<P>Text") << "HTML 4.01 Transitional" << QStringList{};
        // The finding points to the start tag that was left open, not to the place where the end
        // tag was missed. "<P>Ein " has seven characters, so B stands in column 8.
        QTest::newRow("missing end tag")
            << page("<P>Ein <B>fetter\r\nText") << "HTML 4.01 Transitional"
            << QStringList{at(0, 8, "MISSING_ENDTAG_BEFORE")};
        // A fault in an attribute is placed at the beginning of its tag, hence column 1 and not
        // the column of "clas".
        QTest::newRow("misspelled attribute")
            << page("<P>eins\r\n<P clas=\"x\">zwei") << "HTML 4.01 Transitional"
            << QStringList{at(1, 1, "PROPRIETARY_ATTRIBUTE")};
        // Without a DOCTYPE the page is judged as HTML 4.01 Transitional, where both elements are
        // allowed. The next row has the same body and differs only in its DOCTYPE.
        QTest::newRow("FONT and CENTER are HTML 4.01 Transitional")
            << page("<CENTER><FONT size=\"+1\">Text </FONT></CENTER>") << "HTML 4.01 Transitional"
            << QStringList{};
        // The DOCTYPE takes up one line, so the first body line is at(1, ...) here. FONT follows
        // the eight characters of the CENTER tag and is found in column 9.
        QTest::newRow("HTML 5 by its DOCTYPE")
            << "<!DOCTYPE html>\r\n" + page("<CENTER><FONT size=\"+1\">Text </FONT></CENTER>")
            << "<!DOCTYPE html>"
            << QStringList{at(1, 1, "REMOVED_HTML5"), at(1, 9, "REMOVED_HTML5")};
        // Two lines stand before the page, which moves the body down by two. The standard is shown
        // as written in the page, lower-case letters included, but with the two blanks reduced to
        // one.
        QTest::newRow("DOCTYPE after a comment")
            << "<!-- Seite -->\r\n<!doctype  HTML>\r\n" + page("<CENTER>Text </CENTER>")
            << "<!doctype HTML>" << QStringList{at(2, 1, "REMOVED_HTML5")};
        // Both kinds of entity fault are placed at the ampersand. The known entity with its
        // semicolon between them is not reported.
        QTest::newRow("entity without ; and unknown entity")
            << page("&lt &auml;\r\nx &foo; y") << "HTML 4.01 Transitional"
            << QStringList{at(0, 1, "MISSING_SEMICOLON"), at(1, 3, "UNKNOWN_ENTITY")};
        // The place is just behind the four characters of the opener, in column 5, although the
        // comment runs on to the end of the page.
        QTest::newRow("unclosed comment")
            << page("<P>Text\r\n<!-- offen") << "HTML 4.01 Transitional"
            << QStringList{at(1, 5, "MALFORMED_COMMENT_EOS")};
        QTest::newRow("every element command")
            << elementCommandPage() << "HTML 4.01 Transitional"
            << QStringList{
                   at(7, 1, "TRIM_EMPTY_ELEMENT"), // "<P>" before a heading
                   at(9, 1, "MISSING_QUOTEMARK_OPEN"),  at(12, 1, "MISSING_QUOTEMARK_OPEN"),
                   at(15, 1, "MISSING_QUOTEMARK_OPEN"), at(18, 1, "MISSING_QUOTEMARK_OPEN"),
                   at(24, 37, "PROPRIETARY_ELEMENT"), // BLINK
                   at(26, 1, "MISSING_QUOTEMARK_OPEN"), at(26, 1, "TRIM_EMPTY_ELEMENT"),
                   at(27, 1, "MISSING_ATTRIBUTE"),      at(27, 1, "MISSING_ATTRIBUTE"),
                   at(27, 1, "PROPRIETARY_ATTRIBUTE"),  at(28, 1, "UNKNOWN_ELEMENT"),
                   at(28, 1, "DISCARDING_UNEXPECTED"),  at(32, 1, "MISSING_QUOTEMARK_OPEN"),
                   at(32, 1, "MISSING_QUOTEMARK_OPEN"), at(32, 1, "BAD_ATTRIBUTE_VALUE"),
                   at(32, 1, "MISSING_ATTR_VALUE"),     at(32, 1, "PROPRIETARY_ATTRIBUTE"),
                   at(35, 1, "MISSING_ATTR_VALUE"),     at(39, 1, "MISSING_QUOTEMARK_OPEN"),
                   at(39, 1, "BAD_ATTRIBUTE_VALUE"),    at(40, 1, "MISSING_QUOTEMARK_OPEN"),
                   at(40, 1, "MISSING_QUOTEMARK_OPEN"), at(41, 1, "MISSING_QUOTEMARK_OPEN"),
                   at(41, 1, "MISSING_QUOTEMARK_OPEN"), at(41, 1, "MISSING_QUOTEMARK_OPEN"),
                   at(42, 1, "MISSING_QUOTEMARK_OPEN"), at(42, 1, "MISSING_QUOTEMARK_OPEN"),
                   at(42, 1, "MISSING_QUOTEMARK_OPEN"), at(43, 1, "MISSING_QUOTEMARK_OPEN"),
                   at(44, 1, "MISSING_QUOTEMARK_OPEN"),
               };
    }
    void pages() {
        QFETCH(QString, text);
        QFETCH(QString, standard);
        QFETCH(QStringList, expected);
        // Calls the check without a window, so a failure here lies in the findings themselves and
        // not in how they are shown.
        const PageCheck check = checkPage(text);
        QCOMPARE(check.standard, standard);
        QCOMPARE(places(check), expected);
    }

    // Columns count characters, whatever their size in UTF-8 or UTF-16, and
    // a tab moves on to the column after the next multiple of eight, as the
    // editor counts; a double click finds the place by the same rule.
    void columnsCountAsTheEditorDoes_data() {
        QTest::addColumn<QString>("before"); // what stands before the fault on its line
        QTest::addColumn<int>("column");
        QTest::newRow("at the start") << "" << 1;
        // Four characters stand before the fault and columns count from 1, so it is in column 5.
        QTest::newRow("after letters") << "abc " << 5;
        QTest::newRow("after a tab") << "\t" << 9;
        QTest::newRow("after two tabs") << "\t\t" << 17;
        // Seven letters reach position 7 and the tab goes on to 8, so the fault is in column 9.
        QTest::newRow("a tab after seven letters") << "1234567\t" << 9;
        // Eight letters already stand on a multiple of eight, so the tab goes on to 16 and the
        // fault is in column 17.
        QTest::newRow("a tab after eight letters") << "12345678\t" << 17;
        // The tab leads to position 8, then umlaut and emoji add one each, giving column 11. In
        // UTF-8 they take two and four bytes, and in UTF-16 the emoji takes two units, so counting
        // either would give a larger number.
        QTest::newRow("a tab, umlaut and emoji") << "\t\u00e4\U0001F600" << 11;
        QTest::newRow("emoji, then a tab") << "\U0001F600ab\t" << 9;
    }
    void columnsCountAsTheEditorDoes() {
        QFETCH(QString, before);
        QFETCH(int, column);
        // The value has no quotes, which is a finding as well. For this reason the comparison
        // below picks out the attribute code only.
        const QString fault = "<P clas=x>";
        const QString text = page(before + fault + "Text");
        QCOMPARE(places(checkPage(text)).filter("PROPRIETARY"),
                 QStringList{at(0, column, "PROPRIETARY_ATTRIBUTE")});
        // The second argument is a position in UTF-16 units, the result a column. For tab, umlaut
        // and emoji the position is 4 and the column 11.
        QCOMPARE(columnAt(before + fault, before.size()), column);

        CheckedDocument checked(text);
        QCOMPARE(checked.row(0)[1], QString::number(column));
        // Now the other direction: the column of the finding has to lead back to the position in
        // the text. Selecting one unit too many or too few would show in the next two lines.
        checked.doubleClick(0);
        QCOMPARE(checked.document->Memo1->selText(), fault);
        QCOMPARE(checked.document->Memo1->selStart(), text.indexOf(fault));
    }

    void largestPage() {
        // A page of the largest size a document holds, with one fault near
        // its end.
        QStringList body;
        // Free of faults, so that the thousands of characters before the end add no findings of
        // their own. It is plain ASCII, which makes the number of characters equal to the number
        // of bytes.
        const QString paragraph = "<P>Ein Absatz mit <B>fettem </B> und <I>kursivem </I> Text.";
        qsizetype size = page("").size();
        // The 2 stands for the line break that join() puts between paragraphs. The 40 bytes kept
        // back leave room for the last paragraph, which needs 16, so the page stays within
        // MaxBytes.
        while (size + paragraph.size() + 2 < MemoEdit::MaxBytes - 40) {
            body.append(paragraph);
            size += paragraph.size() + 2;
        }
        body.append("<P>Ende <B>offen");
        const QString text = page(body.join("\r\n"));
        // Checks the test's own page: it has to be close to the limit to mean anything, and must
        // not go beyond it.
        QVERIFY(text.size() > 32000 && text.size() <= MemoEdit::MaxBytes);
        const PageCheck check = checkPage(text);
        // The paragraph with the fault is the last element, so its body line is body.size() - 1.
        // "<P>Ende " has eight characters, which puts B in column 9. That no other finding appears
        // shows that line counting holds over the whole page.
        QCOMPARE(places(check), QStringList{at(body.size() - 1, 9, "MISSING_ENDTAG_BEFORE")});
    }

    // Each row gives a body and the four cells expected in the first row of the list, one example
    // for each of the three kinds.
    void kindsAndGermanTexts_data() {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QStringList>("row");
        QTest::newRow("warning") << "<P>Ein <B>fetter"
                                 << QStringList{QString::number(kBodyLine), "8", "Warnung",
                                                "</b> fehlt vor </body>"};
        QTest::newRow("error") << "Text <SOUND src=\"a.wav\">"
                               << QStringList{QString::number(kBodyLine), "6", "Fehler",
                                              "<sound> ist kein bekanntes Element"};
        QTest::newRow("hint")
            << "<HR size=2>"
            << QStringList{QString::number(kBodyLine), "1", "Hinweis",
                           "der Wert des Attributs \"size\" steht nicht in Anführungszeichen"};
        // The attribute name from the page contains "%2", which looks like a placeholder of
        // QString::arg(). It has to appear unchanged and must not be replaced by the next
        // argument, the value x.
        QTest::newRow("argument with a percent sign")
            << "<P clas%2=\"x\">"
            << QStringList{QString::number(kBodyLine), "1", "Warnung",
                           "<p>: ungültiger Attributname \"clas%2\" (Wert \"x\")"};
    }
    void kindsAndGermanTexts() {
        QFETCH(QString, body);
        QFETCH(QStringList, row);
        CheckedDocument checked(page(body));
        QVERIFY(checked.results->isVisible());
        QCOMPARE(checked.row(0), row);
    }

    // Every message of Tidy's report has its German text, for the number of
    // arguments Tidy gives it.
    void everyTidyMessageReadsGerman() {
        // Goes through the list of codes and not through pages, because many messages would be
        // hard to provoke with a page. An empty result means that a text is missing.
        for (const TidyCode& code : kReportCodes) {
            const QString text =
                germanMessage(code.code, someArguments(argumentCount(code.code)));
            QVERIFY2(!text.isEmpty(), code.key);
            for (int i = 0; i < argumentCount(code.code); ++i)
                QVERIFY2(text.contains(QString("A%1").arg(i)), code.key);
        }
    }

    // Pages that are no plain HTML 4 page: every finding reads German, the
    // words Tidy puts into its messages too.
    void oddPagesReadGerman_data() {
        // The code names one finding that has to be among those of the page, which proves that the
        // page still provokes the message it was written for. Where it is empty, only the language
        // is checked.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("code"); // one code among the findings
        QTest::newRow("RSS feed")
            << "<?xml version=\"1.0\"?>\r\n<rss version=\"2.0\"><channel><title>T</title>"
               "<link>http://x</link><item><title>A</title></item></channel></rss>"
            << "XML_DECLARATION_DETECTED";
        QTest::newRow("XML declaration before a page")
            << "<?xml version=\"1.0\"?>\r\n" + page("<P>Text") << "XML_DECLARATION_DETECTED";
        QTest::newRow("text directly in HEAD")
            << "<HTML><HEAD>Kopftext<TITLE>x</TITLE></HEAD><BODY>x</BODY></HTML>"
            << "TAG_NOT_ALLOWED_IN";
        QTest::newRow("lone surrogates")
            << page("&#xDC00; &#xD800;x") << "BAD_SURROGATE_LEAD";
        QTest::newRow("frameset twice")
            << "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Frameset//EN\">\r\n"
               "<HTML><HEAD><TITLE>x</TITLE></HEAD><FRAMESET><FRAME src=a></FRAMESET>"
               "<FRAMESET><FRAME src=b></FRAMESET></HTML>"
            << "DUPLICATE_FRAMESET";
        QTest::newRow("custom element in HTML5")
            << "<!DOCTYPE html>\r\n<html><head><title>x</title></head><body>"
               "<mein-teil>x</mein-teil><table summary=\"s\"><tr><td>1</td></tr></table>"
               "</body></html>"
            << "BAD_SUMMARY_HTML5";
        QTest::newRow("addresses")
            << page("<A href=\"a\\b c.htm\">x</A><A href=\"a\r\nb\">y</A>") << "FIXED_BACKSLASH";
        QTest::newRow("comment and crossed elements")
            << page("<!-- a -- b --><B><I>x</B></I><P>x</P></P>") << "";
        QTest::newRow("XHTML")
            << "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" "
               "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">\r\n"
               "<html><head><title>x</title></head><body><p><a name=\"1a\">x</a>"
               "<input type=\"CHECKBOX\" /></p></body></html>"
            << "";
        QTest::newRow("only text") << "nur Text, kein HTML" << "";
        QTest::newRow("element commands") << elementCommandPage() << "";
    }
    void oddPagesReadGerman() {
        QFETCH(QString, text);
        QFETCH(QString, code);
        // Static, because collecting the words means going through all of Tidy's texts and the
        // result is the same for each row.
        static const QSet<QString> english = englishWords();
        // Guards the test itself: with an empty word list, every message would pass as German.
        QVERIFY(english.contains("plain") && english.contains("detected"));
        const PageCheck check = checkPage(text);
        // For the same reason a page without findings is not accepted, as the loop below would
        // then check nothing.
        QVERIFY(!check.findings.isEmpty());
        QStringList codes;
        for (const Finding& finding : check.findings) {
            codes.append(finding.code);
            // Asked for as a phrase, since wordsOf() would split it into two words.
            QVERIFY2(!finding.text.contains("HTML Tidy"), qPrintable(finding.code));
            // Tags and quoted values are removed first, so English words that come from the page
            // itself do not count against the message.
            for (const QString& word : wordsOf(finding.text))
                QVERIFY2(!english.contains(word),
                         qPrintable(finding.code + ": " + finding.text));
        }
        if (!code.isEmpty())
            QVERIFY2(codes.contains(code), qPrintable(codes.join(' ')));
    }

    void cleanPageSaysSo() {
        CheckedDocument checked(page("<P>Text"));
        // A page without findings still gets one row, which carries the message in its first
        // column instead of a line number.
        QCOMPARE(checked.results->list()->topLevelItemCount(), 1);
        QCOMPARE(checked.row(0)[0], QString("Keine Fehler gefunden."));
        QCOMPARE(checked.results->heading()->text(),
                 QString("Prüfergebnis: unbenannt – geprüft als HTML 4.01 Transitional"));
        // Nothing to select.
        checked.document->Memo1->setSel(3, 0);
        // The row with the message names no place, so a double click must leave everything alone.
        // The caret was put at 3, away from the start of the text, so that a jump to position 0
        // would be noticed.
        checked.doubleClick(0);
        QCOMPARE(checked.document->Memo1->selStart(), 3);
        QCOMPARE(checked.document->Memo1->selLength(), 0);
    }

    // A page with three faults; a double click on a finding selects the tag
    // it names, or puts the caret where Tidy points inside a line.
    void doubleClickSelectsThePlace_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("place");
        // The place is written with the beginning of the tag only, but the selection has to cover
        // the whole tag with all its attributes.
        QTest::newRow("misspelled attribute")
            << 0 << "<IMG src=\"bild.gif\" alt=\"Bild\" bordr=\"0\">"
            << "<IMG";
        QTest::newRow("missing end tag") << 1 << "<B>"
                                         << "<B>";
        // Nothing is selected here; the caret goes to the ampersand, where the finding points.
        QTest::newRow("unknown entity, no tag there") << 2 << ""
                                                      << "&foo;";
    }
    void doubleClickSelectsThePlace() {
        QFETCH(int, row);
        QFETCH(QString, selected);
        QFETCH(QString, place);
        const QString text = page("<IMG src=\"bild.gif\" alt=\"Bild\" bordr=\"0\">\r\n"
                                  "<P>Ein <B>fetter\r\nText &foo; Ende");
        CheckedDocument checked(text);
        // The three findings come in the order of their lines, so the row numbers of the data
        // match the order of the faults in the text.
        QCOMPARE(checked.results->list()->topLevelItemCount(), 3);
        MemoEdit* memo = checked.document->Memo1;
        // Clears any selection, so that what is found afterwards comes from the double click
        // alone.
        memo->setSel(0, 0);
        const int undoSteps = memo->document()->availableUndoSteps();
        checked.doubleClick(row);
        QCOMPARE(memo->selText(), selected);
        // indexOf() gives the first match, so each place must first occur at its fault. "<B>"
        // does, since the bracket keeps it from matching BODY.
        QCOMPARE(memo->selStart(), text.indexOf(place));
        QCOMPARE(memo->text(), text);
        // Finding a place may move the selection but not edit the document, so the number of undo
        // steps stays as it was.
        QCOMPARE(memo->document()->availableUndoSteps(), undoSteps);
    }

    // The place is found in the window that was checked, even when another
    // one is in front.
    void doubleClickBringsTheCheckedWindow() {
        CheckedDocument checked(page("<P clas=\"x\">Text"));
        TForm1* other = checked.editor.newDocument();
        // Puts the second window in front explicitly, so the double click has to activate the
        // checked one and cannot find it in front by chance.
        checked.editor.main->mdiArea()->setActiveSubWindow(other);
        checked.doubleClick(0);
        QCOMPARE(checked.editor.main->mdiArea()->activeSubWindow(), checked.document);
        QCOMPARE(checked.document->Memo1->selText(), QString("<P clas=\"x\">"));
        // The selection must not land in the window that happened to be active before the click.
        QVERIFY(other->Memo1->selText().isEmpty());
    }

    void commandNeedsADocument() {
        EditorFixture editor;
        QAction* command = editor.menuItem("Seiteprfen1");
        QCOMPARE(command->text(), QString("Seite &prüfen"));
        QCOMPARE(command->shortcut(), QKeySequence(Qt::Key_F7));
        const QList<QAction*> search = editor.main->findChild<QMenu*>("Search1")->actions();
        // Last of the menu's own items; only added commands follow, after a
        // separator of their own.
        const qsizetype at = search.indexOf(command);
        // indexOf() gives -1 for an action that is not in the menu. Testing at > 0 first covers
        // that case and also keeps the index at - 1 valid.
        QVERIFY(at > 0 && search[at - 1]->isSeparator());
        // The first half has to come first: it is true when the command is the last action, and
        // then search[at + 1] is not read.
        QVERIFY(at + 1 == search.size() || (search[at + 1]->isSeparator() &&
                                            search[at + 1]->objectName() == "AddedCommandsSeparator"));
        QVERIFY(!command->isEnabled());
        TForm1* document = editor.newDocument();
        QVERIFY(EditorFixture::reachable(command));
        editor.choose("Seiteprfen1");
        auto* results = editor.main->findChild<CheckResults*>("CheckResults");
        QVERIFY(results->isVisible());
        // The list sits between the documents and the status line.
        const int documents = editor.main->mdiArea()->mapTo(editor.main.get(), QPoint()).y() +
                              editor.main->mdiArea()->height();
        // All three heights are converted to coordinates of the main window, since the y of a
        // widget is relative to its parent and could not be compared directly.
        const int list = results->mapTo(editor.main.get(), QPoint()).y();
        const int status =
            editor.main->findChild<QWidget*>("StatusLine")->mapTo(editor.main.get(), QPoint()).y();
        // The lower edge of the document area may touch the list, but the list has to begin above
        // the status line.
        QVERIFY(documents <= list && list < status);
        // Closes the only document, so the command loses what it works on and the list has nothing
        // left to point to.
        document->close();
        QVERIFY(!command->isEnabled());
        // Unlike the command, which must be disabled at once, the list may disappear a little
        // later. QTRY_VERIFY keeps processing events and repeats the test until it holds or the
        // time is up.
        QTRY_VERIFY(!results->isVisible());
    }
};

// As the class with Q_OBJECT is defined in a source file, the output of moc is included below it.
QTEST_MAIN(TestPageCheck)
#include "tst_page_check.moc"
