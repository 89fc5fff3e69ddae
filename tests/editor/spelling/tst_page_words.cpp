// The words of a page that spelling looks at, and their checking with the
// system's dictionaries.

#include "page_words.h"
#include "spell_checker.h"
#include "test_files.h"
#include "word_writing.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// Each word as "reading", or "reading<written>" where the page writes it
// otherwise, with "@language" when that is not German; joined by " | ".
QString describe(QStringView page, const QList<PageWord>& words) {
    // The word list must come from this very page: start and end are positions in it, and another
    // text would cut out the wrong pieces.
    QStringList described;
    for (const PageWord& word : words) {
        QString item = word.word;
        // The end position lies one past the last character, so end minus start is the written
        // length. For "K&ouml;ln" that is 9 characters, while the word read from it, "Köln", has
        // 4.
        const QStringView written = page.mid(word.start, word.end - word.start);
        if (written != word.word)
            item += '<' + written.toString() + '>';
        // German is what the reader gives where no LANG applies, so it is left out and only other
        // languages stand out in the expected texts, as in "Hello@en | Servus".
        if (word.language != "de")
            item += '@' + word.language;
        described.append(item);
    }
    return described.join(" | ");
}

// A folder with links to the system's dictionaries of the languages named.
void linkDictionaries(const QString& folder, const QStringList& names) {
    // A dictionary is a pair of files, .aff with the rules and .dic with the words, and both are
    // linked under their own names. A QVERIFY failing here leaves only this helper, but the
    // failure is recorded for the running test function.
    for (const QString& name : names)
        for (const char* extension : {".aff", ".dic"})
            QVERIFY(QFile::link("/usr/share/hunspell/" + name + extension,
                                folder + '/' + name + extension));
}

// Words in languages within each other, a comment, a shown attribute and
// an entity.
const char kPage[] =
    "<HTML>\r\n<BODY>\r\n<P>Anfang und Haus</P>\r\n"
    "<P LANG=\"en\">one <SPAN LANG=\"de\">zwei drei</SPAN> four</P>\r\n"
    "<!-- Kommentar -->\r\n<IMG ALT=\"Ein Bild\" SRC=x.gif>\r\n<P>Garten K&ouml;ln</P>\r\n"
    "<P>Ende</P>\r\n</BODY>\r\n</HTML>";

// The same page goes to pageWords and to describe, so the positions of the misspelled words still
// fit the text they are cut from.
QString misspelledIn(SpellChecker& checker, const QString& page) {
    return describe(page, checker.misspelled(pageWords(page)));
}

} // namespace

// The data functions feed the test functions of the same name, one run for each row. Most tests
// compare through describe, which turns a word list into one line of text; positions are compared
// on their own where they matter.
class TestPageWords : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this once before the other slots. They need the two folders it fills, so a
    // failure here keeps them from running.
    void initTestCase();
    void wordsOfSnippets_data();
    void wordsOfSnippets();
    void wordsOfAPageOverLines();
    void readingAgainAfterEdits_data();
    void readingAgainAfterEdits();
    void readingInParts_data();
    void readingInParts();
    void languagesWithAndWithoutTheirDictionary_data();
    void languagesWithAndWithoutTheirDictionary();
    void misspellingsOfAGermanText();
    void suggestionsForAMisspelling();
    void personalListAndIgnoring();
    void missingGermanDictionaryIsNamed();
    void replacementsWrittenLikeTheWord_data();
    void replacementsWrittenLikeTheWord();

private:
    // This folder holds German and English, the next one German alone. A checker given one or the
    // other shows what happens to English words with and without their dictionary. Both folders
    // are removed with the test object.
    QTemporaryDir both_;
    QTemporaryDir germanOnly_;
};

void TestPageWords::initTestCase() {
    // Without this check a missing package would show up later as puzzling differences in the word
    // lists. QFAIL returns at once, so no links are made to files that do not exist.
    if (!QFileInfo::exists("/usr/share/hunspell/de_DE.dic") ||
        !QFileInfo::exists("/usr/share/hunspell/en_US.dic"))
        QFAIL("hunspell-de-de and hunspell-en-us must be installed (scripts/install-deps)");
    linkDictionaries(both_.path(), {"de_DE", "en_US"});
    linkDictionaries(germanOnly_.path(), {"de_DE"});
}

