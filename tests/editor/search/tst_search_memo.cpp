// The text search and replace-all over a text and its selection, without
// any window.

#include "codepage.h"
#include "search_memo.h"

#include <QTest>

namespace {

// Options as flags: "up", "case" (match case), "word" (whole word).
SearchOptions optionsOf(const QString& flags) {
    // Skipping empty parts makes "" an empty list, which gives a downward search that ignores case
    // and takes parts of words.
    const QStringList list = flags.split(' ', Qt::SkipEmptyParts);
    // The first option is the downward direction, hence the negation: "up word" becomes {false,
    // false, true}. A word not looked for here is ignored, so a misspelt flag silently leaves the
    // default.
    return {!list.contains("up"), list.contains("case"), list.contains("word")};
}

// One row of the search table. The rows are filled by position, so a changed member order has to
// be carried into each of them. The texts are UTF-8, but positions count QChars: in "die Größe"
// the hit is at 4.
struct SearchCase {
    const char* name;
    const char* text;
    // Start and length; length 0 is a bare caret. {10, 3} selects the last "aus" of "Haus und
    // Maus".
    TextSelection from;
    const char* pattern;
    const char* flags;
    qsizetype found; // start of the found occurrence, or -1
};

// Downward a hit may not begin before the end of the selection: "aaaa" with {0, 2} gives 2. Upward
// it has to end by the selection's start: with the caret at 2 in "Haus und Maus", "aus" would
// reach from 1 to 4, so nothing is found.
const SearchCase kSearchCases[] = {
    {"first aus of Haus und Maus", "Haus und Maus", {0, 0}, "aus", "", 1},
    {"second aus, from the first", "Haus und Maus", {1, 3}, "aus", "", 10},
    {"no third aus", "Haus und Maus", {10, 3}, "aus", "", -1},
    {"aus is no word of its own", "Haus und Maus", {0, 0}, "aus", "word", -1},
    {"haus without match case", "Haus und Maus", {0, 0}, "haus", "", 0},
    {"haus with match case", "Haus und Maus", {0, 0}, "haus", "case", -1},
    {"whole word at the very start", "Haus und Maus", {0, 0}, "Haus", "word", 0},
    {"whole word at the very end", "ein Haus", {0, 0}, "Haus", "word", 4},
    {"up, caret two in, three to find", "Haus und Maus", {2, 0}, "aus", "up", -1},
    {"up from the end", "Haus und Maus", {13, 0}, "aus", "up", 10},
    {"up from a found occurrence", "Haus und Maus", {10, 3}, "aus", "up", 1},
    {"up, ending at the selection start", "abcabc", {3, 3}, "abc", "up", 0},
    {"up, whole word", "Haus Hausmann", {13, 0}, "Haus", "up word", 0},
    {"down starts behind the selection", "aaaa", {0, 2}, "a", "", 2},
    {"down, starting at the caret", "xab", {1, 0}, "ab", "", 1},
    {"down, nothing across the caret", "abab", {1, 0}, "ab", "", 2},
    {"empty search text", "Haus", {0, 0}, "", "", -1},
    {"empty text", "", {0, 0}, "a", "", -1},
    {"umlauts without match case", "die Größe", {0, 0}, "GRÖßE", "", 4},
    {"umlauts with match case", "die Größe", {0, 0}, "GRÖßE", "case", -1},
    {"upper-case umlauts", "ÄÖÜ", {0, 0}, "äöü", "", 0},
    {"accents", "À LA CARTE", {0, 0}, "à la", "", 0},
    {"ß is not SS", "STRASSE", {0, 0}, "straße", "", -1},
    {"ß stays ß", "Straße", {0, 0}, "STRAßE", "", 0},
    {"µ has no upper case", "5 µm", {0, 0}, "\u039c", "", -1},
    {"ÿ and Ÿ", "Ÿ", {0, 0}, "ÿ", "", 0},
    {"š œ ž", "ŠŒŽ", {0, 0}, "šœž", "", 0},
    {"÷ is no small ×", "2×3", {0, 0}, "÷", "", -1},
    {"characters beyond the code page as they are", "Łódź", {0, 0}, "ł", "", -1},
    {"signs without match case", "a-b", {0, 0}, "A-B", "", 0},
    {"umlauts end a word", "Käse", {0, 0}, "K", "word", 0},
    {"ß ends a word", "Straße", {0, 0}, "Stra", "word", 0},
    {"digits belong to a word", "a1 a", {0, 0}, "a", "word", 3},
    {"underscores end a word", "_a_", {0, 0}, "a", "word", 1},
    {"line ends count twice", "ab\r\ncd", {0, 0}, "cd", "word", 4},
};

// One row of the replace-all table. A row whose result is nullptr expects no edit at all, and its
// caret and replacements are then not compared.
struct ReplaceCase {
    const char* name;
    const char* text;
    TextSelection selection;
    const char* pattern;
    const char* replacement;
    const char* flags;
    const char* result; // nullptr: nothing replaced
    // Counted in the edited text, just behind the last replacement: "abb" becomes "ab" with the
    // caret at 1.
    qsizetype caret;
    qsizetype replacements;
};

// A selection that equals the pattern apart from case is replaced too, even with "case": "A a A"
// with the first A selected gives "b b A". One that differs is skipped as a whole, so the "a"
// inside the selected "ab" stays. In "--" the first replacement puts an x before the second sign,
// which is then no whole word.
const ReplaceCase kReplaceCases[] = {
    {"a a a", "a a a", {0, 0}, "a", "b", "", "b b b", 5, 3},
    {"from the caret on", "a a a", {2, 0}, "a", "b", "", "a b b", 5, 2},
    {"replacement holds the search text", "a a", {0, 0}, "a", "aa", "", "aa aa", 5, 2},
    {"replacement holds it, side by side", "aaa", {0, 0}, "a", "aa", "", "aaaaaa", 6, 3},
    {"nothing searched behind the caret", "abb", {0, 0}, "ab", "a", "", "ab", 1, 1},
    {"nothing found", "xyz", {0, 0}, "a", "b", "", nullptr, 0, 0},
    {"empty search text", "a a", {0, 0}, "", "b", "", nullptr, 0, 0},
    {"empty replacement", "a b a", {0, 0}, "a", "", "", " b ", 3, 2},
    {"selection in another case", "A a A", {0, 1}, "a", "b", "case", "b b A", 3, 2},
    {"selection that differs", "ab a", {0, 2}, "a", "x", "", "ab x", 4, 1},
    {"only the selection", "abc", {0, 3}, "ABC", "x", "", "x", 1, 1},
    {"whole words",
     "Haus Hausmann Haus",
     {0, 0},
     "Haus",
     "Heim",
     "word",
     "Heim Hausmann Heim",
     18,
     2},
    {"whole word judged in the edited text", "--", {0, 0}, "-", "x", "word", "x-", 1, 1},
    {"umlauts without match case", "Über über", {0, 0}, "ÜBER", "x", "", "x x", 3, 2},
    {"across line ends", "a\r\na", {0, 0}, "a", "b", "", "b\r\nb", 4, 2},
    {"lines with and without",
     "xa a\r\n\r\nb\r\na\ra\na",
     {0, 0},
     "a",
     "cc",
     "",
     "xcc cc\r\n\r\nb\r\ncc\rcc\ncc",
     21,
     5},
    {"line end in the replacement", "a a\r\na", {0, 0}, "a", "\r\n", "", "\r\n \r\n\r\n\r\n", 9, 3},
    {"line end in the search text", "a\r\nb a\r\nb", {0, 0}, "a\r\nb", "c", "", "c c", 3, 2},
};

// Whether a text holds a line end of any kind.
bool holdsLineEnd(const QString& text) {
    return text.contains('\r') || text.contains('\n');
}

} // namespace

