// The end tag the editor completes and the tags it marks as a pair, on
// plain text: "|" in a snippet is the caret.

#include "caret_position.h"
#include "closing_tag.h"
#include "matching_tags.h"

#include <QRandomGenerator>
#include <QTest>

namespace {

// A text that an OpenElementCache answers for, edited as a document is:
// each edit reports where it starts.
class CachedText {
public:
    // The spacing goes straight to the cache, and the tests vary it because the answers must not
    // depend on it.
    CachedText(QString text, qsizetype spacing) : text_(std::move(text)), cache_(spacing) {}

    const QString& text() const { return text_; }

    // The cache learns only where the edit starts, not how much was removed or inserted, so
    // nothing it remembers from beyond that position can be matched to the new text.
    void replace(qsizetype position, qsizetype removed, const QString& inserted) {
        text_.replace(position, removed, inserted);
        cache_.edited(position);
    }

    // Whether the cache and a scan of the whole text before `end` agree;
    // the disagreement otherwise, in words.
    QString differenceAt(qsizetype end) {
        // The cache asks for a range by its two ends while mid() takes a length, hence to - from.
        // The lambda reads text_ at the moment of the call, so after replace() it delivers the
        // edited text.
        const QString cached = cache_.innermostOpenElement(
            end, [this](qsizetype from, qsizetype to) { return text_.mid(from, to - from); });
        const QString whole = ::innermostOpenElement(QStringView(text_).left(end));
        if (cached == whole)
            return {};
        // The three texts go into one arg() call, which fills %2 to %4 in a single pass; chained
        // calls would take a "%3" inside the tested text for a placeholder.
        return QString("at %1 of \"%2\": \"%3\", the whole text gives \"%4\"")
            .arg(end)
            .arg(text_, cached, whole);
    }

    // differenceAt for every end, from the last down and from the first up.
    QString differenceAnywhere() {
        // The cache keeps state between questions, so the order of asking matters: going down,
        // each place lies before those already asked for; going up, each lies after them. Both 0
        // and size() are valid ends, and the signed index lets the loop stop at -1.
        for (qsizetype end = text_.size(); end >= 0; --end)
            if (const QString difference = differenceAt(end); !difference.isEmpty())
                return difference;
        for (qsizetype end = 0; end <= text_.size(); ++end)
            if (const QString difference = differenceAt(end); !difference.isEmpty())
                return difference;
        return {};
    }

private:
    // Changed only through replace(); a change by another way would leave cache_ unaware of it.
    QString text_;
    OpenElementCache cache_;
};

// Pieces that random texts are made of: tags, comments, SCRIPT and STYLE,
// quotes and "=", and parts of each.
const char* const kPieces[] = {
    "<div>", "</div>", "<DIV>", "<p>", "</P>", "<li>", "</li>", "<ul>", "<td>", "<tr>",
    "<br>", "<br/>", "<img src=", "<a href=", "<a title = ", "\"", "'", "=", " ", "x", "\n",
    "<", ">", "/", "</", "<!--", "-->", "<!", "<?", "<script>", "</script>", "</scriptx>",
    "<style>", "</STYLE>", "<Script type=x>", "ä",
};

// Pieces are drawn independently, so tags may be cut short, unbalanced or run into each other.
// With 0 pieces the text is empty.
QString randomText(QRandomGenerator& random, int pieces) {
    QString text;
    // bounded() excludes its upper limit, so the index stays within the array.
    for (int i = 0; i < pieces; ++i)
        text += QString::fromUtf8(kPieces[random.bounded(int(std::size(kPieces)))]);
    return text;
}

// The caret is an index into text after the mark has been taken out, counted in QChars, not in
// bytes of the literal.
struct Snippet {
    QString text;
    qsizetype caret;
};

Snippet snippet(const char* written) {
    QString text = QString::fromUtf8(written);
    // Each snippet needs a "|", and the first one counts. "<d|iv>" has it at index 2; once it is
    // removed the text is "<div>" and caret 2 lies between "d" and "i".
    const qsizetype caret = text.indexOf('|');
    text.remove(caret, 1);
    return {text, caret};
}

} // namespace