void TestPageWords::wordsOfSnippets_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("words");
    // The literals hold UTF-8, so both texts are converted explicitly; umlauts in the page and in
    // the expected words then compare as single characters.
    const auto row = [](const char* name, const char* page, const char* words) {
        QTest::newRow(name) << QString::fromUtf8(page) << QString::fromUtf8(words);
    };
    row("plain text", "Ein Haus, zwei Bäume.", "Ein | Haus | zwei | Bäume");
    row("tag and attribute names", "<P KLASSE=x>Wort</P>", "Wort");
    // HREF and NAME hold nothing a reader sees, so the two misspelled values must not appear; only
    // the link text counts.
    row("other attribute values", "<A HREF=\"seitn.htm\" NAME=\"ankr\">Link</A>", "Link");
    // ALT and TITLE are shown to the reader and so give words, in double quotes, single quotes or,
    // in the next row, none. The words come in the order of the page, attribute values before the
    // text after the tag.
    row("alt and title",
        "<IMG SRC=\"bild.gif\" ALT=\"Ein Bild\"><A TITLE='Zur Seite' HREF=x>hin</A>",
        "Ein | Bild | Zur | Seite | hin");
    row("unquoted alt", "<IMG ALT=Baum SRC=b.gif>", "Baum");
    // VALUE counts only for an INPUT whose TYPE is submit or reset, in upper or lower case. The
    // preset of a text field gives no word, nor does the VALUE of a BUTTON element, whose label is
    // its content.
    row("value of buttons only",
        "<INPUT TYPE=\"submit\" VALUE=\"Absenden\"><INPUT TYPE=text VALUE=\"Vorgabe\">"
        "<INPUT type=RESET value=Leeren><BUTTON VALUE=\"wert\">Knopf</BUTTON>",
        "Absenden | Leeren | Knopf");
    // A comment gives no words even when it runs over a line end, and the text after it is read
    // again as usual.
    row("comment", "vor<!-- Kommentar\r\nmit Zeilen -->nach", "vor | nach");
    row("declaration", "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\">Text", "Text");
    // The "</b>" inside the script must not end it: only the script's own end tag does. Otherwise
    // the rest of the script line would come out as words.
    row("script and style",
        "<SCRIPT>var wort = \"</b>\";</SCRIPT>nach<STYLE>p { farbe: rot }</STYLE>ende",
        "nach | ende");
    // The end tag is found although it is written in other case than the start tag and has a space
    // before its ">".
    row("script end tag in other case", "<script type=x>wortt</SCRIPT >danach", "danach");
    // An address is dropped whole, not split at its dots and slashes. Otherwise pieces such as
    // "beispiel" and "seite" would be checked as words.
    row("urls and addresses",
        "Siehe http://www.beispiel.de/seite.htm oder www.test.de, mail an otto@beispiel.de "
        "oder mailto:eva@x.de jetzt",
        "Siehe | oder | mail | an | oder | jetzt");
    // Entities for letters are part of the word: the reading has the letters, while start and end
    // span the entities as written.
    row("named entities", "Gr&uuml;&szlig;e aus K&ouml;ln",
        "Grüße<Gr&uuml;&szlig;e> | aus | Köln<K&ouml;ln>");
    // The decimal 228 and the hexadecimal E4 are the same letter, ä, and C4 is Ä. The x before the
    // hexadecimal digits may be upper case as well.
    row("decimal and hex entities", "M&#228;nner und M&#xE4;dchen und M&#XC4;DCHEN",
        "Männer<M&#228;nner> | und | Mädchen<M&#xE4;dchen> | und | MÄDCHEN<M&#XC4;DCHEN>");
    // A known name without its semicolon is still read: "&uuml" ends where the ß begins. The
    // entities for "<", ">" and the quotation mark give no letters and separate words, so "Zitat"
    // stands alone.
    row("entities without semicolon", "Gr&uumlße, &lt &gt &quotZitat&quot ende",
        "Grüße<Gr&uumlße> | Zitat | ende");
    // Neither the names of known entities nor the unknown "foo" may turn up as words.
    row("entity names are no words", "&nbsp;&copy;&foo; &amp; Rest", "Rest");
    // A soft hyphen only marks where a word may be divided. It is left out of the reading, so the
    // dictionary sees the whole word, but it stays within start and end, both as an entity and as
    // the character itself.
    row("soft hyphen inside a word", "Rechtschrei&shy;bung und Silben\u00ADtrennung",
        "Rechtschreibung<Rechtschrei&shy;bung> | und | Silbentrennung<Silben\u00ADtrennung>");
    row("no-break space separates", "zwei&nbsp;W&ouml;rter", "zwei | Wörter<W&ouml;rter>");
    // A hyphen, apostrophe or dot joins letters on both sides, so "z.B" keeps its inner dot and
    // loses the last one. Anything with a digit is left out whole: "1990er", "H2O" and "3".
    row("joined words and digits", "E-Mail, don't, z.B. 1990er H2O 3 Teile",
        "E-Mail | don't | z.B | Teile");
    // A "<" followed by a space or a digit opens no tag, so the text after it is still read. The 3
    // itself is no word because it is a digit.
    row("stray less-than is text", "a < b und c<3", "a | b | und | c");
    // "Wort" stands inside the tag that was never closed and is no text; reading goes on after the
    // ">" that follows.
    row("tag never closed", "<B Wort <I>Text", "Text");
    // The innermost LANG wins, and the outer one applies again after the end tag. "de-AT" counts
    // as plain "de", which is why "Servus" has no mark.
    row("lang of an element and the html element",
        "<HTML LANG=\"en\"><P>Hello <SPAN LANG=\"de-AT\">Servus</SPAN> again</P></HTML>",
        "Hello@en | Servus | again@en");
    // The LANG of a tag already holds for the TITLE in that tag, and it ends with the element:
    // "nach" is German again.
    row("lang applies to own title", "<P LANG=en TITLE=\"a hint\">Text</P>nach",
        "a@en | hint@en | Text@en | nach");
    // A P without an end tag is closed by the next P, and its language ends with it. Otherwise
    // "zwei" would be taken for English.
    row("open P ended by the next", "<P LANG=en>one<P>zwei", "one@en | zwei@en");
    // A language without a dictionary is still listed with its code; leaving it unchecked is up to
    // the checker. An empty LANG says the language is not known, so "leer" is not listed at all.
    row("unknown language", "<DIV LANG=\"fr\">bonjour</DIV><DIV LANG=\"\">leer</DIV>Ende",
        "bonjour@fr | Ende");
}