// Qt Test pairs each slot with the slot of the same name plus "_data" and runs it once for each
// row added there.
class TestSearchMemo : public QObject {
    Q_OBJECT
private slots:
    void search_data() {
        QTest::addColumn<int>("row");
        // Only the index goes through Qt's table, so the row struct needs no meta type; the name
        // identifies the row in a failure.
        for (int i = 0; i < int(std::size(kSearchCases)); ++i)
            QTest::newRow(kSearchCases[i].name) << i;
    }
    void search() {
        QFETCH(int, row);
        const SearchCase& c = kSearchCases[row];
        const QString text = QString::fromUtf8(c.text);
        const QString pattern = QString::fromUtf8(c.pattern);
        // A copy, because the search moves the selection in place; the row's own value is still
        // needed to check that a miss leaves it alone.
        TextSelection selection = c.from;
        const bool found = SearchMemo(text, selection, pattern, optionsOf(c.flags));
        QCOMPARE(found, c.found >= 0);
        // A hit is selected with exactly the pattern's length, which holds because ignoring case
        // compares character by character: "ß" does not match "SS".
        if (found)
            QCOMPARE(selection, (TextSelection{c.found, pattern.size()}));
        else
            QCOMPARE(selection, c.from);
    }

    // The upper case of every character of the code page agrees with
    // Unicode's wherever that upper case is a character of the code page.
    void upperCaseOfTheCodePage() {
        for (int byte = 0; byte < 256; ++byte) {
            const QChar c = cp1252::decode(QByteArray(1, char(byte)))[0];
            const QChar unicode = c.toUpper();
            // The upper case of µ is U+039C, which the code page lacks, so µ has to stay as it is;
            // ÿ becomes Ÿ, which the code page has.
            const QChar expected = cp1252::byteOf(unicode.unicode()) >= 0 ? unicode : c;
            QVERIFY2(ansiUpper(c) == expected, qPrintable(QString::number(byte, 16)));
        }
    }