// Each _data slot fills the table for the slot of the same name, which Qt Test then runs once per
// row. Two of the slots share their name with the function they test, so that function has to be
// called with a leading "::".
class TestTagLogic : public QObject {
    Q_OBJECT

private slots:
    // What "</" at the caret completes to; the "<" is not part of the text.
    void innermostOpenElement_data() {
        // QFETCH looks a column up by name and type, so both must stay the same here and in the
        // test slot.
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("open");
        const struct {
            const char* name;
            const char* before;
            const char* open;
        } rows[] = {
            {"nothing", "", ""},
            {"text only", "Text", ""},
            {"one element", "<HTML><BODY>", "BODY"},
            {"closed inner element", "<div><p>Text</p>", "div"},
            {"closed list", "<ul><li>a</li>", "ul"},
            {"case as written", "<Div>", "Div"},
            {"end tag in another case", "<div>a</DIV>", ""},
            {"every element closed", "<b><i>x</i></b>", ""},
            {"end tag closes the ones inside", "<b><i>x</b>", ""},
            {"stray end tag", "<b>x</i>", "b"},
            {"void element", "<P>x<BR>y", "P"},
            {"void element with attributes", "<p><img src=\"a.gif\" alt='>'>", "p"},
            {"void element, upper case", "<td><INPUT TYPE=text><HR>", "td"},
            {"self-closing", "<p><br/>", "p"},
            {"comment", "<b><!-- <i> -->", "b"},
            {"inside a comment", "<b><!-- <i> ", ""},
            {"declaration", "<!DOCTYPE html><html>", "html"},
            {"processing instruction", "<?xml version='1.0'?><root>", "root"},
            {"inside a script", "<script>if (a<b) x='<p>';", "script"},
            {"after a script", "<div><script>var s='<p>';</script>", "div"},
            {"after a style", "<style>p{}</style><em>", "em"},
            {"script in upper case", "<SCRIPT>var s='</p>';", "SCRIPT"},
            {"inside a double-quoted value", "<p><a href=\"", ""},
            {"inside a single-quoted value", "<p><a title='x", ""},
            {"inside an opening tag", "<p", ""},
            {"after an attribute", "<p><a href=x ", ""},
            // A quote opens a value only right after "=" (and blanks); any
            // other quote is a character of the tag, which the next ">" ends.
            {"quote ending a value without quotes", "<p><a href=x\">y</a>", "p"},
            {"stray quote in a tag", "<b x\"y>z", "b"},
            {"stray quote after the name", "<ul><li\">", "li"},
            {"quoted value after blanks", "<p><a title = \"a>b\">y</a>", "p"},
            {"inside a quoted value after blanks", "<p><a title= 'a>b", ""},
            {"list item after item", "<ul><li>a<li>b", "li"},
            {"list after items", "<ul><li>a<li>b</li>", "ul"},
            {"cell after cell", "<table><tr><td>1<td>2</td></tr>", "table"},
            {"nested same element", "<div><div>x</div>", "div"},
            {"umlauts in the text", "<p>Grüße <em>ä", "em"},
            {"across lines", "<ul>\n  <li>eins</li>\n  <li>zwei\n", "li"},
        };
        for (const auto& row : rows)
            QTest::newRow(row.name) << QString::fromUtf8(row.before) << QString(row.open);
    }
    void innermostOpenElement() {
        QFETCH(QString, before);
        QFETCH(QString, open);
        // Without "::" the name would find this slot itself, which takes no argument and returns
        // nothing.
        QCOMPARE(::innermostOpenElement(before), open);
    }