void TestPageWords::wordsOfSnippets() {
    QFETCH(QString, page);
    QFETCH(QString, words);
    QCOMPARE(describe(page, pageWords(page)), words);
}

// Positions count in the text given, over line ends of every kind.
void TestPageWords::wordsOfAPageOverLines() {
    // The page has three kinds of line end: CR LF inside an attribute, a paragraph separator and a
    // lone line feed. CR LF counts as two characters and the others as one, so "dr&auml;i" starts
    // at 29.
    const QString page = "<P TITLE=\"erste\r\nZeile\">zwei\u2029dr&auml;i\nvier</P>";
    const QList<PageWord> words = pageWords(page);
    QCOMPARE(describe(page, words), QString("erste | Zeile | zwei | dräi<dr&auml;i> | vier"));
    QCOMPARE(words[3].start, page.indexOf("dr&"));
    QVERIFY(words[3].writtenWithEntities);
    QVERIFY(!words[2].writtenWithEntities);
}

// Each row replaces the first place in kPage where the text to find stands. The edits that open or
// close a tag, comment, quote or script matter most, as they change how text far behind them is
// read.
void TestPageWords::readingAgainAfterEdits_data() {
    QTest::addColumn<QString>("find");
    QTest::addColumn<QString>("replacement");
    const auto row = [](const char* name, const char* find, const char* replacement) {
        QTest::newRow(name) << QString::fromUtf8(find) << QString::fromUtf8(replacement);
    };
    row("letter in a word", "Haus", "Hauus");
    row("word removed", "zwei ", "");
    row("stray less-than", "Garten", "Gar<ten");
    row("tag opened", "Garten", "<B Garten");
    row("comment opened", "Anfang", "<!-- Anfang");
    row("comment closed early", "Kommentar", "Komm -->entar");
    row("quote opened in a tag", "ALT=\"Ein Bild\"", "ALT=\"Ein Bild");
    row("lang changed", "LANG=\"en\"", "LANG=\"de\"");
    row("lang added", "<P>Garten", "<P LANG=en>Garten");
    row("end tag removed", "</SPAN>", "");
    row("script opened", "<P>Ende", "<SCRIPT>Ende");
    row("entity begun", "Haus", "&auml");
    row("at the very start", "<HTML>", "Vorwort<HTML>");
    row("at the very end", "</HTML>", "</HTML>Nachwort");
    // An empty text to find stands for another page altogether; the replacement column is not used
    // then.
    row("all of it", "", "");
}