    void replaceAll_data() {
        QTest::addColumn<int>("row");
        for (int i = 0; i < int(std::size(kReplaceCases)); ++i)
            QTest::newRow(kReplaceCases[i].name) << i;
    }
    void replaceAll() {
        QFETCH(int, row);
        const ReplaceCase& c = kReplaceCases[row];
        const QString text = QString::fromUtf8(c.text);
        // The leading :: is needed: inside this class the plain name means the test slot, which
        // hides the function.
        const std::optional<TextEdit> edit =
            ::replaceAll(text, c.selection, QString::fromUtf8(c.pattern),
                         QString::fromUtf8(c.replacement), optionsOf(c.flags));
        QCOMPARE(edit.has_value(), c.result != nullptr);
        if (!edit)
            return;
        // Start and removed count in the old text, so the tail is taken from there, whatever the
        // length of the inserted text.
        const QString edited =
            text.left(edit->start) + edit->inserted + text.mid(edit->start + edit->removed);
        QCOMPARE(edited, QString::fromUtf8(c.result));
        QCOMPARE(edit->caret, c.caret);
        QCOMPARE(edit->replacements, c.replacements);

        // Cut into lines, the edit makes the same text: one edit for each
        // line with occurrences, none over a line end, unless the search
        // text or the replacement holds one.
        const QString pattern = QString::fromUtf8(c.pattern);
        const QString replacement = QString::fromUtf8(c.replacement);
        const QList<TextEdit> lines = editsWithinLines(text, *edit, pattern, replacement);
        QString byLines = text;
        qsizetype replacements = 0;
        // Last edit first, because all positions refer to the unedited text. With "a" to "cc", two
        // replacements in the first line would push the later lines two characters on. The signed
        // index lets the loop end at -1.
        for (qsizetype i = lines.size() - 1; i >= 0; --i) {
            byLines.replace(lines[i].start, lines[i].removed, lines[i].inserted);
            replacements += lines[i].replacements;
        }
        QCOMPARE(byLines, edited);
        QCOMPARE(replacements, c.replacements);
        if (holdsLineEnd(pattern) || holdsLineEnd(replacement)) {
            // The edit stays in one piece here. The checks below would not hold for it, as the
            // stretch it removes may span lines, hence the return.
            QCOMPARE(lines.size(), 1);
            return;
        }
        for (qsizetype i = 0; i < lines.size(); ++i) {
            QVERIFY(!holdsLineEnd(text.mid(lines[i].start, lines[i].removed)));
            if (i > 0) {
                const qsizetype lastEnd = lines[i - 1].start + lines[i - 1].removed;
                // A line end between neighbouring edits means no line has two. "xa a" gets a
                // single edit with two replacements, so the row of mixed line ends comes to four
                // edits and five replacements.
                QVERIFY(holdsLineEnd(text.mid(lastEnd, lines[i].start - lastEnd)));
            }
        }
    }