    // A cache that has passed every place of a text, then one edit: it
    // answers as a scan of the whole text before any place, on either side
    // of the edit.
    void cacheAfterAnEdit_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("removed");
        QTest::addColumn<QString>("inserted");
        const struct {
            const char* name;
            const char* text;
            int position;
            int removed;
            const char* inserted;
        } rows[] = {
            {"comment opened before the checkpoints", "<b><i>x</i><p>y</p>", 3, 0, "<!--"},
            {"comment end removed", "<b><!-- <i> --><em>z</em><p>", 11, 4, ""},
            {"end of a script renamed", "<div><script>s='<p>'</script><em>", 28, 0, "x"},
            {"end of a script completed", "<div><script>a</scrip", 21, 0, "t><p>"},
            {"start tag becomes a script", "<div><scrip>a<p>b</p>", 11, 0, "t"},
            {"quote after \"=\" opens a value", "<p><a href=x>y</a><b>", 11, 0, "\""},
            {"quote elsewhere opens none", "<p><a x>y</a><b>", 6, 0, "\""},
            {"quote closing a value removed", "<p><a href=\"x\">y</a><b>", 13, 1, ""},
            {"\">\" of a start tag removed", "<div><p>x</p><em>", 7, 1, ""},
            {"blank before a name removed", "<b>a< c>d<i>", 5, 1, ""},
            {"edit after every checkpoint", "<ul><li>a<li>b", 14, 0, "</li></ul>"},
            {"edit at the start", "<p>x</p>", 0, 0, "<div>"},
            {"everything removed", "<p><em>x</em>", 0, 13, ""},
            {"case of an end tag", "<DIV><p>x</P><b>", 11, 1, "p"},
            {"implied end of a list item", "<ul><li>a<li>b<li>c", 9, 0, "</ul>"},
        };
        // Most edits change the meaning of text behind them. The "x" inserted at 28 turns
        // "</script>" (20 to 28) into "</scriptx>", and the "<!--" inserted at 3 puts all that
        // follows into a comment without an end. An answer remembered from beyond the edit would
        // then be wrong.
        for (const auto& row : rows)
            QTest::newRow(row.name) << QString::fromUtf8(row.text) << row.position << row.removed
                                    << QString::fromUtf8(row.inserted);
    }
    void cacheAfterAnEdit() {
        QFETCH(QString, text);
        QFETCH(int, position);
        QFETCH(int, removed);
        QFETCH(QString, inserted);
        // Every spacing gets a fresh text and cache, so the edit is applied once to each and
        // nothing carries over.
        for (const qsizetype spacing : {0, 1, 4}) {
            CachedText cached(text, spacing);
            // This also fills the cache: it has to have answered for every place before the edit,
            // or there would be nothing outdated for the next check to expose. An empty string
            // means agreement; otherwise the failure shows the place and both answers.
            QCOMPARE(cached.differenceAnywhere(), QString());
            cached.replace(position, removed, inserted);
            QCOMPARE(cached.differenceAnywhere(), QString());
        }
    }

    // Random texts, random edits and the undoing of some: the cache always
    // answers as a scan of the whole text before the place asked for.
    void cacheAgreesWithWholeScan() {
        // The fixed seed repeats the same sequence of numbers on every run, so a failure can be
        // reproduced.
        QRandomGenerator random(23);
        for (int round = 0; round < 400; ++round) {
            // Up to 39 pieces, and a spacing from 0 to 5.
            CachedText cached(randomText(random, random.bounded(40)), random.bounded(6));
            // An edit in the terms of replace() that takes back an earlier one. If 2 characters
            // "ab" at 3 were replaced by "<p>", the undo is position 3, removed 3, inserted "ab".
            struct Undo {
                qsizetype position;
                qsizetype removed;
                QString inserted;
            };
            std::vector<Undo> undos;
            for (int step = 0; step < 12; ++step) {
                const qsizetype size = cached.text().size();
                // Only one random place is asked for between edits, so the edits meet a cache that
                // has been filled to varying extents. The + 1 lets the end of the text be chosen
                // too.
                const QString difference = cached.differenceAt(random.bounded(int(size) + 1));
                QVERIFY2(difference.isEmpty(), qPrintable(difference));
                // The newest edit is undone first, because its position and length fit only the
                // text as that edit left it. About one step in three does this once there is
                // something to undo.
                if (!undos.empty() && random.bounded(3) == 0) {
                    const Undo undo = undos.back();
                    undos.pop_back();
                    cached.replace(undo.position, undo.removed, undo.inserted);
                    // An undo is not recorded itself, so the list holds just the edits that are
                    // still in the text.
                    continue;
                }
                const qsizetype position = random.bounded(int(size) + 1);
                // At most 8 characters, and never more than follow the position: with size 10 and
                // position 7 it is 0 to 3. At the end of the text only 0 is left.
                const qsizetype removed = random.bounded(int(std::min<qsizetype>(size - position, 8)) + 1);
                const QString inserted = randomText(random, random.bounded(3));
                // Has to come before the replace(), which destroys the characters that mid() saves
                // here.
                undos.push_back({position, inserted.size(), cached.text().mid(position, removed)});
                cached.replace(position, removed, inserted);
            }
            // The steps asked for single places only; this goes through every place of the final
            // text, in both directions.
            const QString difference = cached.differenceAnywhere();
            QVERIFY2(difference.isEmpty(), qPrintable(difference));
        }
    }

    // The two tags marked for a caret; "" where nothing is marked.
    void matchingTags_data() {
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("atCaret");
        QTest::addColumn<QString>("partner");
        const struct {
            const char* name;
            const char* written;
            const char* atCaret;
            const char* partner;
        } rows[] = {
            {"start tag, across lines", "<d|iv>\n<p>x</p>\n</div>", "<div>", "</div>"},
            {"end tag, across lines", "<div>\n<p>x</p>\n</di|v>", "</div>", "<div>"},
            {"caret before the name", "<|b>x</b>", "<b>", "</b>"},
            {"caret after the name", "<b|>x</b>", "<b>", "</b>"},
            {"start tag with attributes over lines", "<t|d\n class=x>1</td>", "<td\n class=x>",
             "</td>"},
            {"nested same name, outer", "<d|iv><div></div></div>", "<div>", "</div>"},
            {"nested same name, inner end", "<div><div></d|iv></div>", "</div>", "<div>"},
            {"case-insensitive", "<P|>x</p>", "<P>", "</p>"},
            {"tags in a comment skipped", "<b|><!-- </b> --></b>", "<b>", "</b>"},
            {"tags in a script skipped", "<div|><script>'</div>'</script></div>", "<div>",
             "</div>"},
            {"missing partner", "<div><p|>x</div>", "", ""},
            {"missing start tag", "x</p|>", "", ""},
            {"void element", "<b|r>", "", ""},
            {"self-closing", "<p|/>", "", ""},
            {"caret in the text", "<b>x|y</b>", "", ""},
            {"caret in an attribute", "<a hr|ef=\"x\">y</a>", "", ""},
        };
        // atCaret is the tag that holds the caret, be it the start or the end tag: "</di|v>"
        // expects "</div>" there and "<div>" as its partner.
        for (const auto& row : rows)
            QTest::newRow(row.name)
                << QString::fromUtf8(row.written) << QString(row.atCaret) << QString(row.partner);
    }
    void matchingTags() {
        QFETCH(QString, written);
        QFETCH(QString, atCaret);
        QFETCH(QString, partner);
        const Snippet s = snippet(written.toUtf8().constData());
        const std::optional<TagPair> pair = ::matchingTags(s.text, s.caret);
        // An empty atCaret column stands for "no pair", so the row also decides whether there
        // should be a result. The pair may be read only after the return below has dealt with its
        // absence.
        QCOMPARE(pair.has_value(), !atCaret.isEmpty());
        if (!pair)
            return;
        // The positions refer to the snippet without its "|", so the tags are cut from s.text and
        // not from written.
        QCOMPARE(s.text.mid(pair->atCaret.start, pair->atCaret.length), atCaret);
        QCOMPARE(s.text.mid(pair->partner.start, pair->partner.length), partner);
    }

    // Columns count from 1 and a tab leads to the next of 9, 17 and so on.
    void columns_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("column");
        QTest::newRow("start") << "abc" << 0 << 1;
        QTest::newRow("tab at the start") << "\tx" << 1 << 9;
        // Seven characters fill columns 1 to 7, and the tab takes up just column 8. With eight
        // characters the tab starts at column 9 and reaches to 17.
        QTest::newRow("tab after seven") << "1234567\t" << 8 << 9;
        QTest::newRow("tab after eight") << "12345678\t" << 9 << 17;
        // The emoji is two QChars but one column, so offset 2 is column 2.
        QTest::newRow("surrogate pair") << "\U0001F600x" << 2 << 2;
        // An offset beyond the text counts as its end: two characters, hence column 3.
        QTest::newRow("past the end") << "ab" << 9 << 3;
    }
    void columns() {
        QFETCH(QString, line);
        QFETCH(int, offset);
        QFETCH(int, column);
        QCOMPARE(columnAt(line, offset), column);
    }
};

// No application object is created; the slots work on strings alone and need no event loop.
QTEST_APPLESS_MAIN(TestTagLogic)
#include "tst_tag_logic.moc"