// After any edit, reading again from where it rests gives the words of
// reading the whole page anew.
void TestPageWords::readingAgainAfterEdits() {
    QFETCH(QString, find);
    QFETCH(QString, replacement);
    const QString page = QString::fromUtf8(kPage);
    // One reader serves the whole test, since each read builds on what it kept from the one
    // before. A new reader would read everything and prove nothing about edits.
    PageWordReader reader;
    QCOMPARE(describe(page, reader.read(page)), describe(page, pageWords(page)));
    QString changed = page;
    if (find.isEmpty())
        changed = "<P>ganz neu</P>";
    else
        changed.replace(changed.indexOf(find), find.size(), replacement);
    // pageWords keeps nothing between calls, so it is the measure for the reader: whatever the
    // reader takes over from the earlier page must give the same list.
    QCOMPARE(describe(changed, reader.read(changed)), describe(changed, pageWords(changed)));
    // An edit within a paragraph reads that paragraph again, not the page.
    if (QTest::currentDataTag() == QLatin1String("letter in a word"))
        QCOMPARE(reader.lastRead() - reader.firstRead(), 3);
    // This read finds the text unchanged since the last one. It compares the words themselves, not
    // their description, which shows no positions.
    QVERIFY(reader.read(changed) == pageWords(changed));
    // And back, with the words before and after the change taken over.
    QCOMPARE(describe(page, reader.read(page)), describe(page, pageWords(page)));
    QVERIFY(reader.read(page) == pageWords(page));
}

void TestPageWords::readingInParts_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("characters");
    const QString page = QString::fromUtf8(kPage);
    // The script has tags in a string and the last P is never closed, so small parts end in the
    // middle of a script, a tag and an open element.
    const QString script =
        "<P LANG=en>Text <SCRIPT>var Wort = \"<B>kein</B>\";</SCRIPT> after</P><P>Schluss";
    // Sizes 0 and 1 force the most stops, and 10000 is more than either page has, so one call can
    // read it all.
    for (const int characters : {0, 1, 30, 100, 10000}) {
        QTest::addRow("page, parts of %d", characters) << page << characters;
        QTest::addRow("script, parts of %d", characters) << script << characters;
    }
}

// Part by part, each going on with what the one before left open, the words
// are those of the whole page read at once.
void TestPageWords::readingInParts() {
    QFETCH(QString, page);
    QFETCH(int, characters);
    // The words of the parts are joined without any change, so their positions must count from the
    // start of the page and not from the start of the part.
    PageWordParts parts(page);
    QList<PageWord> words;
    int read = 0;
    // The count stops a reader that makes no progress: there are at most page.size() + 1 calls.
    // With parts of 0 characters each call still has to move on, or the last comparison of the
    // position fails.
    while (!parts.atEnd() && read++ <= page.size()) {
        const qsizetype from = parts.position();
        words += parts.next(characters);
        // A part may read further than asked, to finish what it is in, but it may stop short only
        // at the end of the page.
        QVERIFY(parts.position() >= std::min(from + characters, page.size()));
    }
    QCOMPARE(describe(page, words), describe(page, pageWords(page)));
    QVERIFY(words == pageWords(page));
    QCOMPARE(parts.position(), page.size());
}

// Without English, "Tihs" is not reported, nor is "Straße" in the en-GB paragraph, though with
// English both are wrong. "Strase" is reported in either case.
void TestPageWords::languagesWithAndWithoutTheirDictionary_data() {
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("misspelled");
    QTest::newRow("with English") << true << "Tihs@en | Strase | Straße@en";
    QTest::newRow("German only") << false << "Strase";
}