    // However many occurrences there are, the search never looks at what
    // it has inserted, and ends.
    void replaceAllEndsOnAFullDocument() {
        const QString text = QString("a ").repeated(16379);
        const std::optional<TextEdit> edit = ::replaceAll(text, {}, u"a", u"aa", {});
        QVERIFY(edit);
        QCOMPARE(edit->replacements, qsizetype(16379));
        // The edit ends at the last occurrence, so the final space of the text is not part of what
        // is inserted.
        QCOMPARE(edit->inserted, QString("aa ").repeated(16378) + "aa");
    }

    // A search through a long text tells how far it is after each slice:
    // the characters looked at grow, never pass what it looks at in all,
    // and reach the place of the hit; a text shorter than a slice tells
    // nothing. Upward, the search counts from the caret towards the start.
    void progressOfALongSearch_data() {
        QTest::addColumn<qsizetype>("length");
        QTest::addColumn<bool>("down");
        QTest::addColumn<bool>("replacing");
        QTest::addColumn<qsizetype>("tellings"); // how often it tells
        // A qsizetype copy, since the values streamed into a row must have exactly the column's
        // type; the casts of 0 and 9 serve the same end.
        const qsizetype slice = kSearchSlice;
        QTest::newRow("short, down") << slice - 10 << true << false << qsizetype(0);
        QTest::newRow("short, up") << slice - 10 << false << false << qsizetype(0);
        QTest::newRow("short, replace-all") << slice - 10 << true << true << qsizetype(0);
        // Ten slices have nine boundaries before the last slice, and the hit lies within that one,
        // so no tenth telling comes.
        QTest::newRow("ten slices, down") << 10 * slice << true << false << qsizetype(9);
        QTest::newRow("ten slices, up") << 10 * slice << false << false << qsizetype(9);
        QTest::newRow("ten slices, replace-all") << 10 * slice << true << true << qsizetype(9);
    }
    void progressOfALongSearch() {
        QFETCH(qsizetype, length);
        QFETCH(bool, down);
        QFETCH(bool, replacing);
        QFETCH(qsizetype, tellings);
        // The word stands at the far end of the search only.
        QString text(length, QChar('x'));
        // Eight before the end when going down, three after the start when going up: either way in
        // the last slice of the search.
        const qsizetype hit = down ? length - 8 : 3;
        // Four letters take the place of four, so the text keeps the length that the totals below
        // are compared with.
        text.replace(hit, 4, "Wort");
        QList<std::pair<qsizetype, qsizetype>> told;
        const SearchProgress progress = [&told](qsizetype looked, qsizetype toLook) {
            told.append({looked, toLook});
        };
        if (replacing) {
            const std::optional<TextEdit> edit =
                ::replaceAll(text, {}, u"wort", u"Satz", {}, progress);
            QVERIFY(edit);
            QCOMPARE(edit->start, hit);
        } else {
            // The caret stands at the end the search sets out from, so the whole text lies ahead
            // of it and the total told is the full length.
            TextSelection selection{down ? 0 : length, 0};
            QVERIFY(SearchMemo(text, selection, u"wort", optionsOf(down ? "" : "up"), progress));
            QCOMPARE(selection.start, hit);
        }
        QCOMPARE(told.size(), tellings);
        for (qsizetype i = 0; i < told.size(); ++i) {
            QCOMPARE(told[i].second, length);
            // Tellings come at whole slices only, the last at nine of ten. For the short rows the
            // list is empty and the loop checks nothing.
            QCOMPARE(told[i].first, (i + 1) * kSearchSlice);
        }
    }
};

// Runs with a QCoreApplication, so no display is needed. The moc include has to follow because the
// Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestSearchMemo)
#include "tst_search_memo.moc"