void TestPageWords::languagesWithAndWithoutTheirDictionary() {
    QFETCH(bool, english);
    QFETCH(QString, misspelled);
    // The file "none" does not exist, so the personal list is empty and cannot hide a misspelling.
    SpellChecker checker({english ? both_.path() : germanOnly_.path()}, both_.filePath("none"));
    QCOMPARE(checker.hasDictionary("en"), english);
    QVERIFY(checker.hasDictionary("de"));
    // French has no dictionary here and gives no report. The Russian and Japanese paragraphs have
    // no LANG and so count as German, yet words in other scripts must not be reported as
    // misspelled German.
    const QString page = QString::fromUtf8(
        "<P LANG=\"en\">Tihs house is small</P><P>Die Strase ist lang</P>"
        "<P LANG=\"fr\">la maizon</P><P LANG=\"en-GB\">Straße</P>"
        "<P>Привет, мир</P><P>これは日本語です</P>");
    QCOMPARE(misspelledIn(checker, page), misspelled);
}

// A German text of this program's own, with four misspellings: each is found
// where it is written, also when written with entities or across lines.
void TestPageWords::misspellingsOfAGermanText() {
    SpellChecker checker({both_.path()}, both_.filePath("none"));
    const QString page = QString::fromUtf8(
        "<HTML>\r\n<HEAD><TITLE>Unser Verein</TITLE></HEAD>\r\n<BODY>\r\n"
        "<H1>Willkommen beim Gesangverein</H1>\r\n"
        "<P>Wir treffen uns jeden Donnerstag um acht Uhr im Gemeindehaus. "
        "Neue Sänger sind imer willkommen.</P>\r\n"
        "<P>Unser Chor singt Lieder aus vielen L&auml;ndern, z.B. aus Italien, "
        "und gibt zweimal im Jahr ein Konzzert.</P>\r\n"
        "<IMG SRC=\"chor.jpg\" ALT=\"Der Chor bei der Probbe\">\r\n"
        "<P>Fragen beantwortet gern unsere Vorsitzende: "
        "<A HREF=\"mailto:vorstand@gesangverein.de\">vorstand@gesangverein.de</A>.</P>\r\n"
        "<P>Bis bald und herzliche Gr&uuml;&szlig;e, Ihr Vorsttand</P>\r\n"
        "</BODY>\r\n</HTML>\r\n");
    const QList<PageWord> wrong = checker.misspelled(pageWords(page));
    // This comparison also guards the loop below: if there are not exactly these four words, the
    // test returns before wrong[i] could go past the end.
    QCOMPARE(describe(page, wrong), QString("imer | Konzzert | Probbe | Vorsttand"));
    const qsizetype expected[] = {page.indexOf("imer "), page.indexOf("Konzzert"),
                                  page.indexOf("Probbe"), page.indexOf("Vorsttand")};
    // These four words are written without entities, so the end is the start plus the length of
    // the reading; "imer" ends 4 after its start.
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(wrong[i].start, expected[i]);
        QCOMPARE(wrong[i].end, expected[i] + wrong[i].word.size());
    }
}

void TestPageWords::suggestionsForAMisspelling() {
    SpellChecker checker({both_.path()}, both_.filePath("none"));
    // The words are "Grüßse", "und" and "hause", so index 2 is the English one. Suggestions follow
    // the language of the word: "hause" is to give "house".
    const QList<PageWord> words = pageWords(u"Gr&uuml;&szlig;se und <P LANG=en>hause</P>");
    const QStringList german = checker.suggestions(words[0]);
    QVERIFY2(german.contains(QString::fromUtf8("Grüße")), qPrintable(german.join(", ")));
    QVERIFY(german.size() <= 8);
    const QStringList english = checker.suggestions(words[2]);
    QVERIFY2(english.contains("house"), qPrintable(english.join(", ")));
    // The second argument lowers the limit: the default gives up to 8 suggestions, here exactly 2
    // are wanted.
    QCOMPARE(checker.suggestions(words[0], 2).size(), 2);
}

void TestPageWords::personalListAndIgnoring() {
    QTemporaryDir data;
    // The test does not make the folder "tagwright", so adding the first word works only if the
    // checker makes it.
    const QString list = data.filePath("tagwright/woerterbuch.txt");
    const QString page = QString::fromUtf8("Tagwrigt und Flitzmaskottchen und Übelwört");
    {
        // This checker lives only inside the block. What the later one knows can then come only
        // from the file.
        SpellChecker checker({both_.path()}, list);
        QCOMPARE(misspelledIn(checker, page), QString::fromUtf8("Tagwrigt | Flitzmaskottchen | Übelwört"));
        checker.ignore("Tagwrigt");
        QVERIFY(checker.addToPersonalList(QString::fromUtf8("Übelwört")));
        QVERIFY(checker.addToPersonalList("Flitzmaskottchen"));
        // An ignored word and an added one both count as correct at once, without a new checker.
        QCOMPARE(misspelledIn(checker, page), QString());
    }
    // Words are appended in the order they were added, not in that of the page, each with a line
    // feed and in UTF-8. The literal is split after "\x9c" because the "be" that follows would be
    // read as more hexadecimal digits.
    QCOMPARE(readFile(list), QByteArray("\xc3\x9c" "belw\xc3\xb6rt\nFlitzmaskottchen\n"));
    // A later run knows the list but has forgotten what was ignored.
    SpellChecker later({both_.path()}, list);
    QCOMPARE(misspelledIn(later, page), QString("Tagwrigt"));
    // A list written by hand, without a last line end, grows by whole lines.
    writeFile(list, "eins\nzwei");
    // Appending without looking at the end of the file would give "zweidrei" and lose both words.
    SpellChecker byHand({both_.path()}, list);
    QVERIFY(byHand.addToPersonalList("drei"));
    QCOMPARE(readFile(list), QByteArray("eins\nzwei\ndrei\n"));
}

void TestPageWords::missingGermanDictionaryIsNamed() {
    QTemporaryDir empty;
    SpellChecker checker({empty.path()}, empty.filePath("none"));
    QVERIFY(!checker.hasDictionary("de"));
    // The package name depends on the language alone, so it can be named even though nothing was
    // found to load.
    QCOMPARE(SpellChecker::packageFor("de"), QString("hunspell-de-de"));
    QCOMPARE(SpellChecker::packageFor("en"), QString("hunspell-en-us"));
    // Without a dictionary nothing is reported. Otherwise every word of every page would be marked
    // as wrong.
    QCOMPARE(misspelledIn(checker, "Die Strase"), QString());
}

// The second column is the word as the page has it, and its entities decide how the letters of the
// replacement are written.
void TestPageWords::replacementsWrittenLikeTheWord_data() {
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("expected");
    const auto row = [](const char* name, const char* replacement, const char* written,
                        const char* expected) {
        QTest::newRow(name) << QString::fromUtf8(replacement) << QString::fromUtf8(written)
                            << QString::fromUtf8(expected);
    };
    row("plain stays plain", "Grüße", "Grüsse", "Grüße");
    row("named", "Grüße", "Gr&uuml;sse", "Gr&uuml;&szlig;e");
    row("named without semicolon gets one", "Grüße", "Gr&uumlsse", "Gr&uuml;&szlig;e");
    // Named style falls back to the decimal number for letters without a name: Ł is 321 and ź is
    // 378, while ó has the name "oacute". The plain letters stay as they are.
    row("named, no name for the letter", "Łódź", "&Ouml;dz", "&#321;&oacute;d&#378;");
    row("decimal", "Mädchen", "M&#228;dchn", "M&#228;dchen");
    // The digits come out in upper case, "E4", although the page has "e4".
    row("hexadecimal", "Mädchen", "M&#xe4;dchn", "M&#xE4;dchen");
    // "&shy;" stands for no letter and so sets no style. In the next row it is passed over too,
    // and the "&Uuml;" after it decides for named entities.
    row("soft hyphen alone is no entity", "Trennung", "Tren&shy;nnung", "Trennung");
    row("soft hyphen then a letter entity", "Übung", "&shy;&Uuml;bng", "&Uuml;bung");
    // Only letters outside ASCII need an entity, so the style of the old word leaves no trace
    // here.
    row("ascii replacement", "Haus", "H&auml;us", "Haus");
}

void TestPageWords::replacementsWrittenLikeTheWord() {
    QFETCH(QString, replacement);
    QFETCH(QString, written);
    QFETCH(QString, expected);
    QCOMPARE(writtenLike(replacement, written), expected);
}

// No window is needed for reading and checking words, so this runs with the core application only
// and needs no display.
QTEST_GUILESS_MAIN(TestPageWords)
#include "tst_page_words.moc"
